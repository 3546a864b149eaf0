/*
 * Checks where the layout code places rectangles, comparing screen corners, canvas sizes and
 * transforms with numbers worked out by hand. The scaler tests resize the screen and read the
 * canvas back; the others build small trees of elements and measure them. Corner checks go through
 * ExpectRect or a small lambda, both in screen pixels. Where a test needs the positions that a
 * layout writes into transforms or a row's children, it calls UIGeometry::BuildTree() first, since
 * no frame is stepped here.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIGeometry.h"

namespace {

class LayoutTest : public UITest {};

// Takes the minimum and maximum over all four corners, because a rotated rectangle no longer has
// its first corner at the lower left. The result is the axis-aligned box around it.
void ExpectRect(const RectTransform& rt, glm::vec2 low, glm::vec2 high) {
    auto c = rt.GetScreenCorners();
    glm::vec2 min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    EXPECT_NEAR(min.x, low.x, 1e-2f);
    EXPECT_NEAR(min.y, low.y, 1e-2f);
    EXPECT_NEAR(max.x, high.x, 1e-2f);
    EXPECT_NEAR(max.y, high.y, 1e-2f);
}

// The scale is the width ratio and the height ratio blended in logarithms, so match 0 takes the
// width, 1 the height and 0.5 their geometric mean. For 2560 x 1080 against 1920 x 1080 the ratios
// are 1.333 and 1, which gives 1.333, 1 and about 1.155. The canvas size is the screen divided by
// that scale.
TEST_F(LayoutTest, ScalerMatchesWidthAndHeightBetweenTheirLogarithms) {
    struct Case {
        int width, height;
        float match;
        float scale;
    } cases[] = {
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {1920, 1080, 0.5f, 1.0f},
        {3840, 2160, 0.5f, 2.0f},
        {1000, 1000, 0.5f, std::sqrt(1000.0f / 1920.0f * 1000.0f / 1080.0f)},
        {2560, 1080, 0.5f, std::sqrt(2560.0f / 1920.0f)},
        {2560, 1080, 0.0f, 2560.0f / 1920.0f},
        {2560, 1080, 1.0f, 1.0f},
    };
    Canvas* canvas = MakeCanvas("Canvas", 0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->screenMatchMode = ScreenMatchMode::match_width_or_height;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.width / c.scale, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.height / c.scale, 1e-2f);
    }
}

// By default the whole 1920 x 1080 reference fits on any screen, landscape or portrait, and
// the canvas grows the other way; shrink covers the screen with it instead.
TEST_F(LayoutTest, ScalerFitsTheReferenceWholeOrCoversTheScreen) {
    // Expand takes the smaller of the two ratios and shrink the larger. At 800 x 600 they are
    // 0.4167 and 0.5556: expand gives 800 / 0.4167 = 1920 by 600 / 0.4167 = 1440, shrink gives
    // 1440 by 1080.
    struct Case {
        int width, height;
        ScreenMatchMode mode;
        glm::vec2 canvasSize;
    } cases[] = {
        {1280, 720, ScreenMatchMode::expand, {1920, 1080}},
        {800, 600, ScreenMatchMode::expand, {1920, 1440}},
        {2560, 1080, ScreenMatchMode::expand, {2560, 1080}},
        {1080, 1920, ScreenMatchMode::expand, {1920, 3413.33f}},
        {3840, 2160, ScreenMatchMode::expand, {1920, 1080}},
        {400, 700, ScreenMatchMode::expand, {1920, 3360}},
        {800, 600, ScreenMatchMode::shrink, {1440, 1080}},
        {1080, 1920, ScreenMatchMode::shrink, {607.5f, 1080}},
    };
    Canvas* canvas = MakeCanvas("Canvas", 0, true);
    // The mode is read before any case sets it, which pins expand as the default.
    EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->screenMatchMode, ScreenMatchMode::expand);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode));
        Screen::SetSize(c.width, c.height);
        canvas->GetComponent<CanvasScaler>()->screenMatchMode = c.mode;
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.05f);
    }
}

// At 1280 × 720 the reference layout shows at 2/3 of its size, every anchor where it belongs.
TEST_F(LayoutTest, ReferenceLayoutMapsOntoA1280By720Screen) {
    GameObject* canvas = MakeCanvas("Canvas", 0, true)->gameObject();
    auto element = [&](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<RectTransform>();
    };
    RectTransform* corner = element("Corner", canvas);
    // The arguments are the lower and upper anchor, position, size and pivot. With anchors and
    // pivot at the top right, (-20, -20) puts the upper corner at (1900, 1060) and the lower one
    // at (1600, 960).
    corner->Set({1, 1}, {1, 1}, {-20, -20}, {300, 100}, {1, 1});
    RectTransform* fill = element("Fill", canvas);
    // With anchors stretched over the whole parent, the size is a difference from the parent's:
    // -40 leaves a margin of 20 on each side.
    fill->Set({0, 0}, {1, 1}, {0, 0}, {-40, -40});
    RectTransform* wide = element("Wide", canvas);
    wide->Set({0.5f, 0}, {0.5f, 0}, {0, 0}, {1920, 108}, {0.5f, 0});
    RectTransform* inner = element("Inner", corner->gameObject());
    // Centred in Corner, whose middle is (1750, 1010), so it reaches 45 to either side and 15 up
    // and down.
    inner->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 30});

    const float s = 2.0f / 3.0f;
    ExpectRect(*corner, glm::vec2(1600, 960) * s, glm::vec2(1900, 1060) * s);
    ExpectRect(*fill, glm::vec2(20, 20) * s, glm::vec2(1900, 1060) * s);
    ExpectRect(*wide, {0, 0}, {1280, 72});
    ExpectRect(*inner, glm::vec2(1705, 995) * s, glm::vec2(1795, 1025) * s);
    // rect() stays in canvas units, without the 2/3 scale.
    EXPECT_EQ(corner->rect().size(), glm::vec2(300, 100));

    // Each layout writes the pivot's place into the Transform, relative to the parent's pivot.
    UIGeometry::BuildTree();
    EXPECT_EQ(corner->transform()->localPosition(), glm::vec3(1900, 1060, 0));
    // Inner's pivot at (1750, 1010) less Corner's at (1900, 1060).
    EXPECT_EQ(inner->transform()->localPosition(), glm::vec3(-150, -50, 0));
}

// A row of buttons stays centred when one of them is switched off: the others close up.
TEST_F(LayoutTest, ARowCentresWhatIsActiveAndClosesTheGapOfAHiddenChild) {
    GameObject* canvas = MakeCanvas()->gameObject();
    GameObject* row = MakeElement("Row", canvas, {100, 100}, {900, 100});
    row->AddComponent<HorizontalLayoutGroup>()->spacing = 40;
    GameObject* menu = MakeElement("Menu", row, {0, 0}, {260, 100});
    GameObject* restart = MakeElement("Restart", row, {0, 0}, {260, 100});
    GameObject* next = MakeElement("Next", row, {0, 0}, {300, 100});
    auto span = [](GameObject* go) {
        auto c = go->GetComponent<RectTransform>()->GetScreenCorners();
        return glm::vec2(c[0].x, c[2].x);
    };
    UIGeometry::BuildTree();
    // Row centre at x = 550; 260 + 40 + 260 + 40 + 300 = 900 wide.
    EXPECT_EQ(span(menu), glm::vec2(100, 360));
    // Restart starts at 100 + 260 + 40 = 400.
    EXPECT_EQ(span(restart), glm::vec2(400, 660));
    EXPECT_EQ(span(next), glm::vec2(700, 1000));

    next->SetActive(false);
    UIGeometry::BuildTree();
    // Without Next the row is 260 + 40 + 260 = 560 wide, so centred on 550 it runs from 270 to
    // 830.
    EXPECT_EQ(span(menu), glm::vec2(270, 530));
    EXPECT_EQ(span(restart), glm::vec2(570, 830));

    // The element locator of replays sees the same places without a drawn frame.
    next->SetActive(true);
    // No BuildTree() follows this change: FindElementCenter has to work out the new layout by
    // itself. The row is now 260 + 40 + 300 = 600 wide.
    restart->SetActive(false);
    std::optional<glm::vec2> centre = UIGeometry::FindElementCenter("Next");
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 700) << "Menu 250..510, Next 550..850";
}

TEST_F(LayoutTest, TransformScaleAndRotationActAboutThePivot) {
    GameObject* canvas = MakeCanvas()->gameObject();
    GameObject* go = GameObject::Create("Turned");
    go->transform()->SetParent(canvas->transform(), false);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->Set({0, 0}, {0, 0}, {400, 300}, {200, 100});  // pivot in the middle

    go->transform()->setLocalScale({0.5f, 0.5f, 1});
    ExpectRect(*rt, {350, 275}, {450, 325});
    // The scale goes back to 1 before the rotation; otherwise the turned box would be 50 by 100
    // instead of 100 by 200.
    go->transform()->setLocalScale({1, 1, 1});
    go->transform()->setLocalRotation(Mathf::EulerZ(90));
    ExpectRect(*rt, {350, 200}, {450, 400});
}

TEST_F(LayoutTest, ObjectsOutsideCanvasesHaveNoPlacement) {
    GameObject* loose = GameObject::Create("Loose");
    RectTransform* rt = loose->AddComponent<RectTransform>();
    // Without a canvas above it there is nothing to place the object against, so Locate returns no
    // value and rect() is the default, empty one.
    EXPECT_FALSE(UIGeometry::Locate(*loose).has_value());
    EXPECT_EQ(rt->rect(), Rect{});
}

}  // namespace
