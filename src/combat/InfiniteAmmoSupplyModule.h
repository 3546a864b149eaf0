#pragma once

#include <limits>

#include "combat/IAmmoSupplyModule.h"

// Never runs dry: every gun of the game uses it unless told otherwise.
class InfiniteAmmoSupplyModule : public IAmmoSupplyModule {
public:
    bool HasAmmo() const override { return true; }
    int GetCurrentAmmoCount() const override { return std::numeric_limits<int>::max(); }
    int GetMaxAmmoCount() const override { return std::numeric_limits<int>::max(); }
};
