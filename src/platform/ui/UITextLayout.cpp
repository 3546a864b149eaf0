/*
 * Turns styled runs into positioned glyphs in three passes. The runs are flattened into characters
 * and split into paragraphs at line breaks; each paragraph is cut into pieces for the wrap width;
 * then each piece is measured and its glyphs placed. One advance function serves both cutting and
 * placing, so a break is decided by the same widths that are later drawn. If a font cannot be had,
 * the result is an empty layout rather than part of one.
 */
#include "platform/ui/UITextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"

namespace {

struct Item {
    char32_t ch;
    int pixelSize;
    bool bold;
    std::optional<Color> color;
};

// Rounds to the nearest pixel size, within 1 to 1024: 28 units at 1.5 give 42, and 0.2 of a pixel
// still gives 1.
int PixelSize(float size, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), 1, 1024);
}

}  // namespace

float UITextLayout::height() const {
    if (lines_.empty()) return 0;
    return lines_.back().top + lines_.back().height;
}

UITextLayout UITextLayout::Build(const std::vector<RichText::Run>& runs, float pixelsPerUnit,
                                 float wrapWidth, float lineSpacing, float emptySize,
                                 bool emptyBold, const FontSource& fonts) {
    UITextLayout layout;
    // Starting with one paragraph gives a text without characters its single empty line.
    std::vector<std::vector<Item>> paragraphs(1);
    for (const RichText::Run& run : runs) {
        int px = PixelSize(run.size, pixelsPerUnit);
        for (char32_t ch : run.text) {
            if (ch == U'\r') continue;
            if (ch == U'\n') {
                paragraphs.emplace_back();
                continue;
            }
            paragraphs.back().push_back({ch, px, run.bold, run.color});
        }
    }

    // Fonts are fetched for each use: the cache may let one go when it opens another size.
    bool missing = false;
    // Kerning applies only within one face and size. A missing font sets the flag and counts as 0,
    // since the returned width cannot carry the failure.
    auto advance = [&](const Item* previous, const Item& item) {
        Font* font = fonts(item.bold, item.pixelSize);
        if (!font) {
            missing = true;
            return 0.0f;
        }
        float kerning = 0;
        if (previous && previous->bold == item.bold && previous->pixelSize == item.pixelSize)
            kerning = static_cast<float>(font->Kerning(previous->ch, item.ch));
        return kerning + static_cast<float>(font->GetGlyph(item.ch).advance);
    };

    std::vector<std::vector<Item>> pieces;
    for (const std::vector<Item>& paragraph : paragraphs) {
        if (paragraph.empty()) {
            pieces.emplace_back();
            continue;
        }
        std::size_t start = 0;
        while (start < paragraph.size()) {
            float pen = 0;
            std::size_t lastSpace = std::string::npos;
            std::size_t i = start;
            for (; i < paragraph.size(); ++i) {
                const Item& item = paragraph[i];
                if (item.ch == U' ') lastSpace = i;
                float next = pen + advance(i > start ? &paragraph[i - 1] : nullptr, item);
                // A space may hang past the edge, and the first character of a line is taken
                // however wide it is, so each round moves forward.
                if (wrapWidth > 0 && next > wrapWidth && item.ch != U' ' && i > start) break;
                pen = next;
            }
            if (i == paragraph.size()) {
                // The last piece keeps its trailing spaces, which count in the line's width, so a
                // caret moves on when a space is typed.
                pieces.emplace_back(paragraph.begin() + static_cast<std::ptrdiff_t>(start),
                                    paragraph.end());
                break;
            }
            // With 10-pixel characters and a width of 35, "ab cd" overflows at c and breaks at the
            // space into "ab" and "cd"; "abcde" has no space and breaks into "abc" and "de".
            std::size_t end = (lastSpace != std::string::npos && lastSpace > start) ? lastSpace : i;
            std::vector<Item> line(paragraph.begin() + static_cast<std::ptrdiff_t>(start),
                                   paragraph.begin() + static_cast<std::ptrdiff_t>(end));
            while (!line.empty() && line.back().ch == U' ') line.pop_back();
            pieces.push_back(std::move(line));
            start = end;
            while (start < paragraph.size() && paragraph[start].ch == U' ') ++start;
        }
    }

    int emptyPixels = PixelSize(emptySize, pixelsPerUnit);
    float top = 0;
    for (const std::vector<Item>& piece : pieces) {
        Line line;
        line.top = top;
        float descent = 0, step = 0;
        auto measure = [&](Font& font) {
            line.ascent = std::max(line.ascent, static_cast<float>(font.ascent()));
            descent = std::max(descent, static_cast<float>(font.height() - font.ascent()));
            step = std::max(step, static_cast<float>(font.lineSkip()) * lineSpacing);
        };
        float pen = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const Item& item = piece[i];
            float a = advance(i > 0 ? &piece[i - 1] : nullptr, item);
            Font* font = fonts(item.bold, item.pixelSize);
            if (!font) return {};
            // Splits the kerning back out to place the glyph: at pen 20 with kerning -1 and
            // advance 10, x is 19 and the pen moves to 29.
            float kerning = a - static_cast<float>(font->GetGlyph(item.ch).advance);
            line.glyphs.push_back(
                {item.ch, pen + kerning, a - kerning, item.pixelSize, item.bold, item.color});
            pen += a;
            measure(*font);
        }
        if (piece.empty()) {
            Font* font = fonts(emptyBold, emptyPixels);
            if (!font) return {};
            measure(*font);
        }
        // A font missing during the cutting pass was counted as width 0, so the breaks are
        // unusable even if it is found now.
        if (missing) return {};
        line.width = pen;
        line.height = line.ascent + descent;
        layout.width_ = std::max(layout.width_, pen);
        top += step;
        layout.lines_.push_back(std::move(line));
    }
    return layout;
}
