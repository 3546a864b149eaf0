#pragma once

#include <cstdint>

#include "game/GameAction.h"
#include "game/GameEvent.h"

// One registration on the game-event bus.
struct GameActionInvoker {
    GameActionInvoker(std::uint32_t actionUID, GameEvent triggerEvent, GameAction action,
                      bool allowMultiInvokation);

    // The action every record holds before its constructor sets the real one; calling it
    // writes an error line, so a record whose action was never set shows up in the log.
    static const GameAction& UndefinedAction();

    std::uint32_t actionUID = 0;
    GameAction action = UndefinedAction();
    GameEvent triggerEvent = GameEvent::on_initialization;
    // Whether a later record with the same identifier may be registered next to this one.
    bool allowMultiInvokation = false;
};
