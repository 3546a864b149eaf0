/*
 * Splits a button's index into column and row by remainder and division, then measures to that
 * cell's centre.
 */
#include "ui/MenuButtonSortingGroup.h"

std::optional<glm::vec2> MenuButtonSortingGroup::SortedPosition(int index) const {
    if (rawLength <= 0) return std::nullopt;
    const int column = index % rawLength;
    const int row = index / rawLength;
    // With 5 per row, 100 by 100 buttons, gaps of 10 and no offsets, index 7 is column 2, row 1:
    // (270, -160).
    return glm::vec2(rightOffset + gapWidth * column + buttonWidth * (column + 0.5f),
                     -(topOffset + gapHeight * row + buttonHeight * (row + 0.5f)));
}
