#pragma once

#include <cstdint>
#include <optional>

#include "game/GameAction.h"
#include "game/GameActionInvoker.h"
#include "game/GameEvent.h"

// The process-wide bus for the milestones of a level. Components register an action for one
// event at creation; the player figure and the level controller raise the events; whoever
// starts a scene change calls UnregisterAllEvents first, so listeners of a dying scene are
// never called. All state is static and lives as long as the process. Main thread only.
class GameEvents {
  public:
    GameEvents() = delete;

    // Registers `action` for `gameEvent` under the next identifier (1, 2, 3, ...; 0 is never
    // handed out). The record does not allow a second registration with its identifier.
    static void RegisterEvent(GameEvent gameEvent, GameAction action);
    // Registers a ready-made record. Refused, with an information line and nothing changed,
    // when a record with the same identifier exists and that record forbids multiple
    // invocation. A record whose event is not one of the five is listed but joins no chain.
    static void RegisterEvent(GameActionInvoker actionInvoker);
    // Removes one occurrence of the record's action from its event's chain, then every record
    // with that identifier. An unknown identifier does nothing.
    static void UnregisterEvent(std::uint32_t actionInvokerUID);
    // Removes every listed record's action from its chain and empties the list. The identifier
    // counter keeps counting, so identifiers stay unique for the whole process.
    static void UnregisterAllEvents();

    // Calls the event's chain in registration order; an event with no listeners or a value
    // outside the five does nothing. Actions registered during the raise are not called by
    // it. An action that throws stops the rest of this raise: the exception leaves this call
    // and every registration stays as it was.
    static void TriggerEvent(GameEvent gameEvent);

    // The first record with that identifier, if any.
    static std::optional<GameActionInvoker> GetGameActionInvoker(std::uint32_t gameActionUID);
    static bool GameActionExists(std::uint32_t gameActionUID);
    // Removes every record with that identifier from the list only; chains keep their actions.
    static void RemoveGameAction(std::uint32_t gameActionUID);

    // The identifier handed out last by RegisterEvent(GameEvent, GameAction); 0 before the
    // first registration of the process.
    static std::uint32_t lastEventID();
};
