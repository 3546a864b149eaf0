#include "platform/ui/UIOverlay.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIGraphic.h"

namespace {

const Callback<RenderContext&>& Handler() {
    static const Callback<RenderContext&> handler =
        Callback<RenderContext&>::From([](RenderContext& context) { UIOverlay::Draw(context); });
    return handler;
}

SDL_Rect ToTargetRect(const Rect& screenBox, int targetHeight) {
    int left = static_cast<int>(std::floor(screenBox.min.x));
    int right = static_cast<int>(std::ceil(screenBox.max.x));
    int bottom = static_cast<int>(std::floor(screenBox.min.y));
    int top = static_cast<int>(std::ceil(screenBox.max.y));
    return {left, targetHeight - top, std::max(0, right - left), std::max(0, top - bottom)};
}

// The system attached to last, only compared, never followed: a new one at the same address
// is attached again by the next canvas that wakes.
const RenderSystem* attached = nullptr;

}  // namespace

void UIOverlay::Attach() {
    RenderSystem* render = Engine::instance().GetSystem<RenderSystem>();
    attached = render;
    if (!render) return;
    render->overlays().Unsubscribe(Handler());
    render->overlays().Subscribe(Handler());
}

void UIOverlay::AttachIfNew() {
    if (Engine::instance().GetSystem<RenderSystem>() != attached) Attach();
}

void UIOverlay::Draw(RenderContext& context) {
    const std::vector<UINode>& nodes = UIGeometry::BuildTree();
    if (nodes.empty()) return;
    // Layout speaks of Screen's size; the target may have another (a window being resized).
    glm::vec2 toTarget(static_cast<float>(context.targetWidth()) /
                           static_cast<float>(std::max(1, Screen::width())),
                       static_cast<float>(context.targetHeight()) /
                           static_cast<float>(std::max(1, Screen::height())));
    glm::mat4 targetScale = glm::scale(glm::mat4(1.0f), glm::vec3(toTarget, 1.0f));
    std::optional<Rect> clip;
    // The fade-as-one branch being drawn into a layer, if any.
    GameObject* layer = nullptr;
    float layerAlpha = 1.0f;
    bool clipKnown = true;
    for (const UINode& node : nodes) {
        // A branch fading as one is drawn opaque into a layer that is then laid over at the
        // branch's alpha; a fully opaque or invisible branch needs no layer.
        GameObject* wanted =
            node.layer && node.layerAlpha < 1.0f && node.layerAlpha > 0.0f ? node.layer : nullptr;
        if (wanted != layer) {
            if (layer) context.EndLayer(layerAlpha);
            layer = wanted;
            layerAlpha = node.layerAlpha;
            if (layer) context.BeginLayer();
            clipKnown = false;
        }
        if (!clipKnown || node.clip != clip) {
            clipKnown = true;
            context.Flush();
            clip = node.clip;
            if (clip) {
                Rect box{clip->min * toTarget, clip->max * toTarget};
                SDL_Rect rect = ToTargetRect(box, context.targetHeight());
                SDL_RenderSetClipRect(context.renderer(), &rect);
            } else {
                SDL_RenderSetClipRect(context.renderer(), nullptr);
            }
        }
        if (clip && (clip->width() <= 0 || clip->height() <= 0)) continue;
        UIPlacement placement = node.placement;
        placement.toScreen = targetScale * placement.toScreen;
        for (UIGraphic* graphic : node.graphics) {
            if (!graphic->enabled()) continue;
            const float alpha = layer && context.inLayer() ? node.alpha / layerAlpha : node.alpha;
            graphic->Draw(UIDrawContext{context, placement, alpha});
        }
    }
    if (layer) context.EndLayer(layerAlpha);
    context.Flush();
    SDL_RenderSetClipRect(context.renderer(), nullptr);
}
