/*
 * Checks a health bar that floats over a head: its width eases to a new value or jumps there, its
 * position follows the head, and its two sprites can be hidden. The fixture wires head, background
 * and bar together, and the tests step frames wherever easing or following has to happen.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "combat/WorldHealthbar.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class WorldHealthbarTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        head = GameObject::Create("Head")->transform();
        head->setPosition(glm::vec3(2.0f, 3.0f, 0.0f));
        GameObject* back = GameObject::Create("Back");
        GameObject* go = GameObject::Create("Bar");
        // Kept inactive until every reference is set, so that the component first runs with all of
        // them in place.
        go->SetActive(false);
        go->transform()->setLocalScale(glm::vec3(1.0f, 0.12f, 1.0f));
        bar = go->AddComponent<WorldHealthbar>();
        bar->followTarget = head;
        bar->healthbarBackground = back->transform();
        bar->followOffset = glm::vec3(0.0f, 0.75f, 0.0f);
        bar->aboveSpriteRenderer = go->AddComponent<SpriteRenderer>();
        bar->belowSpriteRenderer = back->AddComponent<SpriteRenderer>();
        go->SetActive(true);
    }
    float ShownWidth() const { return bar->transform()->localScale().x; }

    Transform* head = nullptr;
    WorldHealthbar* bar = nullptr;
};

TEST_F(WorldHealthbarTest, TheBarEasesToItsValueStopsCloseToItAndFollowsTheHead) {
    bar->SetValue(0.25f);
    Step(120);
    EXPECT_FALSE(bar->calculate) << "done easing";
    EXPECT_NEAR(bar->value, 0.25f, 0.01f);
    // Compared with the bar's own value, not 0.25, because easing may stop up to 0.01 short.
    EXPECT_NEAR(ShownWidth(), bar->value, 1e-6f);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().y, 0.12f);

    head->setPosition(glm::vec3(-4.0f, 1.0f, 0.0f));
    Step();
    // Centred over the head: the bar's drawing starts at its pivot, half its full length left.
    EXPECT_NEAR(bar->transform()->position().x, -4.0f - 0.5f, 1e-5f);
    // 0.06 is half the bar's height of 0.12, which gives y = 1.69.
    EXPECT_NEAR(bar->transform()->position().y, 1.0f + 0.75f - 0.06f, 1e-5f);
    EXPECT_EQ(bar->healthbarBackground->position(), bar->transform()->position());
}

TEST_F(WorldHealthbarTest, AHardValueShowsAtOnceAndValuesAreClamped) {
    // No frame is stepped after this call, so the width must change within it.
    bar->SetValueHard(-3.0f);
    EXPECT_FLOAT_EQ(bar->value, 0.0f);
    EXPECT_FLOAT_EQ(ShownWidth(), 0.0f);
    bar->SetValue(7.0f);
    EXPECT_FLOAT_EQ(bar->targetValue, 1.0f);
    bar->ShowHealthbar(false);
    EXPECT_FALSE(bar->aboveSpriteRenderer->enabled());
    EXPECT_FALSE(bar->belowSpriteRenderer->enabled());
}

}  // namespace
