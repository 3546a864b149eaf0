#pragma once

#include <functional>

// Rewarded advertisements, as the level controller's skip asks for them (implemented by the
// publisher bridge, which lives above this folder).
class IRewardedAdProvider {
public:
    virtual ~IRewardedAdProvider() = default;
    // Shows a rewarded advertisement. False when none can be shown: then neither callback is
    // ever called. Otherwise, on a later frame, `onDone` when the reward was earned or
    // `onFailed` when the advertisement was closed without it (either may be empty).
    virtual bool ShowRewarded(std::function<void()> onDone, std::function<void()> onFailed) = 0;
};
