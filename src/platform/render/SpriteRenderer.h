#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/FieldCodec.h"

// How a sprite fills its renderer: at its own size (scaled by the transform), or stretched to
// `size` by its nine-slice borders so rounded corners and top edges keep their shape.
enum class SpriteDrawMode { simple, sliced };
STICKFALL_ENUM_NAMES(SpriteDrawMode, "simple", "sliced");

// Draws a sprite at its object's transform, tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("sprite", sprite_);
        v("color", color_);
        v("flipX", flipX_);
        v("flipY", flipY_);
        v("drawMode", drawMode_);
        v("size", size_);
    }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Multiplies the sprite's pixels; white leaves them as drawn.
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Mirrors the picture about the pivot (the object's scale is untouched).
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void setDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // World units (before the transform's scale) in sliced mode; unused in simple mode.
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 size) { size_ = size; }

    void Draw(RenderContext& context) override;
    // Only an untranslucent tint leaves the sprite's opaque parts opaque.
    bool mayOcclude() const override { return sprite_ && color_.a >= 1.0f; }
    // The drawn quad (the sprite's size, or `size` when sliced, around the pivot) through the
    // transform; a sliced sprite's flips mirror it about the pivot.
    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::simple;
    glm::vec2 size_{1, 1};
};
