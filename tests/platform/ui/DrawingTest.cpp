/*
 * Draws small canvas scenes into a 400 by 300 picture and compares the colours of chosen pixels
 * with what fills, sibling order, canvas sorting, masks, group fading and sliced sprites should
 * leave there. The fixture supplies a renderer and one canvas; the tests hang elements on it,
 * render with Frame() and probe the result with At() and Near(). A frame is a snapshot, so a
 * change to the scene shows only in a Frame() taken after it. One test draws nothing and checks
 * the points of a fill outline directly.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIFixture.h"

namespace {

constexpr unsigned kRed = 0xD64545;
constexpr unsigned kBlue = 0x4C8BF5;
// The colour expected where nothing is painted in scenes without a camera, so it marks a pixel
// that is unfilled, masked or rounded off.
constexpr unsigned kBlack = 0x000000;

class DrawingTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        AddRenderer(400, 300);
        canvas = MakeCanvas()->gameObject();
    }
    GameObject* canvas = nullptr;
};

// The image covers [100, 50]-[300, 250]; each probe is a fraction of it.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: in these cases 0 is left and 1 right for horizontal, 0 is
    // bottom for vertical, and 0 is bottom and 2 top for radial.
    int origin;
    // Only the radial cases vary this; the horizontal and vertical ones all pass true.
    bool clockwise;
    float amount;
    // Fractions count from the lower left corner, with y upward.
    std::vector<std::pair<glm::vec2, bool>> probes;  // where, and whether it is painted
};

// One image serves the whole table: each pass writes all four fill settings before drawing, so
// nothing carries over from the case before. For example, radial from the top, clockwise, with
// amount 0.25 sweeps 90 degrees and paints the upper right quarter, so (0.7, 0.7) is red;
// counter-clockwise it is the upper left quarter and (0.3, 0.7). An eighth clockwise from the
// bottom sweeps 45 degrees towards the left, which takes in (0.4, 0.1) but not (0.1, 0.4).
TEST_F(DrawingTest, FilledImagesPaintOnlyTheirShare) {
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::horizontal,
         0,
         true,
         0.3f,
         {{{0.25f, 0.5f}, true}, {{0.35f, 0.5f}, false}, {{0.9f, 0.5f}, false}}},
        {"horizontal from the right",
         FillMethod::horizontal,
         1,
         true,
         0.3f,
         {{{0.75f, 0.5f}, true}, {{0.65f, 0.5f}, false}, {{0.1f, 0.5f}, false}}},
        {"vertical from the bottom",
         FillMethod::vertical,
         0,
         true,
         0.5f,
         {{{0.5f, 0.45f}, true}, {{0.5f, 0.55f}, false}}},
        {"radial quarter from the top, clockwise",
         FillMethod::radial,
         2,
         true,
         0.25f,
         {{{0.7f, 0.7f}, true},
          {{0.3f, 0.7f}, false},
          {{0.7f, 0.3f}, false},
          {{0.3f, 0.3f}, false}}},
        {"radial quarter from the top, counter-clockwise",
         FillMethod::radial,
         2,
         false,
         0.25f,
         {{{0.3f, 0.7f}, true}, {{0.7f, 0.7f}, false}, {{0.3f, 0.3f}, false}}},
        {"radial three quarters from the top",
         FillMethod::radial,
         2,
         true,
         0.75f,
         {{{0.7f, 0.7f}, true}, {{0.7f, 0.3f}, true}, {{0.3f, 0.3f}, true}, {{0.3f, 0.7f}, false}}},
        {"radial eighth from the bottom",
         FillMethod::radial,
         0,
         true,
         0.125f,
         {{{0.4f, 0.1f}, true}, {{0.6f, 0.1f}, false}, {{0.1f, 0.4f}, false}}},
        {"radial nothing",
         FillMethod::radial,
         0,
         true,
         0.0f,
         {{{0.5f, 0.1f}, false}, {{0.1f, 0.5f}, false}}},
    };
    GameObject* go = MakeElement("Fill", canvas, {100, 50}, {200, 200});
    UIImage* image = AddImage(go, kRed);
    image->setImageType(ImageType::filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        image->setFillClockwise(c.clockwise);
        image->setFillAmount(c.amount);
        Image frame = Frame();
        for (const auto& [fraction, painted] : c.probes) {
            // One factor scales both axes because the image is square: (0.25, 0.5) becomes pixel
            // (150, 150).
            glm::vec2 at = glm::vec2(100, 50) + fraction * 200.0f;
            SCOPED_TRACE(testing::Message() << "at " << fraction.x << ", " << fraction.y);
            EXPECT_TRUE(Near(At(frame, at), painted ? kRed : kBlack))
                << testing::PrintToString(At(frame, at));
        }
    }
}

// The outline starts at the centre, goes to the start point on the edge and then takes in the
// corners the sweep passes. An amount of 0.375 is 135 degrees, which in a square ends exactly on
// the lower right corner: (5, 5), the top middle (5, 10), the corner (10, 10) at 45 degrees, then
// (10, 0).
TEST_F(DrawingTest, RadialOutlineFollowsTheEdgeThroughTheCorners) {
    UIImage* image = AddImage(MakeElement("Fill", canvas, {0, 0}, {10, 10}), kRed);
    image->setImageType(ImageType::filled);
    image->setFillMethod(FillMethod::radial);
    image->setFillOrigin(2);
    image->setFillAmount(0.375f);  // from 12 to half past 4, clockwise
    std::vector<glm::vec2> outline = image->FilledOutline({{0, 0}, {10, 10}});
    std::vector<glm::vec2> expected{{5, 5}, {5, 10}, {10, 10}, {10, 0}};
    // This check has to be fatal, since the loop indexes both lists by the expected length.
    ASSERT_EQ(outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(outline[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(outline[i].y, expected[i].y, 1e-4f) << i;
    }
}

// Red spans x 100 to 200 and Blue 150 to 250, so x = 175 lies in both and shows whichever is drawn
// last.
TEST_F(DrawingTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    GameObject* red = MakeElement("Red", canvas, {100, 100}, {100, 100});
    AddImage(red, kRed);
    AddImage(MakeElement("Blue", canvas, {150, 100}, {100, 100}), kBlue);
    EXPECT_TRUE(Near(At(Frame(), {175, 150}), kBlue));
    red->transform()->SetAsLastSibling();
    EXPECT_TRUE(Near(At(Frame(), {175, 150}), kRed));

    // A canvas made later but sorted lower stays under.
    GameObject* low = MakeCanvas("Low", -1)->gameObject();
    // Under fills the whole picture, so it shows at (50, 50), which no other element covers, while
    // the red square still hides it at (175, 150).
    AddImage(MakeElement("Under", low, {0, 0}, {400, 300}), kBlue);
    EXPECT_TRUE(Near(At(Frame(), {175, 150}), kRed));
    EXPECT_TRUE(Near(At(Frame(), {50, 50}), kBlue));
}

TEST_F(DrawingTest, CanvasesDrawOverTheWorldCameras) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<Camera>()->setBackgroundColor(Color::FromHex(kRed));
    // The panel covers the left half only, which leaves the camera's background to be seen at x =
    // 300.
    AddImage(MakeElement("Panel", canvas, {0, 0}, {200, 300}), kBlue);
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {100, 150}), kBlue));
    EXPECT_TRUE(Near(At(frame, {300, 150}), kRed));
}

TEST_F(DrawingTest, MasksClipTheirChildrenAndGroupsFadeThem) {
    GameObject* viewport = MakeElement("Viewport", canvas, {100, 100}, {100, 100});
    viewport->AddComponent<RectMask2D>();
    // The position is relative to the viewport, so Content spans x 50 to 350 on screen while the
    // viewport spans 100 to 200. The probes at 80 and 260 are inside Content but outside the mask.
    AddImage(MakeElement("Content", viewport, {-50, 0}, {300, 100}), kRed);
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {150, 150}), kRed));
    EXPECT_TRUE(Near(At(frame, {80, 150}), kBlack));
    EXPECT_TRUE(Near(At(frame, {260, 150}), kBlack));
    // Viewport has a mask but no image, so Content is the one hit.
    EXPECT_TRUE(EventSystem::RaycastAll({150, 150}).size() == 1);
    EXPECT_TRUE(EventSystem::RaycastAll({260, 150}).empty()) << "clipped parts are not hit";

    // Set on the parent, the alpha reaches Content below it: over black, half of the red channel
    // 0xD6 (214) is 107, give or take 4.
    viewport->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Rgba8 half = At(Frame(), {150, 150});
    EXPECT_NEAR(half.r, 0xD6 / 2, 4);
}

// Two dark limbs overlapping at a joint, faded to half over a white sky: drawn one by one the
// overlap shows as a darker spot; faded as one it is the same grey as the rest, and what is
// drawn after the branch still lands on top of it.
TEST_F(DrawingTest, ABranchFadingAsOneShowsNoDarkerOverlaps) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<Camera>()->setBackgroundColor(Color::FromHex(0xFFFFFF));
    GameObject* figure = MakeElement("Figure", canvas, {0, 0}, {400, 300});
    // Thigh covers x 100 to 200 and Shin 160 to 260, so x = 180 is in the overlap and x = 120 in
    // the thigh alone.
    AddImage(MakeElement("Thigh", figure, {100, 100}, {100, 60}), 0x1B1C20);
    AddImage(MakeElement("Shin", figure, {160, 100}, {100, 60}), 0x1B1C20);
    // A sibling of Figure rather than a child, so the group's alpha does not touch it.
    AddImage(MakeElement("After", canvas, {240, 100}, {60, 60}), kRed);
    CanvasGroup* group = figure->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;

    Image apart = Frame();
    // Blended one by one, a single limb over white gives (255 + 27) / 2 = 141 in the red channel,
    // and the second limb takes the overlap down to (141 + 27) / 2 = 84, well beyond the margin of
    // 20.
    EXPECT_LT(At(apart, {180, 130}).r + 20, At(apart, {120, 130}).r) << "overlap darker";

    group->fadeAsOne = true;
    Image whole = Frame();
    Rgba8 single = At(whole, {120, 130}), overlap = At(whole, {180, 130});
    EXPECT_NEAR(overlap.r, single.r, 2);
    EXPECT_NEAR(single.r, (0xFF + 0x1B) / 2, 4) << "half way to the limb colour";
    EXPECT_TRUE(Near(At(whole, {270, 130}), kRed)) << "drawn after the layer, on top";
    EXPECT_TRUE(Near(At(whole, {50, 50}), 0xFFFFFF)) << "the layer's empty parts show nothing";

    // Opaque, and gone: no layer, and the same picture as drawing straight.
    group->alpha = 1;
    // fadeAsOne stays on for both ends of the range, so these two probes cover alpha 1 and 0 with
    // the flag set.
    EXPECT_TRUE(Near(At(Frame(), {180, 130}), 0x1B1C20));
    group->alpha = 0;
    EXPECT_TRUE(Near(At(Frame(), {180, 130}), 0xFFFFFF));
}

// Slicing keeps the corner patches at a fixed size and stretches what lies between them, so the
// same corner probes must hold for both sizes. The arc's centre is at (44, 44); pixel (22, 22) is
// about 31 away from it, outside the radius of 24, and stays black.
TEST_F(DrawingTest, SlicedPanelsKeepTheirCornerRadiusAtAnySize) {
    std::shared_ptr<Sprite> panel = Sprites::Get("ui_panel");
    ASSERT_TRUE(panel && panel->hasBorder());
    for (glm::vec2 size : {glm::vec2(100, 80), glm::vec2(360, 260)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        GameObject* go = MakeElement("Panel", canvas, {20, 20}, size);
        UIImage* image = AddImage(go, 0xFFFFFF);
        image->setSprite(panel);
        image->setImageType(ImageType::sliced);
        Image frame = Frame();
        // The corner's rounding (radius 24) leaves its very corner empty and fills the edge.
        EXPECT_TRUE(Near(At(frame, {22, 22}), kBlack));
        EXPECT_TRUE(Near(At(frame, {22, 20 + size.y * 0.5f}), 0xFFFFFF));
        EXPECT_TRUE(Near(At(frame, {20 + size.x - 2, 20 + size.y - 2}), kBlack));
        EXPECT_TRUE(Near(At(frame, {20 + 24, 20 + 24}), 0xFFFFFF));
        // Without this the first panel would stay on the canvas and show in the next size's frame.
        DestroyImmediate(go);
    }
}

}  // namespace
