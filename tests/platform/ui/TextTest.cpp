/*
 * Checks font-size tags at three depths: the runs the parser returns, the glyph sizes and line
 * tops of a layout, and the lit pixels of a drawn frame. The parser tests need no engine. The
 * others share a fixture with an 800 × 400 headless renderer and one canvas without a scaler, so a
 * canvas unit, a screen point and a pixel are the same length. Texts are drawn in white and
 * measured by the box around their bright pixels, with tolerances for the gaps a font leaves
 * around its glyphs.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/RenderContext.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIText.h"

namespace {

// Each code point is converted to one char, which keeps ASCII intact but not wider characters, so
// the texts in these cases stay ASCII.
std::string Narrow(const std::u32string& text) {
    return std::string(text.begin(), text.end());
}

// "text@size" for each run, with a "b" for bold runs.
std::vector<std::string> Describe(const std::vector<RichText::Run>& runs) {
    std::vector<std::string> out;
    // The size is cut to a whole number, so 28.9 would read as 28. Colour is left out of the
    // description and has its own check below.
    for (const auto& r : runs)
        out.push_back(Narrow(r.text) + "@" + std::to_string(static_cast<int>(r.size)) +
                      (r.bold ? "b" : ""));
    return out;
}

TEST(RichTextTest, SizeTagsSetTheSizeOfWhatTheyEnclose) {
    // The base size is 28. A closing tag goes back to the enclosing size, not to the base: in the
    // third case z is at 40 again after y at 60. An unclosed tag holds to the end of the text,
    // while an unknown tag, a size that is no number and a closing tag with nothing to close stay
    // in the text as characters.
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    } cases[] = {
        {"plain", {"plain@28"}},
        {"a<size=40>b</size>c", {"a@28", "b@40", "c@28"}},
        {"<size=40>x<size=60>y</size>z</size>", {"x@40", "y@60", "z@40"}},
        {"<size=50>open to the end", {"open to the end@50"}},
        {"<b>Coins</b> <size=36>120</size>", {"Coins@28b", " @28", "120@36"}},
        {"<size=abc>x</size>", {"<size=abc>x</size>@28"}},
        {"<i>x</i>", {"<i>x</i>@28"}},
        {"close</size> nothing", {"close</size> nothing@28"}},
        {"a < b", {"a < b@28"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(RichText::Parse(c.text, 28, false, true)), c.runs);
    }
    EXPECT_EQ(Describe(RichText::Parse("a<size=40>b", 28, false, false)),
              (std::vector<std::string>{"a<size=40>b@28"}))
        << "without rich text the tags are text";
    auto colored = RichText::Parse("<color=#FF8C42>hot</color>", 28, false, true);
    // Both assertions stop the test before it indexes an empty list or reads an empty optional.
    ASSERT_EQ(colored.size(), 1u);
    ASSERT_TRUE(colored[0].color.has_value());
    EXPECT_EQ(*colored[0].color, Color::FromHex(0xFF8C42));
}

class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // This also changes the screen from the base fixture's 1280 × 720 to 800 × 400, the size
        // the rects below are laid out for.
        AddRenderer(800, 400);
        canvas = MakeCanvas()->gameObject();
    }

    UIText* MakeText(const std::string& content, glm::vec2 low, glm::vec2 size) {
        UIText* text = MakeElement("Text", canvas, low, size)->AddComponent<UIText>();
        text->setText(content);
        // White matters to Ink, which finds text by its red channel.
        text->setColor(Color::White());
        text->setFontSize(28);
        return text;
    }

    UITextLayout::FontSource Fonts() {
        // The lambda keeps a plain pointer to the context, so the font source may outlive this
        // call but not the render system.
        RenderContext* context = &render->context();
        return [context](bool bold, int px) { return context->fonts().Get(bold, px); };
    }

    // The box of the lit pixels inside [low, high] (screen points, origin bottom-left).
    static Rect Ink(const Image& image, glm::vec2 low, glm::vec2 high) {
        // The box starts inside out, so the first lit pixel sets both corners. With no lit pixel
        // it stays that way and its height is negative.
        Rect ink{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (int y = int(low.y); y < int(high.y); ++y)
            for (int x = int(low.x); x < int(high.x); ++x)
                if (At(image, {x + 0.5f, y + 0.5f}).r > 128) {
                    ink.min = glm::min(ink.min, glm::vec2(x, y));
                    // The upper corner is the pixel's far edge: one lit pixel at x = 5 gives 5 to
                    // 6, a width of 1.
                    ink.max = glm::max(ink.max, glm::vec2(x + 1, y + 1));
                }
        return ink;
    }

    GameObject* canvas = nullptr;
};

TEST_F(TextTest, RichTextSizesSetTheGlyphsAndTheLines) {
    UIText* text = MakeText("<size=84>H</size>H\nH", {0, 0}, {800, 400});
    UITextLayout layout = text->Layout(1.0f, 800, Fonts());
    ASSERT_EQ(layout.lines().size(), 2u);
    const auto& first = layout.lines()[0];
    ASSERT_EQ(first.glyphs.size(), 2u);
    EXPECT_EQ(first.glyphs[0].pixelSize, 84);
    EXPECT_EQ(first.glyphs[1].pixelSize, 28);
    EXPECT_EQ(layout.lines()[1].glyphs[0].pixelSize, 28);
    // The big glyph makes its line tall: the second line starts below it, not 28 px down.
    EXPECT_GT(layout.lines()[1].top, 84);
    // Twice the canvas scale, twice the pixels.
    EXPECT_EQ(text->Layout(2.0f, 400, Fonts()).lines()[0].glyphs[0].pixelSize, 168);
}

TEST_F(TextTest, DrawnSizesFollowTheTags) {
    // Each text has its own half of the frame, so the two boxes can be measured apart.
    MakeText("<size=84>H</size>", {0, 0}, {400, 400});
    MakeText("H", {400, 0}, {400, 400});
    Image frame = Frame();
    Rect big = Ink(frame, {0, 0}, {400, 400});
    Rect small = Ink(frame, {400, 0}, {800, 400});
    // Rules out an empty box, whose negative height would make the ratio below meaningless.
    ASSERT_GT(small.height(), 10);
    // 84 / 28 is 3. The boxes are whole pixels, so the ratio can miss it slightly: heights of 60
    // and 21 would give 2.86.
    EXPECT_NEAR(big.height() / small.height(), 3.0f, 0.25f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectAndWrapBreaksLines) {
    UIText* left = MakeText("Play", {0, 200}, {400, 200});
    left->setAlignment(TextAnchor::upper_left);
    UIText* right = MakeText("Play", {400, 200}, {400, 200});
    right->setAlignment(TextAnchor::lower_right);
    UIText* wrapped = MakeText("one two three four five six", {0, 0}, {150, 200});
    wrapped->setAlignment(TextAnchor::upper_left);
    Image frame = Frame();

    Rect l = Ink(frame, {0, 200}, {400, 400});
    EXPECT_LT(l.min.x, 8);
    // y grows upwards, so this asks for ink within 14 px of the top edge at 400.
    EXPECT_GT(l.max.y, 400 - 14);
    Rect r = Ink(frame, {400, 200}, {800, 400});
    EXPECT_GT(r.max.x, 800 - 8);
    EXPECT_LT(r.min.y, 200 + 12);

    // The area searched is wider than the 150 px rect, so a line running past the rect would be
    // seen.
    Rect w = Ink(frame, {0, 0}, {400, 200});
    EXPECT_LE(w.max.x, 150);
    EXPECT_GT(w.height(), 3 * 28) << "six words in 150 px take several lines";
}

}  // namespace
