/*
 * Presses the jump and stunt buttons and checks what the player's figure does in response. The
 * fixture builds the controller, the ground and a hidden arrow before the figure, whose first
 * frame looks for that arrow. Holding the jump button builds up a charge, shows the arrow and
 * makes the figure gather; letting go sends one jump event and, after a crouch, the figure takes
 * off. The tests call the pointer handlers directly instead of going through the event system.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/GameControllerBase.h"
#include "game/GameEvents.h"
#include "platform/core/Transform.h"
#include "player/InGameStuntButton.h"
#include "player/InputManager.h"
#include "player/JumpDirectionArrow.h"
#include "player/JumpStartButton.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanFixture.h"

namespace {

// The controls driving the game's real figure, made the player's and standing on ground.
class ControlsFigureTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        GameEvents::UnregisterAllEvents();
        controller = GameObject::Create("Controller")->AddComponent<GameControllerBase>();
        Ground();
        // Made and hidden before the figure's first frame, which is when the figure finds it. It
        // lies far from the hips, so a later check on their distance shows that the button moved
        // it.
        arrow = GameObject::Create("Arrow")->AddComponent<JumpDirectionArrow>();
        arrow->transform()->setPosition({10, 10, 0});
        arrow->gameObject()->SetActive(false);
        figure = SpawnFigure({0.0f, 0.0f}, false);
        ASSERT_NE(figure.root, nullptr);
        player = figure.root->AddComponent<StickmanPlayer>();
        player->maxHealth = 100;
        // Runs that first frame.
        Step();
    }
    void TearDown() override {
        GameEvents::UnregisterAllEvents();
        StickmanTest::TearDown();
    }

    GameControllerBase* controller = nullptr;
    JumpDirectionArrow* arrow = nullptr;
    Figure figure;
    StickmanPlayer* player = nullptr;
};

TEST_F(ControlsFigureTest, JumpButtonTakesThePlayersArrowAndKeepsItOnTheHips) {
    JumpStartButton* button = GameObject::Create("JumpStart")->AddComponent<JumpStartButton>();
    button->Initialize();
    ASSERT_EQ(button->jumpDirectionArrow.get(), arrow) << "the one the figure found hidden";

    PointerEventData pointer;
    button->OnPointerDown(pointer);
    Step(6);  // a tenth of a second: sin(-pi/2 + 1) gives a charge of 0.23
    Transform* hips = player->AnimatedLimb("spine0");
    ASSERT_NE(hips, nullptr);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_LT(glm::length(arrow->transform()->position() - hips->position()), 0.05f);

    std::vector<JumpEventParams> jumps;
    // The callback refers to the local list, so the event is cleared right after the release,
    // before the list goes out of scope.
    InputManager::instance()->OnJumpInputEvent.Subscribe(
        Callback<JumpEventParams>::From([&](JumpEventParams p) { jumps.push_back(p); }));
    button->OnPointerUp(pointer);
    InputManager::instance()->OnJumpInputEvent.Clear();
    ASSERT_EQ(jumps.size(), 1u);
    // The charge is (1 + sin(-pi/2 + 1)) / 2 = (1 - 0.5403) / 2 = 0.2298.
    EXPECT_NEAR(jumps[0].jumpForce, 0.2298f, 1e-3f);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

// Held, the figure gathers; let go, it sinks into a squat a player sees before it springs,
// and the take-off still comes.
TEST_F(ControlsFigureTest, EveryStandingLeapHasAVisibleCrouchBeforeTheTakeOff) {
    JumpStartButton* button = GameObject::Create("JumpStart")->AddComponent<JumpStartButton>();
    button->Initialize();
    Transform* hips = player->AnimatedLimb("spine0");
    ASSERT_NE(hips, nullptr);
    // Taken before the press, as the height that both the gathering and the crouch are measured
    // from.
    const float standing = hips->position().y;

    PointerEventData pointer;
    button->OnPointerDown(pointer);
    Step(18);
    EXPECT_LT(hips->position().y, standing - 0.05f) << "gathered while the button is held";
    button->OnPointerUp(pointer);
    float lowest = hips->position().y;
    int frames = 0;
    // The physics body becoming active marks the take-off.
    auto launched = [&] {
        Transform* body = player->PhysicsLimb("spine0");
        return body && body->gameObject()->activeInHierarchy();
    };
    // The limit of 60 frames makes a figure that stays on the ground fail the check below instead
    // of looping forever. The lowest hip height is kept on the way, since the crouch may be over
    // by the last frame.
    while (!launched() && frames < 60) {
        Step();
        ++frames;
        lowest = std::min(lowest, hips->position().y);
    }
    EXPECT_LT(frames, 60) << "the figure took off";
    EXPECT_GT(standing - lowest, 0.3f) << "a crouch of a sixth of the figure's height";
}

TEST_F(ControlsFigureTest, AnInitializeBeforeTheFigureFoundItsArrowIsMadeUpAtThePress) {
    // Takes away the arrow found during SetUp, to recreate the state before the figure's first
    // frame.
    player->jumpDirectionArrow = nullptr;  // the figure's first frame has not come yet
    JumpStartButton* button = GameObject::Create("JumpStart")->AddComponent<JumpStartButton>();
    button->Initialize();
    EXPECT_FALSE(button->jumpDirectionArrow);

    player->jumpDirectionArrow = arrow;
    PointerEventData pointer;
    // The button got no arrow from Initialize, so the press has to ask the player again.
    button->OnPointerDown(pointer);
    EXPECT_EQ(button->jumpDirectionArrow.get(), arrow);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
}

TEST_F(ControlsFigureTest, StuntButtonPlaysItsStuntInAnyGameState) {
    InGameStuntButton* button = GameObject::Create("Stunt")->AddComponent<InGameStuntButton>();
    PointerEventData pointer;
    // The stunts differ, so the name left by the first case cannot satisfy the second.
    const std::vector<std::pair<GameState, std::string>> cases = {
        {GameState::before_start, "stunt_flip_0"},
        {GameState::gameplay, "stunt_ninja_0"},
    };
    for (const auto& [state, stunt] : cases) {
        controller->SetGameState(state);
        button->SetStunt(stunt);
        button->OnPointerDown(pointer);
        button->OnPointerUp(pointer);
        // No frame has run since the press, so the stunt must start from the button's handlers
        // themselves.
        EXPECT_EQ(figure.animation->lastPlayedStuntAnimation, stunt);
    }
}

}  // namespace
