#include "PlanSampler.h"

#include <algorithm>
#include <string>

namespace {

// Long enough for a good attempt (3 to 10 s), and for a run also a slow run-up and the run
// zone's slow motion (a tenth of the speed while the feet cross it).
constexpr int kJumpLevelFrames = 600;
constexpr int kRunLevelFrames = 1200;
// One swing of a start button's charge is 2π / 10 s, about 38 frames: holds up to a full
// swing reach every charge and arrow angle twice.
constexpr int kLongestHold = 36;
// The gun's mode lasts six real seconds whatever the slow motion does to the game's clock;
// after it the figure flies on, lands and the hits it made have to finish their enemies.
constexpr int kWeaponModeFrames = 360;
constexpr int kAfterWeaponFrames = 300;
// The aim turns 7° a frame: a hold of 50 frames sweeps a full turn, more only goes round.
constexpr int kLongestAim = 50;

// A seed of its own for the second stream, so that the two streams are not the same numbers.
std::uint32_t ExtrasSeed(std::uint32_t seed) {
    std::seed_seq sequence{seed, 0x5eedu};
    std::uint32_t value = 0;
    sequence.generate(&value, &value + 1);
    return value;
}

}  // namespace

PlanSampler::PlanSampler(Start start, std::uint32_t seed) : PlanSampler(start, seed, Extras()) {}

PlanSampler::PlanSampler(Start start, std::uint32_t seed, Extras extras)
    : start_(start), extras_(extras), random_(seed), extrasRandom_(ExtrasSeed(seed)) {}

int PlanSampler::Uniform(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool PlanSampler::Chance(std::mt19937& random, double probability) {
    return std::bernoulli_distribution(probability)(random);
}

void PlanSampler::AddPress(Plan& plan, const char* element, int down, int hold) {
    plan.presses.push_back({element, down, down + hold});
}

Plan PlanSampler::Next() {
    std::mt19937& r = random_;
    Plan plan;
    const int start = Uniform(r, 25, 40);
    const int released = start + Uniform(r, 2, kLongestHold);
    // When the figure leaves the ground: at once for a standing jump, after the run-up and
    // the run zone's slow motion for a run.
    int airborne = released + 10;
    if (start_ == Start::jump) {
        plan.frames = kJumpLevelFrames;
        AddPress(plan, "JumpStartButton", start, released - start);
    } else {
        plan.frames = kRunLevelFrames;
        AddPress(plan, "RunStartButton", start, released - start);
        int aimEnd = released + Uniform(r, 50, 300);
        if (Chance(r, 0.7)) {
            const int hold = Uniform(r, 3, 90);
            AddPress(plan, Chance(r, 0.6) ? "TiltLeft" : "TiltRight", aimEnd, hold);
            aimEnd += hold;
        }
        airborne = aimEnd;
        if (Chance(r, 0.7)) {
            const int jump = aimEnd + Uniform(r, 0, 90);
            AddPress(plan, "JumpButton", jump, 2);
            airborne = jump;
        }
    }
    if (Chance(r, 0.4)) {
        // Drawn one by one: the order of a call's arguments is the compiler's choice, and the
        // published figures were measured with the hold drawn first, then the delay, then the side.
        const int hold = Uniform(r, 4, 40);
        const int down = airborne + Uniform(r, 5, 80);
        const bool left = Chance(r, 0.5);
        AddPress(plan, left ? "RotateLeft" : "RotateRight", down, hold);
    }
    if (Chance(r, 0.6)) AddPress(plan, "UngrabButton", airborne + Uniform(r, 20, 240), 2);
    AddExtras(plan, airborne);
    for (const Plan::Press& press : plan.presses)
        plan.frames = std::max(plan.frames, press.up + 60);
    return plan;
}

void PlanSampler::AddExtras(Plan& plan, int airborne) {
    std::mt19937& r = extrasRandom_;
    // Drawn for every plan, used or not, so that one level's plans do not depend on what
    // an earlier plan took from the stream.
    const bool stunt = Chance(r, 0.4);
    const int stuntSlot = Uniform(r, 0, 2);
    const int stuntAt = airborne + Uniform(r, 5, 90);
    const bool weapon = Chance(r, 0.6);
    const int weaponAt = airborne + Uniform(r, 3, 70);
    const int firstAim = weaponAt + Uniform(r, 5, 90);
    const int firstHold = Uniform(r, 3, kLongestAim);
    const bool firstRight = Chance(r, 0.6);
    const bool secondAim = Chance(r, 0.4);
    const int secondAt = firstAim + firstHold + Uniform(r, 10, 120);
    const int secondHold = Uniform(r, 3, kLongestAim);
    const bool putAway = Chance(r, 0.25);
    const int putAwayAt = weaponAt + Uniform(r, 120, kWeaponModeFrames - 20);

    if (stunt && extras_.stuntSlots > 0) {
        const std::string element = "Stunt" + std::to_string(stuntSlot % extras_.stuntSlots);
        plan.presses.push_back({element, stuntAt, stuntAt + 2});
    }
    if (!weapon || !extras_.weapon) return;
    AddPress(plan, "WeaponButton", weaponAt, 2);
    AddPress(plan, firstRight ? "AimRight" : "AimLeft", firstAim, firstHold);
    // The second hold mostly turns the aim back over what the first one swept past.
    if (secondAim && secondAt + secondHold < weaponAt + kWeaponModeFrames)
        AddPress(plan, firstRight ? "AimLeft" : "AimRight", secondAt, secondHold);
    int modeEnd = weaponAt + kWeaponModeFrames;
    if (putAway && putAwayAt > plan.presses.back().up) {
        AddPress(plan, "HolsterButton", putAwayAt, 2);
        modeEnd = putAwayAt;
    }
    plan.frames = std::max(plan.frames, modeEnd + kAfterWeaponFrames);
}
