/*
 * Runs a scrolling texture and a turntable through simulated frames and compares the outcome with
 * values worked out by hand. The pointer reaches the turntable through queued input events, each
 * followed by a frame so that it is handled before the next one is queued.
 */
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/BasicRotation.h"
#include "level/MoveTexture.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRenderer.h"

namespace {

class SceneryTest : public LevelTest {
protected:
    static void Pointer(InputEvent::Kind kind, glm::vec2 at, int button) {
        InputEvent e{kind};
        e.position = at;
        e.button = button;
        Input::Queue(e);
    }
};

TEST_F(SceneryTest, ScrollingTextureRunsAtItsSpeedOfGameTime) {
    GameObject* water = GameObject::Create("Water");
    auto* renderer = water->AddComponent<MeshRenderer>();
    auto* scroll = water->AddComponent<MoveTexture>();
    scroll->speed = 0.25f;
    // Sixty frames of 1/60 s make one second, so a speed of 0.25 gives an offset of 0.25.
    Step(60);
    EXPECT_NEAR(scroll->offset, 0.25f, 1e-4f);
    EXPECT_NEAR(renderer->textureOffset().x, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(renderer->textureOffset().y, 0.0f);
    Time::setTimeScale(0.5f);
    // At half time scale this second adds only 0.25 × 0.5 = 0.125 to the 0.25 already reached.
    Step(60);
    EXPECT_NEAR(renderer->textureOffset().x, 0.375f, 1e-4f) << "slow motion slows it";
    Time::setTimeScale(1.0f);
}

TEST_F(SceneryTest, TurntableTurnsOnlyWhileTheSecondaryButtonDrags) {
    auto* table = GameObject::Create("Table")->AddComponent<BasicRotation>();
    table->speed = 5.0f;
    // Dragging with the primary button does nothing.
    Pointer(InputEvent::Kind::pointer_down, {100, 100}, 0);
    Step(1);
    Pointer(InputEvent::Kind::pointer_move, {140, 100}, 0);
    Step(1);
    Pointer(InputEvent::Kind::pointer_up, {140, 100}, 0);
    Step(1);
    EXPECT_EQ(table->transform()->localRotation(), glm::quat(1, 0, 0, 0));

    // Brings the pointer back to x = 100 with the drag over, so that the next drag is again 40
    // pixels long.
    Pointer(InputEvent::Kind::pointer_move, {100, 100}, 0);
    Step(1);
    Pointer(InputEvent::Kind::pointer_down, {100, 100}, 1);
    Step(1);
    Pointer(InputEvent::Kind::pointer_move, {140, 100}, 1);
    Step(1);
    // 40 pixels make 4 units of "Mouse X", at 5 degrees each, about the object's own y axis.
    const glm::quat expected = Mathf::AngleAxis(20.0f, {0, 1, 0});
    // q and -q are the same rotation, hence the absolute value of the dot product.
    EXPECT_NEAR(glm::abs(glm::dot(table->transform()->localRotation(), expected)), 1.0f, 1e-5f);
}

}  // namespace
