#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"

// Draws the mesh of the object's MeshFilter, its vertex colours multiplied by one material
// colour, optionally textured by a sprite.
class MeshRenderer : public Renderer {
public:
    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("color", color_);
        v("texture", texture_);
        v("textureOffset", textureOffset_);
        v("textureScale", textureScale_);
    }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Null for plain colour.
    const std::shared_ptr<Sprite>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Sprite> texture) { texture_ = std::move(texture); }
    // Texture coordinates are uv × scale + offset. The texture does not repeat: keep the
    // result within 0..1.
    glm::vec2 textureOffset() const { return textureOffset_; }
    void setTextureOffset(glm::vec2 offset) { textureOffset_ = offset; }
    glm::vec2 textureScale() const { return textureScale_; }
    void setTextureScale(glm::vec2 scale) { textureScale_ = scale; }

    void Draw(RenderContext& context) override;

private:
    Color color_ = Color::White();
    std::shared_ptr<Sprite> texture_;
    glm::vec2 textureOffset_{0, 0};
    glm::vec2 textureScale_{1, 1};
    std::string reported_;  // the last problem warned about, so it is said once
};
