#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/UIGeometry.h"

namespace {

// Speeds below this (viewport units a second) stop the glide.
constexpr float kStopSpeed = 1.0f;

// How far to move `content` along one axis so that it covers `view` (or, when smaller,
// sits at the `low` side).
float Correction(float contentMin, float contentMax, float viewMin, float viewMax, bool alignHigh) {
    if (contentMax - contentMin <= viewMax - viewMin)
        return alignHigh ? viewMax - contentMax : viewMin - contentMin;
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (viewport_) return viewport_.get();
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    auto contentPlacement = UIGeometry::Locate(*c->gameObject());
    auto viewPlacement = UIGeometry::Locate(*v->gameObject());
    if (!contentPlacement || !viewPlacement) return false;
    view = viewPlacement->rect;
    auto corners = contentPlacement->ScreenCorners();
    glm::vec2 first = viewPlacement->ToLocal(corners[0]);
    content = {first, first};
    for (glm::vec2 corner : corners) {
        glm::vec2 p = viewPlacement->ToLocal(corner);
        content.min = glm::min(content.min, p);
        content.max = glm::max(content.max, p);
    }
    return !std::isnan(content.min.x);
}

glm::vec2 ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {0, 0};
    delta *= AxisMask();
    // The move is in the viewport's space; the anchored position is in the content's parent's.
    auto toParent = [&](glm::vec2 viewDelta) {
        auto viewPlacement = UIGeometry::Locate(*v->gameObject());
        Transform* parent = c->transform()->parent();
        auto parentPlacement = parent ? UIGeometry::Locate(*parent->gameObject()) : std::nullopt;
        if (!viewPlacement || !parentPlacement) return viewDelta;
        glm::vec2 screenDelta =
            viewPlacement->ToScreen(viewDelta) - viewPlacement->ToScreen({0.0f, 0.0f});
        return parentPlacement->ToLocal(parentPlacement->ToScreen({0.0f, 0.0f}) + screenDelta);
    };
    c->setAnchoredPosition(c->anchoredPosition() + toParent(delta));
    Rect content, view;
    if (!Bounds(content, view)) return {0, 0};
    glm::vec2 correction(
        horizontal_ ? Correction(content.min.x, content.max.x, view.min.x, view.max.x, false) : 0,
        vertical_ ? Correction(content.min.y, content.max.y, view.min.y, view.max.y, true) : 0);
    if (correction != glm::vec2(0.0f))
        c->setAnchoredPosition(c->anchoredPosition() + toParent(correction));
    return correction;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect content, view;
    if (!Bounds(content, view)) return {0, 0};
    glm::vec2 slack = content.size() - view.size();
    glm::vec2 position{0.0f};
    for (int axis = 0; axis < 2; ++axis)
        if (slack[axis] > 0) position[axis] = (view.min[axis] - content.min[axis]) / slack[axis];
    return glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
}

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    Rect content, view;
    if (!Bounds(content, view)) return;
    glm::vec2 slack = glm::max(content.size() - view.size(), glm::vec2(0.0f));
    glm::vec2 wantedMin = view.min - glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f)) * slack;
    velocity_ = {0, 0};
    MoveContent(wantedMin - content.min);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* v = viewport();
    auto viewPlacement = v ? UIGeometry::Locate(*v->gameObject()) : std::nullopt;
    if (!viewPlacement) return;
    glm::vec2 delta = viewPlacement->ToLocal(eventData.position) -
                      viewPlacement->ToLocal(eventData.position - eventData.delta);
    glm::vec2 blocked = MoveContent(delta);
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        glm::vec2 moved = (delta + blocked) * AxisMask();
        velocity_ = Mathf::Lerp(velocity_, moved / dt, std::min(1.0f, dt * 10.0f));
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia_) velocity_ = {0, 0};
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia_) return;
    float dt = Time::unscaledDeltaTime();
    if (glm::length(velocity_) < kStopSpeed || !(dt > 0)) {
        velocity_ = {0, 0};
        return;
    }
    glm::vec2 blocked = MoveContent(velocity_ * dt);
    for (int axis = 0; axis < 2; ++axis)
        if (blocked[axis] != 0) velocity_[axis] = 0;
    velocity_ *= std::pow(decelerationRate_, dt);
}
