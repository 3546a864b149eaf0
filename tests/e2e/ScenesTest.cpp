/*
 * Loads the game's scenes one after another inside the test process, steps some frames and then
 * inspects what came of it, either the captured log or the colours of live objects. The fixture
 * registers the component types before each test body, so this is done before the first scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class ScenesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAllComponentTypes();
    }
};

TEST_F(ScenesTest, EverySceneOfTheBuildListLoadsAndRuns) {
    const auto& scenes = SceneManager::buildList();
    // A fixed count, so that a scene dropped from the list by accident is noticed. Adding or
    // removing a scene means changing this number too.
    ASSERT_EQ(scenes.size(), 53u);
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        // Created anew for each scene and before the load, so errors logged while loading count as
        // well and are reported under the right scene name.
        LogCapture log;
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(name, &error)) << error;
        Step(30);
        for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
    }
}

// The killer levels are told apart by their colours as the parkour levels are: each has a sky
// and ground tint of its own, the ground of one level all in one tint.
TEST_F(ScenesTest, EachKillerLevelHasItsOwnSkyAndGroundTint) {
    using Rgb = std::array<long, 3>;
    // Colours are compared as whole 0 to 255 steps, which makes equality exact: a channel of 0.5
    // gives 127.5 and rounds to 128.
    auto rgb = [](Color c) {
        return Rgb{std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)};
    };
    const Rgb untinted = rgb(Color::FromHex(0xEEF1F5));
    std::vector<std::pair<Rgb, Rgb>> tints;
    for (int level = 0; level < 10; ++level) {
        const std::string name = "Killer_" + std::to_string(level);
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(name, &error)) << error;
        Step(1);
        ASSERT_NE(Camera::main(), nullptr);
        const Rgb sky = rgb(Camera::main()->backgroundColor());
        EXPECT_NE(sky, untinted) << "the sky keeps the camera's own colour";
        std::vector<Rgb> grounds;
        for (SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>())
            if (sprite->gameObject()->tag() == "Ground") grounds.push_back(rgb(sprite->color()));
        ASSERT_FALSE(grounds.empty());
        for (const Rgb& ground : grounds) EXPECT_EQ(ground, grounds.front());
        // Compares the level with all earlier ones, sky and ground separately; over ten levels
        // that covers all 45 pairs.
        for (const auto& [otherSky, otherGround] : tints) {
            EXPECT_NE(sky, otherSky);
            EXPECT_NE(grounds.front(), otherGround);
        }
        tints.emplace_back(sky, grounds.front());
    }
}

}  // namespace
