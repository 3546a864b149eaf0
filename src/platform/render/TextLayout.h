#pragma once

#include <string>
#include <string_view>
#include <vector>

class Font;

// A piece of text broken into lines and placed glyph by glyph, in the font's pixels. Lines
// break at "\n" and, with a wrap width, at the last space that fits.
class TextLayout {
public:
    struct PlacedGlyph {
        char32_t ch = 0;
        float x = 0;  // pen position from the line's left edge, pixels
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
    };

    // `wrapWidth` in pixels; 0 or less for no wrapping.
    static TextLayout Build(Font& font, std::string_view utf8, float wrapWidth = 0);
    // Invalid bytes come out as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

    const std::vector<Line>& lines() const { return lines_; }
    // The widest line.
    float width() const { return width_; }
    // From the top of the first line to the bottom of the last, pixels.
    float Height(const Font& font, float lineSpacing = 1) const;

private:
    std::vector<Line> lines_;
    float width_ = 0;
};
