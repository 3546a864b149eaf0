#include "platform/ui/UIGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

void Visit(GameObject& object, const UINode& parent, std::vector<UINode>& out) {
    if (!object.activeSelf()) return;
    UINode node = parent;
    node.object = &object;
    node.placement = UIGeometry::Place(object, parent.placement);
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        if (group->ignoreParentGroups) {
            node.alpha = group->alpha;
            node.blocksRaycasts = group->blocksRaycasts;
            node.interactable = group->interactable;
        } else {
            node.alpha *= group->alpha;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            node.interactable = node.interactable && group->interactable;
        }
        if (group->fadeAsOne && !node.layer) {
            node.layer = &object;
            node.layerAlpha = node.alpha;
        }
    }
    out.push_back(node);
    // A mask clips what is under it, not itself.
    UINode below = node;
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        Rect box = node.placement.ScreenBounds();
        below.clip = node.clip ? node.clip->Intersect(box) : box;
    }
    for (Transform* child : object.transform()->children()) Visit(*child->gameObject(), below, out);
}

}  // namespace

UIPlacement UIGeometry::CanvasPlacement(const Canvas& canvas) {
    float scale = canvas.scaleFactor();
    UIPlacement placement;
    placement.toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    placement.rect = {{0.0f, 0.0f}, canvas.size()};
    return placement;
}

UIPlacement UIGeometry::Place(GameObject& object, const UIPlacement& parent) {
    Transform& t = *object.transform();
    if (Transform* up = t.parent()) {
        if (auto* row = up->gameObject()->GetComponent<HorizontalLayoutGroup>();
            row && row->enabled())
            row->Arrange();
    }
    UIPlacement placement;
    glm::vec2 pivot;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        pivot = rt->PivotIn(parent.rect);
        placement.rect = rt->RectIn(parent.rect);
        glm::vec3 mirrored(pivot, 0.0f);
        if (t.localPosition() != mirrored) t.setLocalPosition(mirrored);
    } else {
        pivot = glm::vec2(t.localPosition());
        placement.rect = parent.rect;
    }
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0.0f)) *
                      glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    placement.toScreen = parent.toScreen * local;
    return placement;
}

std::vector<UINode> UIGeometry::BuildTree() {
    std::vector<UINode> nodes;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        GameObject& root = *canvas->gameObject();
        UINode node;
        node.object = &root;
        node.canvas = canvas;
        node.placement = CanvasPlacement(*canvas);
        if (const CanvasGroup* group = root.GetComponent<CanvasGroup>();
            group && group->enabled()) {
            node.alpha = group->alpha;
            node.blocksRaycasts = group->blocksRaycasts;
            node.interactable = group->interactable;
        }
        nodes.push_back(node);
        UINode below = node;
        if (const RectMask2D* mask = root.GetComponent<RectMask2D>(); mask && mask->enabled())
            below.clip = node.placement.ScreenBounds();
        for (Transform* child : root.transform()->children())
            Visit(*child->gameObject(), below, nodes);
    }
    return nodes;
}

std::optional<UIPlacement> UIGeometry::Locate(GameObject& object) {
    std::vector<GameObject*> chain;
    Canvas* canvas = nullptr;
    for (Transform* t = object.transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            canvas = c;
            break;
        }
    }
    if (!canvas) return std::nullopt;
    UIPlacement placement = CanvasPlacement(*canvas);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) placement = Place(**it, placement);
    return placement;
}

std::optional<glm::vec2> UIGeometry::FindElementCenter(std::string_view name) {
    Rect screen{{0.0f, 0.0f},
                {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
    for (const UINode& node : BuildTree()) {
        if (node.object->name() != name) continue;
        glm::vec2 center = node.placement.ToScreen(node.placement.rect.center());
        if (screen.Contains(center) && (!node.clip || node.clip->Contains(center))) return center;
    }
    return std::nullopt;
}
