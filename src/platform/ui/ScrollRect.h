#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

// A scroll view: dragging anywhere on it (buttons inside included, once the press moves past
// the drag threshold) moves `content` inside `viewport` (its own rect unless set) along the
// axes it allows. The content never leaves a gap: it stays over the whole viewport, and
// content smaller than the viewport stays at its top-left. Released, it glides on and slows
// down (`decelerationRate` of its speed left after a second) when `inertia` is on.
// Put a RectMask2D on the viewport to clip the content to it.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("content", content_);
        v("viewport", viewport_);
        v("horizontal", horizontal_);
        v("vertical", vertical_);
        v("inertia", inertia_);
        v("decelerationRate", decelerationRate_);
    }

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // Where the content is, 0 at its left / bottom end and 1 at its right / top end, per
    // axis; 0 on an axis along which it fits the viewport.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnDisable() override;
    void LateUpdate() override;

private:
    // The content's and the viewport's rects in the viewport's space; false when either is
    // missing or not under a canvas.
    bool Bounds(Rect& content, Rect& view) const;
    // Moves the content by `delta` of the viewport's space (on the allowed axes), then keeps
    // it over the viewport; returns the part of the move the bounds took away.
    glm::vec2 MoveContent(glm::vec2 delta);
    glm::vec2 AxisMask() const { return {horizontal_ ? 1.0f : 0.0f, vertical_ ? 1.0f : 0.0f}; }

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
};
