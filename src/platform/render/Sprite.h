#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"
#include "platform/render/VectorSprite.h"

// A picture the renderers draw: pixels made once (from one of our vector drawings, when first
// drawn, or from an image), its size in world units, its pivot and its nine-slice borders. Renderers share it
// through shared_ptr; the drawing back end turns it into textures.
class Sprite {
public:
    // Rasterised at the drawing's own resolution; the drawing is kept so the renderer can
    // draw it again, sharp, at the resolution it appears on screen.
    static std::shared_ptr<Sprite> FromVector(VectorSprite drawing, std::string name);
    // `pixelsPerUnit` > 0 sets the world size; `pivot` is a fraction of the size from the
    // bottom-left corner.
    static std::shared_ptr<Sprite> FromImage(Image image, float pixelsPerUnit,
                                             glm::vec2 pivot = {0.5f, 0.5f}, std::string name = "");

    // The name it was loaded by ("saw"); empty for sprites made in code.
    const std::string& name() const { return name_; }
    // Width and height in world units.
    glm::vec2 size() const { return size_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // A vector sprite's pixels are drawn when first asked for (when first drawn).
    const Image& image() const { return drawing_ ? drawing_->image() : image_; }
    // Nine-slice borders in world units; all zero when the sprite has none.
    const VectorSprite::Border& border() const { return border_; }
    bool hasBorder() const;
    // Unique for the run, so texture caches never mistake a new sprite for a freed one.
    std::uint64_t id() const { return id_; }

    // Whether RasteriseAt can draw it at another resolution.
    bool resizable() const { return drawing_.has_value(); }
    // The pixels at `pixelsPerUnit`: a new rasterisation for vector sprites, the image itself
    // for the others.
    Image RasteriseAt(float pixelsPerUnit) const;

private:
    Sprite() = default;

    std::string name_;
    glm::vec2 size_{1, 1};
    glm::vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    VectorSprite::Border border_;
    Image image_;
    std::optional<VectorSprite> drawing_;
    std::uint64_t id_ = 0;
};
