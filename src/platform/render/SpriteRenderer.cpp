/*
 * Draws a sprite through its object's transform and computes the world box of its quad. Draw and
 * bounds each work out the size and mirroring from the draw mode, so a change to one needs the
 * same change in the other.
 */
#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite_ || color_.a <= 0) return;
    glm::mat4 model = transform()->localToWorldMatrix();
    if (drawMode_ == SpriteDrawMode::sliced) {
        glm::vec2 mirror{flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f};
        // Scaling on the model's right mirrors in local space, before the object's own rotation
        // and position apply.
        if (mirror != glm::vec2(1, 1)) model = glm::scale(model, glm::vec3(mirror, 1.0f));
        context.DrawSlicedSprite(*sprite_, model, size_, color_);
        return;
    }
    context.DrawSprite(*sprite_, model, color_, flipX_, flipY_);
}

Bounds SpriteRenderer::bounds() const {
    Bounds box;
    if (!sprite_) return box;
    const glm::vec2 extent = drawMode_ == SpriteDrawMode::sliced ? size_ : sprite_->size();
    // A simple sprite flips its picture inside the quad; a sliced one mirrors the quad.
    const bool sliced = drawMode_ == SpriteDrawMode::sliced;
    const glm::vec2 mirror{sliced && flipX_ ? -1.0f : 1.0f, sliced && flipY_ ? -1.0f : 1.0f};
    // Puts the pivot at the local origin: a 2 by 1 extent with pivot (0.5, 0.5) runs from (-1,
    // -0.5) to (1, 0.5).
    const glm::vec2 low = -sprite_->pivot() * extent;
    const glm::mat4 model = transform()->localToWorldMatrix();
    // Under rotation any corner may be the outermost, so two opposite ones would not do.
    for (glm::vec2 corner :
         {low, low + glm::vec2(extent.x, 0), low + extent, low + glm::vec2(0, extent.y)}) {
        const glm::vec4 world = model * glm::vec4(corner * mirror, 0.0f, 1.0f);
        box.Encapsulate({world.x, world.y});
    }
    return box;
}
