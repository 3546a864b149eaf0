#pragma once

#include <vector>

class StickmanSkeletonLimb;

// Anything that holds the fourteen limbs of a figure: either skeleton, or a skin holder.
class IStickmanSkeletonHolder {
public:
    virtual ~IStickmanSkeletonHolder() = default;
    // The holder's limbs in its own order; an entry is null where a limb no longer exists.
    virtual std::vector<StickmanSkeletonLimb*> GetSkeletonLimbs() = 0;
};
