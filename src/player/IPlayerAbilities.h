#pragma once

#include <map>
#include <string>

// The abilities the player has bought, as the figure reads them when it starts moving.
class IPlayerAbilities {
public:
    virtual ~IPlayerAbilities() = default;
    // Ability name ("health", "jump_force", "protection", "rotation_speed") to its value;
    // a name left out counts as 1.
    virtual std::map<std::string, float> GetUsedValues() = 0;
};
