#include "game/GameActionInvoker.h"

#include <utility>

#include "platform/log/Log.h"

GameActionInvoker::GameActionInvoker(std::uint32_t actionUID, GameEvent triggerEvent,
                                     GameAction action, bool allowMultiInvokation)
    : actionUID(actionUID), triggerEvent(triggerEvent), allowMultiInvokation(allowMultiInvokation) {
    this->action = std::move(action);
}

const GameAction& GameActionInvoker::UndefinedAction() {
    // One shared instance, so every record still holding it compares equal to every other.
    static const GameAction undefined =
        GameAction::From([] { Log::Error("Undefined action at action invoker!"); });
    return undefined;
}
