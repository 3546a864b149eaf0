/*
 * Packs its fields into a TextStyle and hands it to the render context, taking font size from the
 * vertical scale and wrap width from the horizontal one, by magnitude, so mirrored objects keep
 * positive sizes.
 */
#include "platform/render/TextRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"

void TextRenderer::Draw(RenderContext& context) {
    if (text_.empty() || color_.a <= 0) return;
    const Transform& t = *transform();
    glm::vec3 scale = t.lossyScale();
    TextStyle style;
    style.fontSize = fontSize_ * std::abs(scale.y);
    style.bold = bold_;
    style.color = color_;
    style.anchor = anchor_;
    style.lineSpacing = lineSpacing_;
    style.wrapWidth = wrapWidth_ * std::abs(scale.x);
    context.DrawText(text_, style, glm::vec2(t.position()), t.eulerAngles().z);
}
