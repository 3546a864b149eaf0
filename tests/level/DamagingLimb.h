#pragma once

#include <vector>

#include "stickman/StickmanPhysicsLimb.h"

// A limb that keeps every damage record handed to it instead of passing it to a figure.
class DamagingLimb : public StickmanPhysicsLimb {
public:
    void GetOtherDamage(const OtherDamageArgs& args) override { received.push_back(args); }
    std::vector<OtherDamageArgs> received;
};
