#pragma once

// The player's figure, as the body sees it: a collision with any object under a player
// counts five times over, and the standing jump's take-off is reported to it.
class IStickmanPlayer {
public:
    virtual ~IStickmanPlayer() = default;
    // The standing jump's animation reached its take-off frame.
    virtual void JumpCallback() = 0;
};
