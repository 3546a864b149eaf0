/*
 * Builds small scenes, runs them through the render system and compares single pixels or counts of
 * pixels with the colours expected there. World points become pixels through the main camera, so a
 * test that probes with At or CountNot first needs a camera, from MakeCamera or from a loaded
 * scene. Frame advances the engine by one step and returns the picture, while LastFrame also
 * serves runs whose drawing is switched off. Probes keep a distance from shape edges, since most
 * comparisons are exact and a blended edge pixel would fail them. Bounds and text measuring are
 * checked as plain numbers instead.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/math/Mathf.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/VectorSprite.h"
#include "platform/scene/SceneManager.h"

namespace {

// Colours that differ clearly from each other and from the sky, so a probe tells which object
// covered it.
constexpr unsigned kRed = 0xD64545, kBlue = 0x4C8BF5, kGreen = 0x3BB273, kInk = 0x1B1C20;

class RenderTest : public RenderFixture {
protected:
    // Puts a square of `size` units with its centre at `at`. The sprite is white, so the tint
    // comes out as exactly `color` and can be compared without tolerance.
    SpriteRenderer* AddSquare(const char* name, glm::vec2 at, unsigned color, int order,
                              float size = 2) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition({at, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->setSprite(Square(size));
        r->setColor(Color::FromHex(color));
        r->setSortingOrder(order);
        return r;
    }
};

// The frame of the demo scene in small: a backdrop, overlapping sprites, a line, a mesh,
// particles and text, each checked at a probe pixel.
TEST_F(RenderTest, DemoLikeFrameShowsEveryKindOfRenderer) {
    MakeCamera();
    // The squares span x -6 to -4 and -5 to -3, overlapping between -5 and -4. The front one is
    // created first, so only its higher sorting order can put it on top there.
    AddSquare("front", {-5, 0}, kRed, 2);
    AddSquare("back", {-4, 0}, kBlue, 1);

    GameObject* line = GameObject::Create("line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->setPoints({{-7, -3, 0}, {-1, -3, 0}});
    // Covers y from -3.2 to -2.8, which leaves the probe at -2.6 four pixels clear of the edge.
    lr->setWidth(0.4f);
    lr->setColor(Color::FromHex(kGreen));

    GameObject* mesh = GameObject::Create("mesh");
    mesh->transform()->setPosition({2, -2, 0});
    Mesh triangle;
    // The slanted edge is where local x + y = 3. With the object at (2, -2), the probe (2.7, -1.3)
    // is local (0.7, 0.7), sum 1.4 and inside, while (4.2, 0.8) is local (2.2, 2.8), sum 5 and
    // outside.
    triangle.vertices = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    triangle.triangles = {0, 1, 2};
    mesh->AddComponent<MeshFilter>()->setMesh(triangle);
    mesh->AddComponent<MeshRenderer>()->setColor(Color::FromHex(kBlue));

    GameObject* text = GameObject::Create("text");
    text->transform()->setPosition({0, 3, 0});
    auto* tr = text->AddComponent<TextRenderer>();
    tr->setText("Stickfall");
    tr->setFontSize(1.2f);
    tr->setBold(true);
    tr->setColor(Color::FromHex(kInk));

    GameObject* sparks = GameObject::Create("sparks");
    sparks->transform()->setPosition({6, 0, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->setEmissionRate(0);
    ps->setBursts({{0, 20}});
    ps->setStartSpeed({0, 0});
    ps->setStartSize({1, 1});
    ps->setStartColor(Color::FromHex(kRed));
    ps->setLooping(false);
    ps->setDuration(1);
    // This object was active before its fields were set, so playback is started by hand once the
    // burst is in place.
    ps->Play();

    Image frame = Frame();
    Rgba8 sky = ToRgba8(Color::FromHex(kSky));
    EXPECT_EQ(At(frame, {7.5f, 4}), sky);
    EXPECT_EQ(At(frame, {-5.5f, 0.5f}), ToRgba8(Color::FromHex(kRed))) << "front square alone";
    EXPECT_EQ(At(frame, {-4.5f, 0.5f}), ToRgba8(Color::FromHex(kRed))) << "overlap: higher order";
    EXPECT_EQ(At(frame, {-3.5f, 0.5f}), ToRgba8(Color::FromHex(kBlue))) << "back square alone";
    EXPECT_EQ(At(frame, {-4, -3}), ToRgba8(Color::FromHex(kGreen))) << "line";
    EXPECT_EQ(At(frame, {-4, -2.6f}), sky) << "just past the line's edge";
    EXPECT_EQ(At(frame, {2.7f, -1.3f}), ToRgba8(Color::FromHex(kBlue))) << "mesh";
    EXPECT_EQ(At(frame, {4.2f, 0.8f}), sky) << "beyond the mesh's slanted edge";
    EXPECT_EQ(At(frame, {6, 0}), ToRgba8(Color::FromHex(kRed))) << "particles";
    // The box reaches 0.6 units, half the font size, above and below the text's position. Counting
    // pixels rather than probing one keeps the check independent of the glyph shapes.
    int ink = CountNot(frame, sky, {-4, 2.4f}, {4, 3.6f});
    EXPECT_GT(ink, 300) << "text pixels";
    EXPECT_EQ(CountNot(frame, sky, {-4, 3.9f}, {4, 4.4f}), 0) << "nothing above the text";
}

TEST_F(RenderTest, SortingOrderThenObjectOrderDecideWhatIsOnTop) {
    MakeCamera();
    SpriteRenderer* first = AddSquare("first", {0, 0}, kRed, 0);
    // The squares share x from -0.5 to 1, and the probe at 0.25 lies in the middle of that.
    SpriteRenderer* second = AddSquare("second", {0.5f, 0}, kBlue, 0);
    struct Case {
        int firstOrder, secondOrder;
        unsigned expected;
    };
    // With equal orders the object created later wins. Otherwise the higher order does, also among
    // negative ones: -3 lies over -4.
    for (Case c : {Case{0, 0, kBlue}, Case{1, 0, kRed}, Case{-3, -4, kRed}, Case{5, 6, kBlue}}) {
        first->setSortingOrder(c.firstOrder);
        second->setSortingOrder(c.secondOrder);
        EXPECT_EQ(At(Frame(), {0.25f, 0}), ToRgba8(Color::FromHex(c.expected)))
            << "orders " << c.firstOrder << " and " << c.secondOrder;
    }
}

// Pixels land where the camera's own conversion says, however it is placed.
TEST_F(RenderTest, TurnedAndInsetCamerasDrawWhereTheirPointsSay) {
    Camera* camera = MakeCamera({3, -1}, 3);
    camera->transform()->setRotation(Mathf::EulerZ(35));
    // In the 320 x 180 picture this is x from 64 to 288 and y from 18 to 162, so the pixel at (2,
    // 2) belongs to no camera and stays black.
    camera->setRect({0.2f, 0.1f, 0.7f, 0.8f});
    AddSquare("marker", {4, 0}, kRed, 0, 0.8f);
    Image frame = Frame();
    EXPECT_EQ(At(frame, {4, 0}), ToRgba8(Color::FromHex(kRed)));
    // The marker reaches 0.4 from its centre at (4, 0). This point is inside it, and the next one,
    // 0.7 to the right, is past its edge.
    EXPECT_EQ(At(frame, {4.2f, 0.2f}), ToRgba8(Color::FromHex(kRed)));
    EXPECT_EQ(At(frame, {4.7f, 0}), ToRgba8(Color::FromHex(kSky)));
    EXPECT_EQ(frame.At(2, 2), Rgba8({0, 0, 0, 255})) << "outside the camera's rect";
}

// A component that moves a square to where its counter says, only when a frame is drawn.
class DrawnFrameCounter : public Component {
public:
    int calls = 0;
    void OnPreRender() override {
        ++calls;
        // The first call gives -6 + 4 * 1 = -2. A step of 4 is twice the width of the square, so
        // its old and new places never overlap and one probe in each tells them apart.
        transform()->setPosition({-6.0f + 4.0f * calls, 0, 0});
    }
};

// Frames nobody sees call no pre-render hook; a frame drawn for its picture calls it before
// drawing, so what it moves is drawn where it put it.
TEST_F(RenderTest, PreRenderHooksRunForDrawnFramesOnlyAndBeforeTheDrawing) {
    MakeCamera();
    SpriteRenderer* square = AddSquare("Square", {-6, 0}, kRed, 0);
    auto* counter = square->gameObject()->AddComponent<DrawnFrameCounter>();

    render->setDrawing(false);
    Step(5);
    EXPECT_EQ(counter->calls, 0);

    // None of the five steps was drawn, so asking for the picture makes the system draw one now,
    // which is the first call of the hook.
    std::optional<Image> picture = render->LastFrame();
    ASSERT_TRUE(picture);
    EXPECT_EQ(counter->calls, 1);
    // Moved to x = -2 before the drawing: red there, sky where it stood.
    EXPECT_EQ(At(*picture, {-2.0f, 0.5f}), ToRgba8(Color::FromHex(kRed)));
    EXPECT_EQ(At(*picture, {-6.0f, 0.5f}), ToRgba8(Color::FromHex(kSky)));

    render->setDrawing(true);
    Step(2);
    // One call for the requested picture and one for each of the two drawn steps.
    EXPECT_EQ(counter->calls, 3);

    square->gameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(counter->calls, 3) << "an inactive object's hook is not called";
}

TEST_F(RenderTest, HiddenRenderersAndCulledLayersAreNotDrawn) {
    Camera* camera = MakeCamera();
    SpriteRenderer* disabled = AddSquare("disabled", {-4, 0}, kRed, 0);
    // Each square is hidden for a different reason: a disabled component, an inactive object, a
    // layer missing from the camera's mask.
    disabled->setEnabled(false);
    SpriteRenderer* inactive = AddSquare("inactive", {0, 0}, kRed, 0);
    inactive->gameObject()->SetActive(false);
    SpriteRenderer* ground = AddSquare("ground", {4, 0}, kRed, 0);
    ground->gameObject()->setLayer(static_cast<int>(Layer::Ground));
    camera->setCullingMask(LayerMask::Of({Layer::Default}));
    Rgba8 sky = ToRgba8(Color::FromHex(kSky));
    Image frame = Frame();
    EXPECT_EQ(At(frame, {-4, 0}), sky);
    EXPECT_EQ(At(frame, {0, 0}), sky);
    EXPECT_EQ(At(frame, {4, 0}), sky);
    // Undoing two of the reasons brings those squares back, which shows that the sky seen before
    // was not due to a misplaced probe.
    camera->setCullingMask(LayerMask::Everything());
    disabled->setEnabled(true);
    EXPECT_EQ(At(Frame(), {4, 0}), ToRgba8(Color::FromHex(kRed)));
    EXPECT_EQ(At(Frame(), {-4, 0}), ToRgba8(Color::FromHex(kRed)));
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirOwnRects) {
    Camera* main = MakeCamera();
    main->setDepth(0);
    // 30 units wide, it fills the whole 16 x 9 view of the main camera but ends at x = 15, far
    // from the inset camera at x = 100. The inset therefore shows nothing but its own background.
    AddSquare("big", {0, 0}, kRed, 0, 30);
    GameObject* inset = GameObject::Create("Inset");
    inset->transform()->setPosition({100, 0, -10});
    Camera* overlay = inset->AddComponent<Camera>();
    // The top right quarter in each direction, 80 x 45 pixels. The rect counts y from the bottom,
    // whereas image rows count from the top, so the probe in row 5 falls inside it.
    overlay->setRect({0.75f, 0.75f, 0.25f, 0.25f});
    overlay->setBackgroundColor(Color::FromHex(kGreen));
    overlay->setDepth(1);
    Image frame = Frame();
    EXPECT_EQ(frame.At(kWidth - 5, 5), ToRgba8(Color::FromHex(kGreen))) << "inset, drawn last";
    EXPECT_EQ(frame.At(kWidth / 2, kHeight / 2), ToRgba8(Color::FromHex(kRed)));
    // Drawn first, the inset is covered by the full-screen camera.
    overlay->setDepth(-1);
    EXPECT_EQ(Frame().At(kWidth - 5, 5), ToRgba8(Color::FromHex(kRed)));
    // A camera that does not clear leaves the one before it showing through.
    overlay->setDepth(1);
    overlay->setClearFlags(CameraClearFlags::nothing);
    EXPECT_EQ(Frame().At(kWidth - 5, 5), ToRgba8(Color::FromHex(kRed)));
}

TEST_F(RenderTest, FlipMirrorsTheSpriteAboutItsPivot) {
    MakeCamera();
    // Left half red, right half blue.
    Image image(8, 8, ToRgba8(Color::FromHex(kRed)));
    // Columns 4 to 7 are the right half. At 2 pixels per unit the halves meet at the sprite's
    // centre, x = 0, and each probe sits in the middle of one half.
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) image.At(x, y) = ToRgba8(Color::FromHex(kBlue));
    GameObject* go = GameObject::Create("halves");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(Sprite::FromImage(image, 2));  // 4 x 4 units
    Image plain = Frame();
    EXPECT_EQ(At(plain, {-1, 0}), ToRgba8(Color::FromHex(kRed)));
    EXPECT_EQ(At(plain, {1, 0}), ToRgba8(Color::FromHex(kBlue)));
    r->setFlipX(true);
    Image flipped = Frame();
    EXPECT_EQ(At(flipped, {-1, 0}), ToRgba8(Color::FromHex(kBlue)));
    EXPECT_EQ(At(flipped, {1, 0}), ToRgba8(Color::FromHex(kRed)));
}

// Pictures reaching past the screen are cut to it before they are drawn: what shows must be
// the same part of the picture, mirrored or not.
TEST_F(RenderTest, SpritesCutAtTheScreenEdgeShowTheirOwnPart) {
    MakeCamera();  // x from -8 to 8, y from -4.5 to 4.5
    Image image(8, 8, ToRgba8(Color::FromHex(kRed)));
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) image.At(x, y) = ToRgba8(Color::FromHex(kBlue));
    GameObject* go = GameObject::Create("halves");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(Sprite::FromImage(image, 2));  // 4 x 4 units, red on the left
    const Rgba8 red = ToRgba8(Color::FromHex(kRed)), blue = ToRgba8(Color::FromHex(kBlue));
    struct Case {
        glm::vec2 at;
        bool flip;
        glm::vec2 probe;
        Rgba8 expected;
    };
    // A sprite at x = -8 spans -10 to -6, so only its right half is on screen and -7 must be blue.
    // Squeezing the whole picture into the visible part would put the colour change right there.
    // The other cases cut at the remaining edges, with the colours swapped when flipped.
    const Case cases[] = {
        {{-7, 0}, false, {-7.5f, 0}, red},   {{-7, 0}, false, {-6, 0}, blue},
        {{7, 0}, false, {6, 0}, red},        {{7, 0}, false, {7.5f, 0}, blue},
        {{7, 0}, true, {6, 0}, blue},        {{7, 0}, true, {7.5f, 0}, red},
        {{0, 4}, false, {-1, 4}, red},       {{0, -4}, true, {-1, -4}, blue},
        {{-8, 0}, false, {-7, 0}, blue},     {{0, 5}, false, {1, 4.2f}, blue},
    };
    for (const Case& c : cases) {
        go->transform()->setPosition({c.at, 0});
        r->setFlipX(c.flip);
        EXPECT_EQ(At(Frame(), c.probe), c.expected)
            << "sprite at (" << c.at.x << ", " << c.at.y << ")" << (c.flip ? " flipped" : "")
            << ", probe (" << c.probe.x << ", " << c.probe.y << ")";
    }
}

// A ledge much larger than the screen: its cells, each cut on its own, meet without a seam.
TEST_F(RenderTest, SlicedSpritesPastEveryEdgeHaveNoSeams) {
    MakeCamera();
    std::shared_ptr<Sprite> block = Sprites::Get("ground_block");
    ASSERT_TRUE(block);
    GameObject* go = GameObject::Create("ledge");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(block);
    r->setDrawMode(SpriteDrawMode::sliced);
    // The top border crosses the screen at y 2.7; the rest reaches past every edge.
    r->setSize({40, 40});
    // The size is 40, so a centre 20 below 2.7 puts the top edge at 2.7. In x the ledge runs from
    // -16.7 to 23.3, past both sides of the view.
    go->transform()->setPosition({3.3f, 2.7f - 20, 0});
    Image frame = Frame();
    const Rgba8 body = ToRgba8(Color::FromHex(0x2E3440));
    // Looks at every pixel of the body, starting 0.1 below the top border. A gap between two cells
    // would let the sky through and be counted.
    EXPECT_EQ(CountNot(frame, body, {-8, -4.5f}, {8, 2.7f - block->border().top - 0.1f}, 6), 0);
    EXPECT_EQ(CountNot(frame, ToRgba8(Color::FromHex(kSky)), {-8, 2.8f}, {8, 4.5f}, 0), 0);
}

// Bounds are read straight after the setup, without a camera or a frame, so they must follow from
// the component and its transform alone.
TEST_F(RenderTest, BoundsHoldTheDrawnQuadThroughPivotTransformAndSlicing) {
    const Image image(8, 8, ToRgba8(Color::FromHex(kRed)));
    struct Case {
        const char* name;
        glm::vec2 pivot;
        bool sliced;
        bool flipX;
        glm::vec3 position;
        float degrees;
        glm::vec3 scale;
        glm::vec2 min, max;
    };
    // Worked through for the second case: a left pivot puts the 4 x 4 quad at x 0 to 4 and y -2 to
    // 2, doubling x makes it 0 to 8, and moving by (1, 2) gives 1 to 9 and 0 to 4. The two flipped
    // cases differ on purpose: a simple sprite is mirrored within its quad, which stays at 0 to 4,
    // while a sliced one swings over its pivot, from 0 to 6 to -6 to 0.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, false, false, {0, 0, 0}, 0, {1, 1, 1}, {-2, -2}, {2, 2}},
        {"left pivot, moved and stretched",
         {0, 0.5f},
         false,
         false,
         {1, 2, 0},
         0,
         {2, 1, 1},
         {1, 0},
         {9, 4}},
        {"turned a quarter", {0, 0.5f}, false, false, {0, 0, 0}, 90, {1, 1, 1}, {-2, 0}, {2, 4}},
        {"simple flip stays in its quad",
         {0, 0.5f},
         false,
         true,
         {0, 0, 0},
         0,
         {1, 1, 1},
         {0, -2},
         {4, 2}},
        {"sliced to 6 x 1", {0, 0.5f}, true, false, {0, 0, 0}, 0, {1, 1, 1}, {0, -0.5f}, {6, 0.5f}},
        {"sliced and mirrored",
         {0, 0.5f},
         true,
         true,
         {0, 0, 0},
         0,
         {1, 1, 1},
         {-6, -0.5f},
         {0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        go->transform()->setPosition(c.position);
        go->transform()->setRotation(Mathf::EulerZ(c.degrees));
        go->transform()->setLocalScale(c.scale);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->setSprite(Sprite::FromImage(image, 2, c.pivot));  // 4 x 4 units
        // The explicit size belongs to the sliced mode; the simple cases take theirs from the
        // image and its pixels per unit.
        if (c.sliced) {
            r->setDrawMode(SpriteDrawMode::sliced);
            r->setSize({6, 1});
        }
        r->setFlipX(c.flipX);
        const Bounds b = r->bounds();
        // Must hold before the corners are compared, since empty bounds describe no area.
        ASSERT_FALSE(b.empty);
        EXPECT_NEAR(b.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-4f);
        DestroyImmediate(go);
    }
    auto* blank = GameObject::Create("blank")->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(blank->bounds().empty) << "no sprite, nothing drawn";
}

TEST_F(RenderTest, WhatASpriteDrawsLiesInsideItsBounds) {
    MakeCamera();
    GameObject* go = GameObject::Create("pivoted");
    go->transform()->setPosition({-1, -1, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    // Pivot (0, 0) is the lower left corner, so from (-1, -1) the sprite covers -1 to 3 both ways.
    // Taking the pivot for the centre would shift the bounds by two units.
    r->setSprite(Sprite::FromImage(Image(8, 8, ToRgba8(Color::FromHex(kRed))), 2, {0, 0}));
    const Bounds b = r->bounds();
    const Image frame = Frame();
    const Rgba8 red = ToRgba8(Color::FromHex(kRed));
    EXPECT_EQ(At(frame, b.center()), red);
    // 0.1 units are two pixels. Testing both sides of two opposite corners shows that the bounds
    // are neither too small nor too large.
    EXPECT_EQ(At(frame, b.min + glm::vec2(0.1f)), red);
    EXPECT_EQ(At(frame, b.max - glm::vec2(0.1f)), red);
    EXPECT_NE(At(frame, b.min - glm::vec2(0.1f)), red);
    EXPECT_NE(At(frame, b.max + glm::vec2(0.1f)), red);
}

TEST_F(RenderTest, SlicedSpritesKeepTheirBordersWhenStretched) {
    MakeCamera();
    std::shared_ptr<Sprite> block = Sprites::Get("ground_block");
    ASSERT_TRUE(block);
    ASSERT_TRUE(block->hasBorder());
    GameObject* go = GameObject::Create("ground");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(block);
    r->setDrawMode(SpriteDrawMode::sliced);
    // Centred on the origin, this covers x -6 to 6 and y -2 to 2. The sky probes further down lie
    // half a unit outside.
    r->setSize({12, 4});
    Image frame = Frame();
    // The lighter top edge stays as thin as the sprite draws it while the body stretches.
    Rgba8 top = At(frame, {0, 2 - block->border().top * 0.3f});
    Rgba8 body = At(frame, {0, 0});
    EXPECT_TRUE(Near(body, ToRgba8(Color::FromHex(0x2E3440)), 6)) << ::testing::PrintToString(body);
    EXPECT_FALSE(Near(top, body, 6));
    EXPECT_EQ(At(frame, {0, 2.5f}), ToRgba8(Color::FromHex(kSky)));
    EXPECT_EQ(At(frame, {6.5f, 0}), ToRgba8(Color::FromHex(kSky)));
}

TEST_F(RenderTest, TextAnchorsPlaceTheBlock) {
    MakeCamera();
    GameObject* go = GameObject::Create("label");
    auto* tr = go->AddComponent<TextRenderer>();
    tr->setText("Level 12");
    tr->setFontSize(1);
    Rgba8 sky = ToRgba8(Color::FromHex(kSky));
    struct Case {
        TextAnchor anchor;
        glm::vec2 inkLow, inkHigh;      // where the text must be
        glm::vec2 emptyLow, emptyHigh;  // where it must not
    };
    // The anchor names the part of the text block that sits on the object's position, here the
    // origin. With middle_left the ink is to the right of x = 0 and everything left of -0.1 stays
    // empty. The gap of 0.1 allows two pixels for soft glyph edges.
    const Case cases[] = {
        {TextAnchor::middle_left, {0, -0.4f}, {3, 0.4f}, {-4, -1}, {-0.1f, 1}},
        {TextAnchor::middle_right, {-3, -0.4f}, {0, 0.4f}, {0.1f, -1}, {4, 1}},
        {TextAnchor::upper_center, {-1, -1}, {1, 0}, {-4, 0.1f}, {4, 2}},
        {TextAnchor::lower_center, {-1, 0}, {1, 1}, {-4, -2}, {4, -0.1f}},
    };
    for (const Case& c : cases) {
        tr->setAnchor(c.anchor);
        Image frame = Frame();
        EXPECT_GT(CountNot(frame, sky, c.inkLow, c.inkHigh), 40) << static_cast<int>(c.anchor);
        EXPECT_EQ(CountNot(frame, sky, c.emptyLow, c.emptyHigh), 0) << static_cast<int>(c.anchor);
    }
}

TEST_F(RenderTest, TextMeasuresWrapsAndBreaksLines) {
    RenderContext& context = render->context();
    context.BeginScreen();
    TextStyle style;
    style.fontSize = 28;
    glm::vec2 word = context.MeasureText("Coins", style);
    glm::vec2 two = context.MeasureText("Coins Coins", style);
    EXPECT_GT(word.x, 40);
    // More than double, because the space between the words has a width too.
    EXPECT_GT(two.x, 2 * word.x);
    EXPECT_NEAR(word.y, two.y, 0.01f);
    glm::vec2 broken = context.MeasureText("Coins\nCoins", style);
    // A broken text is as wide as its widest line, here a single word, and as high as its lines
    // together.
    EXPECT_NEAR(broken.x, word.x, 0.01f);
    EXPECT_GT(broken.y, 1.9f * word.y);
    // Two words with their space need more than 2 word widths and do not fit into 1.5, so each
    // word gets its own line. That makes three lines, hence the height above 2.5 times one.
    style.wrapWidth = word.x * 1.5f;
    glm::vec2 wrapped = context.MeasureText("Coins Coins Coins", style);
    EXPECT_LE(wrapped.x, style.wrapWidth);
    EXPECT_GT(wrapped.y, 2.5f * word.y);
    style.bold = true;
    EXPECT_GT(context.MeasureText("Coins", style).x, word.x);
    EXPECT_EQ(context.MeasureText("", style), glm::vec2(0, 0));
}

TEST_F(RenderTest, LocalSpaceLinesFollowTheirObject) {
    MakeCamera();
    GameObject* go = GameObject::Create("rope");
    go->transform()->setPosition({0, 2, 0});
    auto* lr = go->AddComponent<LineRenderer>();
    lr->setPoints({{-3, 0, 0}, {3, 0, 0}});
    lr->setWidth(0.5f);
    lr->setColor(Color::FromHex(kGreen));
    // By default the points are world positions, so the line runs through y = 0 although its
    // object stands at y = 2.
    EXPECT_EQ(At(Frame(), {0, 0}), ToRgba8(Color::FromHex(kGreen))) << "world space";
    // Now the same points count from the object and the line moves up to y = 2. At 0.5 wide it no
    // longer touches y = 0.
    lr->setUseWorldSpace(false);
    Image frame = Frame();
    EXPECT_EQ(At(frame, {0, 2}), ToRgba8(Color::FromHex(kGreen)));
    EXPECT_EQ(At(frame, {0, 0}), ToRgba8(Color::FromHex(kSky)));
}

// A backdrop quad whose colour changes only upwards, taller and wider than the view: each
// row shows the colour of its height, from the bottom colour to the top one, edge to edge.
TEST_F(RenderTest, GradientQuadsPastTheScreenShadeByHeight) {
    MakeCamera();  // y from -4.5 to 4.5
    GameObject* go = GameObject::Create("sky");
    auto* filter = go->AddComponent<MeshFilter>();
    filter->mesh().vertices = {{-20, -9, 0}, {20, -9, 0}, {20, 9, 0}, {-20, 9, 0}};
    filter->mesh().triangles = {0, 1, 2, 0, 2, 3};
    const Color bottom = Color::FromHex(kRed), top = Color::FromHex(kBlue);
    // One colour per vertex, in the order of the vertices: the first two are the lower corners,
    // the last two the upper ones.
    filter->mesh().colors = {bottom, bottom, top, top};
    go->AddComponent<MeshRenderer>();
    Image frame = Frame();
    for (float y : {-4.4f, -2.0f, 0.0f, 3.0f, 4.4f}) {
        // The share of the top colour is the height within the quad, which runs from -9 to 9. At y
        // = 0 that is 9 / 18 = 0.5, at y = -4.4 it is 4.6 / 18, about 0.26. Shading over the
        // visible part alone would instead show nearly the pure bottom colour there.
        const Rgba8 expected = ToRgba8(Color::Lerp(bottom, top, (y + 9) / 18));
        for (float x : {-7.9f, 0.0f, 7.9f})
            EXPECT_TRUE(Near(At(frame, {x, y}), expected, 4))
                << "at (" << x << ", " << y << "): " << ::testing::PrintToString(At(frame, {x, y}))
                << ", expected " << ::testing::PrintToString(expected);
    }
}

TEST_F(RenderTest, EditedMeshesDrawTheirNewShapeAndBrokenOnesWarnOnce) {
    MakeCamera();
    GameObject* go = GameObject::Create("water");
    auto* filter = go->AddComponent<MeshFilter>();
    // The mesh is edited in place through the filter throughout this test. No setMesh call
    // announces a change, so the renderer has to notice it by itself.
    filter->mesh().vertices = {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}};
    filter->mesh().triangles = {0, 1, 2, 0, 2, 3};
    filter->mesh().colors.assign(4, Color::FromHex(kBlue));
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(At(Frame(), {1.5f, 0.5f}), ToRgba8(Color::FromHex(kBlue)));
    // Tinted by the material colour: blue times a half-grey.
    renderer->setColor({0.5f, 0.5f, 0.5f, 1});
    Rgba8 tinted = At(Frame(), {1.5f, 0.5f});
    Rgba8 blue = ToRgba8(Color::FromHex(kBlue));
    // Each channel is halved: 76, 139, 245 become about 38, 69, 122. The default tolerance of 3
    // absorbs the rounding.
    EXPECT_TRUE(Near(tinted, {uint8_t(blue.r / 2), uint8_t(blue.g / 2), uint8_t(blue.b / 2), 255}))
        << ::testing::PrintToString(tinted);
    // Pulls the upper right corner from (2, 1) to (6, 3). The point (4, 1.8) was outside the old
    // quad and lies inside the triangle 0, 1, 2 of the new one.
    filter->mesh().vertices[2] = {6, 3, 0};
    EXPECT_NE(At(Frame(), {4, 1.8f}), ToRgba8(Color::FromHex(kSky))) << "moved vertex";

    LogCapture log;
    // Index 7 points past the four vertices. The two sound triangles still cover the probe at
    // (1.5, 0.5), so seeing sky there means that the whole mesh is skipped, not just the bad
    // triangle.
    filter->mesh().triangles.insert(filter->mesh().triangles.end(), {0, 1, 7});
    Step(3);
    EXPECT_EQ(At(*render->LastFrame(), {1.5f, 0.5f}), ToRgba8(Color::FromHex(kSky)));
    int warnings = 0;
    // Counts only warnings that name this object. Three frames met the broken mesh, yet one line
    // is expected, so the log does not fill up frame by frame.
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::warning && line.text.find("'water'") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, LastFrameOfAnUndrawnRunIsDrawnOnRequest) {
    MakeCamera();
    AddSquare("square", {0, 0}, kRed, 0);
    render->setDrawing(false);
    Step(5);
    // Steps advance the game without counting as drawn frames; the request for a picture below is
    // what raises the count to 1.
    EXPECT_EQ(render->framesDrawn(), 0);
    std::optional<Image> frame = render->LastFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(At(*frame, {0, 0}), ToRgba8(Color::FromHex(kRed)));
    EXPECT_EQ(render->framesDrawn(), 1);
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPng) {
    MakeCamera();
    AddSquare("square", {1, 1}, kRed, 0);
    Image frame = Frame();
    TempFolder folder;
    std::string file = (folder.path() / "shot.png").string();
    ASSERT_TRUE(frame.SavePng(file));
    std::optional<Image> read = Image::LoadPng(file);
    ASSERT_TRUE(read);
    // The size is asserted before any pixel is read, because At maps world points for a picture of
    // the screen's size. PNG is lossless, so the colours must match exactly.
    ASSERT_EQ(read->width(), kWidth);
    ASSERT_EQ(read->height(), kHeight);
    EXPECT_EQ(At(*read, {1, 1}), ToRgba8(Color::FromHex(kRed)));
    EXPECT_EQ(read->At(0, 0), ToRgba8(Color::FromHex(kSky)));
}

TEST_F(RenderTest, DemoSceneLoadsAndDrawsItsBackdropAndTitle) {
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("RenderDemo", &error)) << error;
    // The scene brings its own camera. Without one the conversion of the title's position below
    // would go through a null pointer.
    ASSERT_TRUE(Camera::main());
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(2, 2), ToRgba8(Color::FromHex(kSky)), 4));
    // The dark title sits on the light sky near the top.
    glm::vec3 title = Camera::main()->WorldToScreenPoint({0, 3.6f, 0});
    // Counts dark pixels along the single row through the title's height. Screen y counts from the
    // bottom and image rows from the top, hence the subtraction from kHeight - 1.
    int dark = 0;
    for (int x = 0; x < kWidth; ++x) {
        Rgba8 p = frame.At(x, kHeight - 1 - static_cast<int>(title.y));
        if (p.r < 80 && p.g < 80 && p.b < 80) ++dark;
    }
    EXPECT_GT(dark, 20);
}

}  // namespace

// A sprite stretched over a non-whole number of its texels must still show its outermost
// texels on all four sides: the right column and bottom row once went missing, cutting
// round buttons flat on two sides.
TEST_F(RenderTest, StretchedSpritesKeepTheirOutermostTexelsOnEverySide) {
    MakeCamera();
    // Red inside a one-texel blue frame.
    Image image(8, 8, ToRgba8(Color::FromHex(kBlue)));
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) image.At(x, y) = ToRgba8(Color::FromHex(kRed));
    GameObject* go = GameObject::Create("framed");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(Sprite::FromImage(image, 2));  // 4 x 4 units
    struct Case {
        const char* name;
        glm::vec2 position;
        float scale;
    };
    // A texel is half a unit, so 10 pixels at scale 1, but 11.3 at 1.13 and 7.1 at 0.71. The last
    // two cases therefore stretch by a broken factor.
    const Case cases[] = {
        {"whole texels", {0, 0}, 1},
        {"off the pixel grid", {0.37f, -0.21f}, 1.13f},
        {"shrunk", {-0.55f, 0.4f}, 0.71f},
    };
    const Rgba8 blue = ToRgba8(Color::FromHex(kBlue)), red = ToRgba8(Color::FromHex(kRed));
    for (const Case& c : cases) {
        go->transform()->setPosition({c.position, 0});
        go->transform()->setLocalScale({c.scale, c.scale, 1});
        const Image frame = Frame();
        // A quarter texel inside each edge; filtering may mix in a little of the red.
        const float half = 2 * c.scale, in = 0.125f * c.scale;
        const glm::vec2 p = c.position;
        // At scale 1 the right probe is at 2 - 0.125 = 1.875 units from the centre, within the
        // blue column that starts at 1.5. If that column were lost, red or sky would show there.
        const std::pair<const char*, glm::vec2> edges[] = {{"left", {-half + in, 0}},
                                                           {"right", {half - in, 0}},
                                                           {"top", {0, half - in}},
                                                           {"bottom", {0, -half + in}}};
        for (const auto& [side, offset] : edges)
            EXPECT_TRUE(Near(At(frame, p + offset), blue, 40))
                << c.name << ", " << side << ": " << testing::PrintToString(At(frame, p + offset));
        EXPECT_TRUE(Near(At(frame, p), red)) << c.name << ": middle";
    }
}

// The picture of a 1280 x 720 window, where a backdrop's texture is stretched by a factor
// that is not a whole number.
class WideRenderTest : public RenderFixture {
protected:
    // Calls EngineTest::SetUp directly, since RenderFixture::SetUp would add a render system with
    // the small display. The inherited TearDown still removes the system added here. kWidth and
    // kHeight do not describe this picture, so tests take the size from the image.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRenderComponents();
        std::string error;
        std::unique_ptr<Display> display = Display::OpenHeadless(1280, 720, &error);
        ASSERT_TRUE(display) << error;
        // The engine takes over the render system and with it the display; `render` is only a
        // borrowed pointer to it.
        Engine::instance().AddSystem(std::make_unique<RenderSystem>(std::move(display)));
        render = Engine::instance().GetSystem<RenderSystem>();
    }
};

// A drawn backdrop stretched over the whole picture covers every pixel evenly: no seam
// where the stretch rounds, no faint last column.
TEST_F(WideRenderTest, AFullScreenVectorPanelHasNoSeam) {
    MakeCamera();
    // The fill is white so that the tint set below appears as exactly that colour.
    std::optional<VectorSprite> drawing = VectorSprite::Parse(
        R"({"size": [1, 1], "pixelsPerUnit": 16,
            "shapes": [{"type": "roundedBox", "size": [1, 1], "fill": "#FFFFFF"}]})",
        "panel");
    ASSERT_TRUE(drawing);
    GameObject* go = GameObject::Create("panel");
    go->transform()->setLocalScale({16.0f, 9.0f, 1.0f});  // the whole 16 x 9 view
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(Sprite::FromVector(std::move(*drawing), "panel"));
    r->setColor(Color::FromHex(kInk));
    const Image frame = Frame();
    const Rgba8 ink = ToRgba8(Color::FromHex(kInk));
    // Visits every pixel instead of probing a few, because a seam may be a single column wide. A
    // pixel only partly covered mixes dark ink with the light sky and falls outside the tolerance
    // of 2.
    int off = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) off += !Near(frame.At(x, y), ink, 2);
    EXPECT_EQ(off, 0) << "pixels not covered by the panel";
}
