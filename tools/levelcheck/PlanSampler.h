#pragma once

#include <cstdint>
#include <random>

#include "Plan.h"

// Draws plans a player could give a level: the start button held for a charge, then maybe
// the run zone's aim and jump, spins in the air and a let-go of a grab, and on levels that
// offer them the gun's mode with its aim, and stunts. The same seed gives the same plans in
// the same order, so a level's win fraction over a sample is repeatable.
class PlanSampler {
public:
    enum class Start { jump, run };

    // What a level offers besides its start, spins and grabs.
    struct Extras {
        bool weapon = false;  // the level controller lets the figure use the gun
        int stuntSlots = 0;   // in-game stunt buttons that hold a stunt ("Stunt0" and on)
    };

    PlanSampler(Start start, std::uint32_t seed);
    PlanSampler(Start start, std::uint32_t seed, Extras extras);

    Plan Next();

private:
    // Both ends included.
    static int Uniform(std::mt19937& random, int low, int high);
    static bool Chance(std::mt19937& random, double probability);
    static void AddPress(Plan& plan, const char* element, int down, int hold);
    // The gun and stunt presses come from a stream of their own, so a level without them
    // gets exactly the plans it always got, and one with them the same base plans.
    void AddExtras(Plan& plan, int airborne);

    Start start_;
    Extras extras_;
    std::mt19937 random_;
    std::mt19937 extrasRandom_;
};
