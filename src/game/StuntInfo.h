#pragma once

#include <string>

enum class StuntPurchaseState { none = 0, purchased = 1 };

// One stunt of the shop's catalogue. `technicalStuntName` is also the name of the stunt's
// animation state and the suffix of its purchase key.
struct StuntInfo {
    std::string technicalStuntName;
    std::string userStuntName;
    std::string description;
    int price = 0;  // coins
    StuntPurchaseState purchaseState = StuntPurchaseState::none;
};
