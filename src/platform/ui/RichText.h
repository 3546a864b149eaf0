#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

// Text split into runs of one style by rich-text tags: <size=N>…</size> (N in the text's
// units), <b>…</b> and <color=#RRGGBB(AA)>…</color>, nested as deep as need be. A tag that
// is not one of these, or a closing tag that closes nothing, is plain text; a tag left open
// runs to the end.
class RichText {
public:
    struct Run {
        std::u32string text;
        float size = 0;
        bool bold = false;
        std::optional<Color> color;  // none: the text's own colour
    };

    // Runs of `utf8` for a text of `size` and boldness `bold`; with `rich` off the whole
    // text is one run, tags and all. Runs without characters are left out.
    static std::vector<Run> Parse(std::string_view utf8, float size, bool bold, bool rich);
};
