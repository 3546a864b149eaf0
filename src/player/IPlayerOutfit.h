#pragma once

// The worn outfit: applying it sets the figure's outfit protections.
class IPlayerOutfit {
public:
    virtual ~IPlayerOutfit() = default;
    virtual void Initialize() = 0;
};
