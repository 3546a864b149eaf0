#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite_ || color_.a <= 0) return;
    glm::mat4 model = transform()->localToWorldMatrix();
    if (drawMode_ == SpriteDrawMode::sliced) {
        glm::vec2 mirror{flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f};
        if (mirror != glm::vec2(1, 1)) model = glm::scale(model, glm::vec3(mirror, 1.0f));
        context.DrawSlicedSprite(*sprite_, model, size_, color_);
        return;
    }
    context.DrawSprite(*sprite_, model, color_, flipX_, flipY_);
}
