/*
 * Builds a speed strip in code, with a trigger zone and a row of arrow sprites, and checks its two
 * halves: the light running along the arrows and the push on bodies inside the zone. The arrow
 * tests step in frames of 1/64 s and read the sprite colours back; the push test steps the physics
 * and reads velocities.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/SpeedUp.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// A power of two has an exact binary value, so adding up many frames brings in no rounding error.
constexpr double kFrame = 1.0 / 64.0;
const Color kIdle = Color::FromHex(0x5E81AC);
const Color kLit = Color::FromHex(0xF2C14E);

class SpeedUpTest : public LevelTest {
protected:
    SpeedUp* Strip(int arrowsCount, int arrowSprites) {
        GameObject* go = GameObject::Create("Strip");
        // Kept inactive until the fields and arrows are filled in, so that the strip does not
        // start on a half-built setup.
        go->SetActive(false);
        GameObject* zone = Box("Zone", {0, 0}, {1, 1}, 0, Layer::Default, true);
        zone->transform()->SetParent(go->transform());
        zone->transform()->setLocalScale({4, 1, 1});
        auto* strip = go->AddComponent<SpeedUp>();
        strip->zoneCollider = zone->GetComponent<BoxCollider>();
        strip->force = 10.0f;
        strip->forceMask = LayerMask::Of({Layer::PlayerLimb});
        strip->arrowsCount = arrowsCount;
        strip->arrowColor1 = kIdle;
        strip->arrowColor2 = kLit;
        for (int i = 0; i < arrowSprites; ++i) {
            GameObject* arrow = GameObject::Create("Arrow" + std::to_string(i));
            arrow->transform()->SetParent(go->transform());
            auto* sprite = arrow->AddComponent<SpriteRenderer>();
            sprite->setColor(kIdle);
            strip->arrows.emplace_back(sprite);
        }
        go->SetActive(true);
        return strip;
    }
    // Gives the index of the one lit arrow, -1 when none is lit and -2 when two or more are, so a
    // sweep that leaves an arrow on fails the comparison.
    static int LitArrow(const SpeedUp* strip) {
        int lit = -1;
        for (std::size_t i = 0; i < strip->arrows.size(); ++i)
            if (strip->arrows[i]->color() == kLit) lit = lit == -1 ? static_cast<int>(i) : -2;
        return lit;
    }
};

TEST_F(SpeedUpTest, TheLitArrowSweepsTheRowThenPauses) {
    SpeedUp* strip = Strip(4, 4);
    // 0.2 s per arrow and 1 s of pause: the sweep repeats every 1.8 s.
    struct Sample {
        double at;
        int lit;
    };
    // Each time lies 0.1 s or more from a change of light: arrow 0 is lit from 0 to 0.2 s, and the
    // pause runs from 0.8 to 1.8 s.
    const Sample samples[] = {{0.1, 0},  {0.3, 1},  {0.5, 2}, {0.7, 3},
                              {0.9, -1}, {1.7, -1}, {1.9, 0}, {2.1, 1}};
    double now = 0.0;
    for (const Sample& s : samples) {
        // Rounds to whole frames, at most 1/128 s off per sample. Over eight samples that is at
        // most 0.0625 s, still inside the 0.1 s margin.
        Step(static_cast<int>((s.at - now) / kFrame + 0.5), kFrame);
        now = s.at;
        EXPECT_EQ(LitArrow(strip), s.lit) << "at " << s.at;
    }
}

TEST_F(SpeedUpTest, ArrowCountsBeyondTheSpritesAreCutToThem) {
    struct Case {
        int asked;
        int sprites;
        int animated;
        bool warns;
    };
    // Asking for more arrows than there are sprites warns; asking for zero or fewer just turns the
    // animation off.
    for (const Case& c :
         {Case{6, 3, 3, true}, Case{4, 0, 0, true}, Case{0, 3, 0, false}, Case{-2, 3, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.asked) + " of " + std::to_string(c.sprites));
        // Opened before the strip is built, so that a warning given while it starts is captured
        // too.
        LogCapture log;
        SpeedUp* strip = Strip(c.asked, c.sprites);
        Step(200, kFrame);  // a few sweeps
        EXPECT_EQ(strip->AnimatedArrowsCount(), c.animated);
        EXPECT_EQ(log.Contains("SpeedUp \"Strip\" asks for"), c.warns);
        if (c.animated == 0) {
            EXPECT_EQ(LitArrow(strip), -1) << "nothing lights up";
        }
        DestroyImmediate(strip->gameObject());
    }
}

TEST_F(SpeedUpTest, BodiesOfTheMaskInsideTheZoneArePushedAlongItsRightAxis) {
    Physics::setGravity(glm::vec3(0.0f));
    SpeedUp* strip = Strip(4, 4);
    // The zone is a child and turns with the strip: 4 wide becomes 4 tall, reaching from y = -2 to
    // 2. Limb and crate are both inside without touching, and the far limb at y = 8 is out.
    strip->transform()->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    GameObject* limb = Box("Limb", {0, 0.2f}, {0.2f, 0.2f}, 1, Layer::PlayerLimb);
    GameObject* crate = Box("Crate", {0, -0.2f}, {0.2f, 0.2f}, 1, Layer::Default);
    GameObject* outside = Box("FarLimb", {0, 8}, {0.2f, 0.2f}, 1, Layer::PlayerLimb);
    StepPhysics(10);
    const glm::vec3 v = limb->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_GT(v.y, 0.5f) << "up: the strip's right axis turned a quarter";
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

}  // namespace
