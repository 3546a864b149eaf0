/*
 * Checks how CrossFadeAlpha moves an image's alpha over frames of 0.1 seconds, in game time or
 * real time, and what replaces or ends a running fade.
 */
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "platform/ui/UIFixture.h"

namespace {

class CrossFadeTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        image =
            AddImage(MakeElement("Panel", MakeCanvas()->gameObject(), {0, 0}, {10, 10}), 0xFFFFFF);
        Step(1, 0.1);
    }
    UIImage* image = nullptr;
};

TEST_F(CrossFadeTest, FadesInGameTimeOrRealTime) {
    // Five frames cover half of the one-second fade: 1 - 0.5 = 0.5.
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    Step(5, 0.1);
    EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
    Time::setTimeScale(0);
    Step(5, 0.1);
    EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f) << "game time stands still at a time scale of 0";
    image->CrossFadeAlpha(1.0f, 0.5f, true);
    // 0.2 of 0.5 seconds is 40% of the way from 0.5 to 1: 0.5 + 0.4 * 0.5 = 0.7.
    Step(2, 0.1);
    EXPECT_NEAR(image->alpha(), 0.7f, 1e-4f) << "a real-time fade goes on, from where it was";
    Step(10, 0.1);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    // The time scale is global, so it is put back for later tests.
    Time::setTimeScale(1);
}

TEST_F(CrossFadeTest, ANewFadeReplacesTheRunningOne) {
    image->CrossFadeAlpha(0.0f, 1.0f, false);
    Step(2, 0.1);
    image->CrossFadeAlpha(1.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f) << "no duration: at once";
    // Were the first fade still running, these frames would pull the alpha down again.
    Step(10, 0.1);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f) << "the first fade is over";
}

TEST_F(CrossFadeTest, DeactivationLandsTheFadeWhereItWasGoing) {
    image->CrossFadeAlpha(0.2f, 1.0f, false);
    Step(3, 0.1);
    image->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(image->alpha(), 0.2f);
    image->CrossFadeAlpha(0.6f, 1.0f, false);
    EXPECT_FLOAT_EQ(image->alpha(), 0.6f) << "an inactive graphic takes the alpha at once";
}

}  // namespace
