#pragma once

#include <string>

class Transform;

// An enemy figure of a killer level (or a live one in the menu backdrop).
class IEnemyFigure {
public:
    virtual ~IEnemyFigure() = default;

    // Set when the player's first jump starts gameplay; until then an enemy holds its gun
    // still. The menu sets it at once, so its enemies are live from the start.
    virtual bool playerJumped() const = 0;
    virtual void setPlayerJumped(bool jumped) = 0;
    // The ragdoll's limb of that name ("spine1" for the camera's death shot); null when the
    // figure has none.
    virtual Transform* PhysicsLimb(const std::string& name) const {
        (void)name;
        return nullptr;
    }
};
