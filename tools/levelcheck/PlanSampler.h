#pragma once

#include <cstdint>
#include <random>

#include "Plan.h"

// Draws plans a player could give a level: the start button held for a charge, then maybe
// the run zone's aim and jump, spins in the air and a let-go of a grab. The same seed gives
// the same plans in the same order, so a level's win fraction over a sample is repeatable.
class PlanSampler {
public:
    enum class Start { jump, run };

    PlanSampler(Start start, std::uint32_t seed);

    Plan Next();

private:
    int Uniform(int low, int high);  // both ends included
    bool Chance(double probability);
    void AddPress(Plan& plan, const char* element, int down, int hold);

    Start start_;
    std::mt19937 random_;
};
