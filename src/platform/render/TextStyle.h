#pragma once

#include "platform/core/Color.h"
#include "platform/scene/FieldCodec.h"

// Where the anchor point sits on a block of text: its top, middle or bottom and its left,
// centre or right. Lines are aligned the same way horizontally.
enum class TextAnchor {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right
};
STICKFALL_ENUM_NAMES(TextAnchor, "upper_left", "upper_center", "upper_right", "middle_left",
                     "middle_center", "middle_right", "lower_left", "lower_center", "lower_right");

// How a piece of text is drawn. Lengths are in the units of the space it is drawn in: world
// units under a camera, pixels on the screen.
struct TextStyle {
    // The em size: DejaVu's capitals are about 0.73 of it, a line about 1.16 of it.
    float fontSize = 32;
    bool bold = false;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::middle_center;
    // Multiplies the font's line height.
    float lineSpacing = 1;
    // Lines longer than this break at spaces (a word longer than the width breaks where it
    // must); 0 for no wrapping. Explicit "\n" always breaks.
    float wrapWidth = 0;
};
