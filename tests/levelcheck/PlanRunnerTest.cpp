#include <gtest/gtest.h>

#include "PlanRunner.h"

namespace {

Plan Jump(int hold) {
    Plan plan;
    plan.frames = 420;
    plan.presses = {{"JumpStartButton", 30, 30 + hold}};
    return plan;
}

}  // namespace

// The runner plays plans through the whole game in child processes: a clean jump over the
// first level's pit wins, a steep lob falls into it, and a press of a button that is not on
// screen yet is taken out of its plan instead of ending the run.
TEST(LevelcheckPlanRunner, PlaysPlansThroughTheGameAndDropsPressesOfHiddenButtons) {
    PlanRunner runner("Parkour_0", STICKFALL_TEST_ASSETS, 3);
    Plan hidden = Jump(9);
    hidden.presses.push_back({"UngrabButton", 5, 7});
    std::vector<Plan> plans = {Jump(9), Jump(19), hidden};
    const std::vector<PlanRunner::Outcome> outcomes = runner.Play(plans);
    ASSERT_EQ(outcomes.size(), 3u);

    EXPECT_TRUE(outcomes[0].won) << outcomes[0].result;
    EXPECT_EQ(outcomes[1].result, "lose");
    EXPECT_FALSE(outcomes[1].won);
    EXPECT_NE(outcomes[1].figure.find("Figure at ("), std::string::npos) << outcomes[1].figure;

    ASSERT_EQ(plans[2].presses.size(), 1u) << plans[2].Describe();
    EXPECT_EQ(plans[2].presses[0].element, "JumpStartButton");
    EXPECT_EQ(outcomes[2].result, outcomes[0].result);
    EXPECT_EQ(outcomes[2].figure, outcomes[0].figure) << "the same run as the plan without it";
    EXPECT_EQ(plans[0].presses.size(), 1u) << "plans that played as given stay as they are";
}
