#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIGeometry.h"

void RectTransform::Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                        glm::vec2 sizeDelta, glm::vec2 pivot) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    pivot_ = pivot;
}

void RectTransform::SetSize(glm::vec2 size, const Rect& parentRect) {
    sizeDelta_ = size - parentRect.size() * (anchorMax_ - anchorMin_);
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    glm::vec2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
}

glm::vec2 RectTransform::PivotIn(const Rect& parentRect) const {
    glm::vec2 low = parentRect.PointAt(anchorMin_);
    glm::vec2 high = parentRect.PointAt(anchorMax_);
    return low + (high - low) * pivot_ + anchoredPosition_;
}

Rect RectTransform::rect() const {
    std::optional<UIPlacement> placement = UIGeometry::Locate(*gameObject());
    return placement ? placement->rect : Rect{};
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    std::optional<UIPlacement> placement = UIGeometry::Locate(*gameObject());
    if (!placement) return {};
    return placement->ScreenCorners();
}
