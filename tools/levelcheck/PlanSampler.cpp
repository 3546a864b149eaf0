#include "PlanSampler.h"

#include <algorithm>

namespace {

// Long enough for a good attempt (3 to 10 s), and for a run also a slow run-up and the run
// zone's slow motion (a tenth of the speed while the feet cross it).
constexpr int kJumpLevelFrames = 600;
constexpr int kRunLevelFrames = 1200;
// One swing of a start button's charge is 2π / 10 s, about 38 frames: holds up to a full
// swing reach every charge and arrow angle twice.
constexpr int kLongestHold = 36;

}  // namespace

PlanSampler::PlanSampler(Start start, std::uint32_t seed) : start_(start), random_(seed) {}

int PlanSampler::Uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool PlanSampler::Chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

void PlanSampler::AddPress(Plan& plan, const char* element, int down, int hold) {
    plan.presses.push_back({element, down, down + hold});
}

Plan PlanSampler::Next() {
    Plan plan;
    const int start = Uniform(25, 40);
    const int released = start + Uniform(2, kLongestHold);
    // When the figure leaves the ground: at once for a standing jump, after the run-up and
    // the run zone's slow motion for a run.
    int airborne = released + 10;
    if (start_ == Start::jump) {
        plan.frames = kJumpLevelFrames;
        AddPress(plan, "JumpStartButton", start, released - start);
    } else {
        plan.frames = kRunLevelFrames;
        AddPress(plan, "RunStartButton", start, released - start);
        int aimEnd = released + Uniform(50, 300);
        if (Chance(0.7)) {
            const int hold = Uniform(3, 90);
            AddPress(plan, Chance(0.6) ? "TiltLeft" : "TiltRight", aimEnd, hold);
            aimEnd += hold;
        }
        airborne = aimEnd;
        if (Chance(0.7)) {
            const int jump = aimEnd + Uniform(0, 90);
            AddPress(plan, "JumpButton", jump, 2);
            airborne = jump;
        }
    }
    if (Chance(0.4))
        AddPress(plan, Chance(0.5) ? "RotateLeft" : "RotateRight", airborne + Uniform(5, 80),
                 Uniform(4, 40));
    if (Chance(0.6)) AddPress(plan, "UngrabButton", airborne + Uniform(20, 240), 2);
    for (const Plan::Press& press : plan.presses)
        plan.frames = std::max(plan.frames, press.up + 60);
    return plan;
}
