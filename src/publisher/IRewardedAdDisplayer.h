#pragma once

#include <functional>
#include <string>

#include "publisher/RewardedResult.h"

// What the ad manager shows its rewarded advertisements with.
class IRewardedAdDisplayer {
public:
    virtual ~IRewardedAdDisplayer() = default;
    // Shows one for `placement`; `done` hears how it ended, on a later frame, or at once with
    // `error` when none is ready.
    virtual void ShowRewardedFor(const std::string& placement,
                                 std::function<void(RewardedResult)> done) = 0;
};
