#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Font.h"

namespace {

class FontTest : public RenderFixture {};

// Every printable character of a small, a middling and a huge size gets its own box inside
// its page, however many pages the atlas needs; no two boxes of a page overlap.
TEST_F(FontTest, GlyphsPackIntoPagesOfTheFontsSizeWithoutOverlapping) {
    for (int pixels : {8, 24, 90}) {
        SCOPED_TRACE(pixels);
        Font* font = render->context().fonts().Get(false, pixels);
        ASSERT_TRUE(font);
        std::map<int, std::vector<SDL_Rect>> boxes;
        for (char32_t ch = U'!'; ch <= U'~'; ++ch) {
            const Font::Glyph& glyph = font->GetGlyph(ch);
            ASSERT_TRUE(glyph.drawable) << static_cast<char>(ch);
            const SDL_Rect& box = glyph.source;
            EXPECT_GE(box.x, 1);
            EXPECT_GE(box.y, 1);
            EXPECT_LE(box.x + box.w, font->pageSize() - 1);
            EXPECT_LE(box.y + box.h, font->pageSize() - 1);
            EXPECT_TRUE(font->page(glyph.page));
            for (const SDL_Rect& other : boxes[glyph.page])
                EXPECT_FALSE(SDL_HasIntersection(&box, &other)) << static_cast<char>(ch);
            boxes[glyph.page].push_back(box);
        }
        // A small size's page holds a few dozen glyphs, so the rest spill onto more pages.
        if (pixels == 8) {
            EXPECT_GT(boxes.size(), 1u);
        }
    }
}

}  // namespace
