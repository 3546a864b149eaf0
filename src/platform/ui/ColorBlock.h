#pragma once

#include "platform/core/Color.h"
#include "platform/scene/FieldCodec.h"

// The tints a button gives its graphic in each of its states, and how long it takes to fade
// from one to the next (seconds of real time).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromHex(0xF2F2F2);
    Color pressedColor = Color::FromHex(0xC8C8C8);
    Color disabledColor = Color::FromHex(0xC8C8C880, true);
    float fadeDuration = 0.1f;

    template <class V>
    void Fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("fadeDuration", fadeDuration);
    }
};
