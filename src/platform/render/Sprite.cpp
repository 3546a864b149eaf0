/*
 * Builds sprites from vector drawings or finished images and supplies their pixels at a chosen
 * resolution. Each factory fills a new object and gives it a fresh id, and whether drawing_ is set
 * decides later where the pixels come from.
 */
#include "platform/render/Sprite.h"

#include <atomic>

namespace {

std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{0};
    // Incrementing first makes 1 the first id, so 0 stays the mark of a sprite not yet numbered.
    return ++next;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromVector(VectorSprite drawing, std::string name) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->name_ = std::move(name);
    sprite->size_ = drawing.size();
    sprite->pivot_ = drawing.pivot();
    sprite->pixelsPerUnit_ = drawing.pixelsPerUnit();
    sprite->border_ = drawing.border();
    // The move comes after the reads above, which need the drawing intact.
    sprite->drawing_ = std::move(drawing);
    sprite->id_ = NextSpriteId();
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, float pixelsPerUnit, glm::vec2 pivot,
                                          std::string name) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    // The negated test also catches NaN, and must precede the divisions: 200 by 50 pixels at 100
    // per unit make 2 by 0.5 units.
    if (!(pixelsPerUnit > 0)) pixelsPerUnit = 100;
    sprite->name_ = std::move(name);
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->size_ = {image.width() / pixelsPerUnit, image.height() / pixelsPerUnit};
    sprite->pivot_ = pivot;
    sprite->image_ = std::move(image);
    sprite->id_ = NextSpriteId();
    return sprite;
}

bool Sprite::hasBorder() const {
    return border_.left > 0 || border_.right > 0 || border_.top > 0 || border_.bottom > 0;
}

Image Sprite::RasteriseAt(float pixelsPerUnit) const {
    if (!drawing_ || !(pixelsPerUnit > 0)) return image_;
    return drawing_->Rasterise(pixelsPerUnit);
}
