#pragma once

#include "publisher/AdManagerState.h"
#include "publisher/IRewardedAdDisplayer.h"
#include "publisher/RewardedParams.h"

// The rewarded requests of the screens (the random-coins reward): forwarded to the displayer
// while the state allows it.
class AdManager {
public:
    static AdManager& instance();

    AdManagerState state = AdManagerState::notInitialized;
    IRewardedAdDisplayer* displayer = nullptr;

    // In any other state than active or restrictedByGDPR, or without a displayer, nothing
    // happens and the callback is never called.
    void ShowRewarded(RewardedParams params);
    bool MayShow() const;
};
