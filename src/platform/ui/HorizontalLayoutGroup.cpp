/*
 * Measures the active children that have a RectTransform in a first pass and places them in a
 * second, since the left edge depends on the total width.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void HorizontalLayoutGroup::Arrange() {
    std::vector<RectTransform*> row;
    float width = 0.0f;
    for (Transform* child : transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        RectTransform* rt = child->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        if (!row.empty()) width += spacing;
        width += rt->sizeDelta().x;
        row.push_back(rt);
    }
    // Children 100 and 50 wide with spacing 10 make a row of 160: it starts at -80 and the centres
    // land at -30 and 55.
    float left = -width / 2;
    for (RectTransform* rt : row) {
        const float w = rt->sizeDelta().x;
        rt->setAnchorMin({0.5f, rt->anchorMin().y});
        rt->setAnchorMax({0.5f, rt->anchorMax().y});
        rt->setPivot({0.5f, rt->pivot().y});
        rt->setAnchoredPosition({left + w / 2, rt->anchoredPosition().y});
        left += w + spacing;
    }
}
