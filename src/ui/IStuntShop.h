#pragma once

#include <string>
#include <vector>

// The stunt shop as the hub and the heads-up display see it: the shop fills the run's stunt
// buttons from its cells, and the hub opens and closes it.
class IStuntShop {
public:
    virtual ~IStuntShop() = default;
    // Rebuilds the shop and the run's stunt buttons from the saved choice.
    virtual void LoadData() = 0;
    virtual void Activate(bool activate) = 0;
    virtual void ActiveTut(bool check) = 0;
    virtual void FadeAlpha(bool inOrOut) = 0;
    // The technical stunt name in each cell, in slot order; "none" for an empty one.
    virtual std::vector<std::string> CellStunts() const = 0;
};
