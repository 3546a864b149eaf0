#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Rect.h"

// The rectangle of a user-interface element, placed in its parent's rectangle. It sits on an
// object under a Canvas, next to the object's Transform, and the two share the work:
//
// - The RectTransform owns the position. Anchors are fractions of the parent's rect ((0, 0)
//   its lower-left corner, (1, 1) its upper-right); the element's size is the distance
//   between its anchors plus `sizeDelta`, and its pivot (a fraction of its own size) sits
//   at the point between the anchors that the pivot picks, moved by `anchoredPosition`.
//   So anchors (0.5, 0.5) with sizeDelta (300, 80) make a 300 × 80 button at the parent's
//   centre, and anchors (0, 0)-(1, 1) with sizeDelta (0, 0) fill the parent.
// - The Transform keeps its rotation and scale, which turn and scale the element (and its
//   children) about the pivot: a pressed button's 95 % is its Transform's scale. Each layout
//   writes the pivot's place (relative to the parent's pivot, in canvas units) into the
//   Transform's local position, so code that reads the Transform sees where the element is;
//   a position written to the Transform is overwritten by the next layout.
//
// Lengths are canvas units: reference pixels (1920 × 1080) under a CanvasScaler.
class RectTransform : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        v("pivot", pivot_);
    }

    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    // The pivot's offset from its anchor point.
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    // The size minus the distance between the anchors.
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 delta) { sizeDelta_ = delta; }
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 pivot) { pivot_ = pivot; }

    // Sets the anchors, pivot, position and size in one call.
    void Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
             glm::vec2 sizeDelta, glm::vec2 pivot = {0.5f, 0.5f});
    // Changes sizeDelta so that the element is `size` big with its current anchors.
    void SetSize(glm::vec2 size, const Rect& parentRect);

    // The element's rect relative to its pivot, in a parent whose rect (relative to the
    // parent's pivot) is `parentRect`.
    Rect RectIn(const Rect& parentRect) const;
    // Where the pivot sits in the parent's space (whose origin is the parent's pivot).
    glm::vec2 PivotIn(const Rect& parentRect) const;

    // The rect as the current layout gives it; empty when the object is not under a canvas.
    Rect rect() const;
    // Its four corners in screen pixels (origin bottom-left): lower-left, upper-left,
    // upper-right, lower-right. All at the origin when it is not under a canvas.
    std::array<glm::vec2, 4> GetScreenCorners() const;

private:
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f, 0.5f};
};
