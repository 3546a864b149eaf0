#pragma once

// The outfit screen as the hub opens and closes it.
class IOutfitScreen {
public:
    virtual ~IOutfitScreen() = default;
    virtual void Activate(bool activate) = 0;
};
