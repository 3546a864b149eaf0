#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

// The layout of a level grid: the buttons in level order, filled row by row from the top
// left of their parent. Lengths are canvas units.
class MenuButtonSortingGroup : public Component {
public:
    std::vector<Ref<RectTransform>> buttons;
    int rawLength = 5;  // buttons per row; must be positive
    float topOffset = 0.0f;
    float rightOffset = 0.0f;  // the margin before the first column
    float buttonWidth = 100.0f;
    float buttonHeight = 100.0f;
    float gapWidth = 0.0f;
    float gapHeight = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("buttons", buttons);
        v("rawLength", rawLength);
        v("topOffset", topOffset);
        v("rightOffset", rightOffset);
        v("buttonWidth", buttonWidth);
        v("buttonHeight", buttonHeight);
        v("gapWidth", gapWidth);
        v("gapHeight", gapHeight);
    }

    // The anchored position of the button at `index` (its centre, from its parent's top-left
    // corner, y growing upwards). Nothing when rawLength is not positive.
    std::optional<glm::vec2> SortedPosition(int index) const;
};
