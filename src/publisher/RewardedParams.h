/*
 * Pairs a placement with the callback that receives its result.
 */
#pragma once

#include <functional>
#include <string>

#include "publisher/RewardedResult.h"

struct RewardedParams {
    std::string placement;
    std::function<void(RewardedResult)> callback;
};
