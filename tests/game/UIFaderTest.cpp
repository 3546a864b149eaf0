#include <vector>

#include <gtest/gtest.h>

#include "game/GameRegistration.h"
#include "game/UIFader.h"
#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"
#include "support/EngineTest.h"

namespace {

// Frames of 1/64 s make the fade's steps exact in floating point: a 0.1 s fade grows t by
// 0.15625 a frame.
constexpr double kFrame = 1.0 / 64.0;

// A panel with two images under it and one that the fades leave alone.
class UIFaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        root = GameObject::Create("Panel");
        panel = root->AddComponent<UIImage>();
        label = Child("Label")->AddComponent<UIImage>();
        badge = Child("Badge")->AddComponent<UIImage>();
        fader = UIFader::instance();
        Step(1, kFrame);
    }

    GameObject* Child(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        return go;
    }

    FadeSettings Settings(float from, float to, float seconds, bool activateRoot) {
        FadeSettings s;
        s.fadeGroupRoot = root;
        s.startAlpha = from;
        s.endAlpha = to;
        s.fadeTime = seconds;
        s.fadeExceptions = {badge};
        s.activateRoot = activateRoot;
        return s;
    }

    GameObject* root = nullptr;
    UIImage* panel = nullptr;
    UIImage* label = nullptr;
    UIImage* badge = nullptr;
    UIFader* fader = nullptr;
};

TEST_F(UIFaderTest, AShortFadeEndsOnTheFrameAfterTReachesOne) {
    fader->Fade(Settings(1, 0, 0.1f, false));
    // The first step runs within the call, with the frame time of the frame it is in.
    EXPECT_FLOAT_EQ(panel->alpha(), 1 - 0.15625f);
    std::vector<float> alphas;
    std::vector<bool> active;
    for (int frame = 0; frame < 8; ++frame) {
        Step(1, kFrame);
        alphas.push_back(label->alpha());
        active.push_back(root->activeSelf());
    }
    // t: 0.3125, 0.46875, 0.625, 0.78125, 0.9375, then 1.09375 (alpha at the end value, the
    // root still shown), then the ending frame.
    const std::vector<float> expected{0.6875f, 0.53125f, 0.375f, 0.21875f, 0.0625f, 0, 0, 0};
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, true, true, true, false, false}));
    EXPECT_FLOAT_EQ(panel->alpha(), 0);
    EXPECT_FLOAT_EQ(badge->alpha(), 1) << "exceptions keep their alpha";
    EXPECT_EQ(fader->fadingCoroutines.size(), 1u);
}

TEST_F(UIFaderTest, GraphicsDestroyedDuringAFadeAreSkipped) {
    root->SetActive(false);
    fader->Fade(Settings(0, 1, 0.2f, true));
    EXPECT_TRUE(root->activeSelf()) << "the root shows as the fade starts";
    Step(2, kFrame);
    DestroyImmediate(label->gameObject());
    Step(20, kFrame);
    EXPECT_FLOAT_EQ(panel->alpha(), 1);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(UIFaderTest, StopFadeLeavesTheAlphaWhereItIsAndTheRootActive) {
    fader->Fade(Settings(1, 0, 0.5f, false));
    Step(10, kFrame);
    float stopped = panel->alpha();
    ASSERT_GT(stopped, 0.1f);
    ASSERT_LT(stopped, 0.9f);
    fader->StopFade();
    Step(60, kFrame);
    EXPECT_FLOAT_EQ(panel->alpha(), stopped);
    EXPECT_FLOAT_EQ(label->alpha(), stopped);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(UIFaderTest, AFaderThatCannotFadeStartsNothing) {
    fader->canFade = false;
    fader->Fade(Settings(1, 0, 0.1f, false));
    Step(30, kFrame);
    EXPECT_FLOAT_EQ(panel->alpha(), 1);
    EXPECT_TRUE(fader->fadingCoroutines.empty());
}

TEST_F(UIFaderTest, NativeFadesUseTheGraphicsCrossFadesAndEndInRealTime) {
    root->SetActive(false);
    fader->FadeNative(root, 0, 1, 0.25f, true, {badge});
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(panel->alpha(), 0);
    Step(8, kFrame);
    EXPECT_NEAR(panel->alpha(), 0.5f, 1e-5f);
    Step(8, kFrame);
    EXPECT_FLOAT_EQ(label->alpha(), 1);
    EXPECT_FLOAT_EQ(badge->alpha(), 1);

    // Hiding: at a time scale of 0 the game-time cross-fade stands still, but the root
    // still goes away after the duration in real seconds.
    Time::setTimeScale(0);
    fader->FadeNative(root, 1, 0, 0.25f, false);
    Step(4, kFrame);
    EXPECT_FLOAT_EQ(panel->alpha(), 1);
    EXPECT_TRUE(root->activeSelf());
    Step(13, kFrame);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(UIFaderTest, StopFadeCancelsThePendingEndingOfANativeFade) {
    fader->FadeNative(root, 1, 0, 0.25f, false);
    Step(4, kFrame);
    fader->StopFade();
    Step(60, kFrame);
    EXPECT_TRUE(root->activeSelf());
}

}  // namespace
