#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/RichText.h"

class Font;

// Rich text broken into lines and placed glyph by glyph in pixels of the target it is drawn
// on, each glyph at its own run's size. Lines break at "\n" and, with a wrap width, at the
// last space that fits (a word wider than the line breaks where it must). A line is as tall
// as its tallest font, and its glyphs share one baseline.
class UITextLayout {
public:
    struct Glyph {
        char32_t ch = 0;
        float x = 0;  // pen position from the line's left edge, pixels
        float advance = 0;
        int pixelSize = 0;
        bool bold = false;
        std::optional<Color> color;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0;
        float top = 0;     // from the top of the block, pixels, y down
        float ascent = 0;  // the baseline is at top + ascent
        float height = 0;  // from the top to the bottom of its tallest font's ink box
    };
    // The face for a glyph; null when the font files are missing.
    using FontSource = std::function<Font*(bool bold, int pixelSize)>;

    // `pixelsPerUnit` turns the runs' sizes into pixels; `wrapWidth` is in pixels (0 or less
    // for none). A text without runs gets one empty line of `emptySize` (text units), where a
    // caret can stand. Empty when `fonts` gives no face.
    static UITextLayout Build(const std::vector<RichText::Run>& runs, float pixelsPerUnit,
                              float wrapWidth, float lineSpacing, float emptySize, bool emptyBold,
                              const FontSource& fonts);

    const std::vector<Line>& lines() const { return lines_; }
    // The widest line, pixels.
    float width() const { return width_; }
    // From the top of the first line to the bottom of the last, pixels.
    float height() const;

private:
    std::vector<Line> lines_;
    float width_ = 0;
};
