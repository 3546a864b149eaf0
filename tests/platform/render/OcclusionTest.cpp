#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

// Pictures hidden behind opaque sprites are drawn only where they show: what shows must be
// the same picture as drawing everything.
namespace {

constexpr unsigned kRed = 0xD64545, kBlue = 0x4C8BF5, kGreen = 0x3BB273;

class OcclusionTest : public RenderFixture {
protected:
    // 4 x 4 units, red on the left half and blue on the right, drawn first.
    SpriteRenderer* AddHalves() {
        Image image(8, 8, ToRgba8(Color::FromHex(kRed)));
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 8; ++x) image.At(x, y) = ToRgba8(Color::FromHex(kBlue));
        return Add("halves", Sprite::FromImage(image, 2), {0, 0}, Color::White(), 0);
    }
    SpriteRenderer* Add(const char* name, std::shared_ptr<Sprite> sprite, glm::vec2 at, Color color,
                        int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition({at, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->setSprite(std::move(sprite));
        r->setColor(color);
        r->setSortingOrder(order);
        return r;
    }
    // A green square a unit wide at the middle of the halves, drawn over them.
    SpriteRenderer* AddCover(Color color = Color::FromHex(kGreen), int order = 1) {
        return Add("cover", Square(1), {0, 0}, color, order);
    }
};

// The halves less a square in their middle: the four parts round it each show their own
// part of the picture, mirrored too.
TEST_F(OcclusionTest, PartsRoundAHiddenMiddleShowTheirOwnPartOfThePicture) {
    MakeCamera();
    SpriteRenderer* halves = AddHalves();
    AddCover();
    const Rgba8 red = ToRgba8(Color::FromHex(kRed)), blue = ToRgba8(Color::FromHex(kBlue));
    const Rgba8 green = ToRgba8(Color::FromHex(kGreen));
    struct Case {
        glm::vec2 probe;
        Rgba8 plain, flipped;
    } cases[] = {
        {{-1.5f, 0}, red, blue},   // left of the cover
        {{1.5f, 0}, blue, red},    // right of it
        {{-1, 1.5f}, red, blue},   // the band above
        {{1, 1.5f}, blue, red},    //
        {{-1, -1.5f}, red, blue},  // the band below
        {{1, -1.5f}, blue, red},   //
        {{-0.25f, 0.25f}, green, green}, {{0.25f, -0.25f}, green, green},
    };
    for (bool flip : {false, true}) {
        halves->setFlipX(flip);
        Image frame = Frame();
        EXPECT_GT(render->context().occludersNoted(), 0) << "the cover hides something";
        for (const Case& c : cases)
            EXPECT_EQ(At(frame, c.probe), flip ? c.flipped : c.plain)
                << "probe (" << c.probe.x << ", " << c.probe.y << ")" << (flip ? " flipped" : "");
    }
}

// Only what is opaque and drawn later hides anything.
TEST_F(OcclusionTest, TranslucentRoundOrEarlierCoversHideNothing) {
    MakeCamera();
    AddHalves();
    struct Case {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        Color color;
        int order;
        bool halvesShowThrough;
    } cases[] = {
        {"a translucent tint", Square(1), Color(0.2f, 0.7f, 0.4f, 0.5f), 1, true},
        {"a disc with see-through corners", Sprites::Get("circle"), Color::FromHex(kGreen), 1,
         true},
        {"an opaque square under the halves", Square(1), Color::FromHex(kGreen), -1, true},
        {"an opaque square over them", Square(1), Color::FromHex(kGreen), 1, false},
    };
    const Rgba8 red = ToRgba8(Color::FromHex(kRed));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.sprite);
        SpriteRenderer* cover = Add("cover", c.sprite, {0, 0}, c.color, c.order);
        Image frame = Frame();
        // The disc's corner, or the tinted square's middle, blended with the red under it.
        const glm::vec2 probe =
            c.sprite == cases[1].sprite ? glm::vec2(-0.45f, 0.45f) : glm::vec2(-0.25f, 0);
        const Rgba8 seen = At(frame, probe);
        if (c.halvesShowThrough)
            EXPECT_GT(seen.r, 100) << "red under it shows";
        else
            EXPECT_EQ(seen, ToRgba8(Color::FromHex(kGreen)));
        EXPECT_EQ(At(frame, {-1.5f, 0}), red);
        DestroyImmediate(cover->gameObject());
    }
}

// A solid sprite is filled instead of copied: the same colour as the copy, tint and all.
TEST_F(OcclusionTest, SolidSpritesFillWithTheTintedColourOfTheirCopy) {
    MakeCamera();
    Image image(8, 8, {200, 120, 40, 255});
    const Color tint(0.5f, 0.8f, 1.0f, 1.0f);
    Add("solid", Sprite::FromImage(image, 2), {0, 0}, tint, 0);
    image.At(7, 7) = {0, 0, 0, 255};  // one odd texel: copied, not filled
    Add("copied", Sprite::FromImage(image, 2), {5, 0}, tint, 0);
    Image frame = Frame();
    EXPECT_EQ(At(frame, {0, 0}), At(frame, {5, 0}));
    EXPECT_TRUE(Near(At(frame, {0, 0}), Rgba8{100, 96, 40, 255}, 1)) << "200 x 0.5, 120 x 0.8";
}

}  // namespace
