/*
 * Turns UTF-8 text into lines of positioned glyphs in three stages: decoding to code points,
 * splitting at newlines and wrapping each paragraph, then walking every piece with a pen to place
 * and measure it. Wrapping and placing add up kerning and advance alike and both start a line with
 * no previous character, so the widths tested and the widths stored agree.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/render/Font.h"

namespace {

float Advance(Font& font, char32_t previous, char32_t ch) {
    return static_cast<float>(font.Kerning(previous, ch) + font.GetGlyph(ch).advance);
}

// Splits one paragraph into the pieces that fit in `wrapWidth`.
void Wrap(Font& font, const std::u32string& paragraph, float wrapWidth,
          std::vector<std::u32string>& out) {
    if (wrapWidth <= 0) {
        out.push_back(paragraph);
        return;
    }
    std::size_t start = 0;
    while (start < paragraph.size()) {
        float pen = 0;
        char32_t previous = 0;
        std::size_t lastSpace = std::u32string::npos;
        std::size_t i = start;
        for (; i < paragraph.size(); ++i) {
            char32_t ch = paragraph[i];
            if (ch == U' ') lastSpace = i;
            float next = pen + Advance(font, previous, ch);
            // A space may hang over the edge, and the first character is accepted whatever its
            // width, so each line consumes something and the outer loop ends. With advances of 10
            // and a width of 35, "abc def" stops at "d" and breaks at the space before it.
            if (next > wrapWidth && ch != U' ' && i > start) break;
            pen = next;
            previous = ch;
        }
        if (i == paragraph.size()) {
            out.push_back(paragraph.substr(start));
            return;
        }
        // Without a usable space the word itself is cut before character i, which starts the next
        // line.
        std::size_t end = (lastSpace != std::u32string::npos && lastSpace > start) ? lastSpace : i;
        std::u32string line = paragraph.substr(start, end - start);
        while (!line.empty() && line.back() == U' ') line.pop_back();
        out.push_back(line);
        start = end;
        while (start < paragraph.size() && paragraph[start] == U' ') ++start;
    }
}

}  // namespace

TextLayout TextLayout::Build(Font& font, std::string_view utf8, float wrapWidth) {
    TextLayout layout;
    if (utf8.empty()) return layout;
    std::u32string text = DecodeUtf8(utf8);
    std::vector<std::u32string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(U'\n', start);
        std::u32string paragraph =
            text.substr(start, end == std::u32string::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        Wrap(font, paragraph, wrapWidth, pieces);
        // Wrap adds nothing for an empty paragraph when wrapping is on, but does push it when
        // wrapping is off. The width test keeps blank lines in the first case without doubling
        // them in the second.
        if (paragraph.empty() && wrapWidth > 0) pieces.emplace_back();
        if (end == std::u32string::npos) break;
        start = end + 1;
    }

    for (const std::u32string& piece : pieces) {
        Line line;
        float pen = 0;
        char32_t previous = 0;
        for (char32_t ch : piece) {
            pen += static_cast<float>(font.Kerning(previous, ch));
            line.glyphs.push_back({ch, pen});
            pen += static_cast<float>(font.GetGlyph(ch).advance);
            previous = ch;
        }
        line.width = pen;
        layout.width_ = std::max(layout.width_, pen);
        layout.lines_.push_back(std::move(line));
    }
    return layout;
}

float TextLayout::Height(const Font& font, float lineSpacing) const {
    // Three lines with a skip of 20, spacing 1.5 and font height 18 give 2 * 20 * 1.5 + 18 = 78.
    if (lines_.empty()) return 0;
    return static_cast<float>(lines_.size() - 1) * font.lineSkip() * lineSpacing +
           static_cast<float>(font.height());
}

std::u32string TextLayout::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || (extra > 0 && i + extra >= utf8.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For 0xC3 0xA9, extra is 1: 0xC3 & 0x1F
        // is 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t ch = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            ch = (ch << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a valid character starting right after it is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(ch);
        i += extra + 1;
    }
    return out;
}
