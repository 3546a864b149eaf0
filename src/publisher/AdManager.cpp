/*
 * Passes a rewarded request on to the displayer when the state and the displayer's presence allow
 * it, and otherwise just logs the refusal.
 */
#include "publisher/AdManager.h"

#include "platform/log/Log.h"

AdManager& AdManager::instance() {
    // Built on the first call and shared by every caller.
    static AdManager manager;
    return manager;
}

bool AdManager::MayShow() const {
    return displayer &&
           (state == AdManagerState::active || state == AdManagerState::restrictedByGDPR);
}

void AdManager::ShowRewarded(RewardedParams params) {
    if (!MayShow()) {
        Log::Info("AdManager: no rewarded advertisement for \"" + params.placement +
                  "\" (advertisements are off)");
        return;
    }
    displayer->ShowRewardedFor(params.placement, std::move(params.callback));
}
