/*
 * Keeps each registration in two places: a record in a list, found by identifier, and its action
 * in the chain of its event, which is what a raise calls. Registering fills both and unregistering
 * clears both, while RemoveGameAction touches the list alone. All of it sits in one Bus that is
 * built on first use and has no locking.
 */
#include "game/GameEvents.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace {

struct Bus {
    // Indexed by the event's value: on_initialization, on_start_motion, on_start_gameplay,
    // on_end_gameplay, on_restart.
    std::array<Event<>, 5> chains;
    std::vector<GameActionInvoker> gameActionInvokers;
    std::uint32_t eventID = 0;
};

// Built on first use so that a component registering during static start-up finds it ready.
Bus& State() {
    static Bus bus;
    return bus;
}

Event<>* ChainOf(GameEvent gameEvent) {
    // The signed value lets a negative event be refused before the cast to an unsigned index. With
    // five chains, 0 to 4 are valid and 5 gives null.
    auto index = static_cast<std::int32_t>(gameEvent);
    if (index < 0 || index >= static_cast<std::int32_t>(State().chains.size())) return nullptr;
    return &State().chains[static_cast<std::size_t>(index)];
}

// The iterator holds only until the list next grows or shrinks, so callers must finish with it
// before changing the list.
std::vector<GameActionInvoker>::iterator FindRecord(std::uint32_t uid) {
    auto& records = State().gameActionInvokers;
    return std::find_if(records.begin(), records.end(),
                        [uid](const GameActionInvoker& r) { return r.actionUID == uid; });
}

}  // namespace

void GameEvents::RegisterEvent(GameEvent gameEvent, GameAction action) {
    // Incrementing first makes the first identifier 1. Ready-made records bring their own
    // identifier and do not advance this counter.
    std::uint32_t uid = ++State().eventID;
    RegisterEvent(GameActionInvoker(uid, gameEvent, std::move(action), false));
}

void GameEvents::RegisterEvent(GameActionInvoker actionInvoker) {
    auto existing = FindRecord(actionInvoker.actionUID);
    // The flag of the first record already listed decides, not the flag of the new one.
    if (existing != State().gameActionInvokers.end() && !existing->allowMultiInvokation) {
        Log::Info("Non multi-invokable action can not be registered few times!");
        return;
    }
    State().gameActionInvokers.push_back(std::move(actionInvoker));
    // The parameter has been moved from by now, so the event and action are read from the stored
    // record.
    const GameActionInvoker& added = State().gameActionInvokers.back();
    if (Event<>* chain = ChainOf(added.triggerEvent)) chain->Subscribe(added.action);
}

void GameEvents::UnregisterEvent(std::uint32_t actionInvokerUID) {
    auto record = FindRecord(actionInvokerUID);
    if (record == State().gameActionInvokers.end()) return;
    // The chain comes first: RemoveGameAction destroys the record that holds the action to
    // unsubscribe.
    if (Event<>* chain = ChainOf(record->triggerEvent)) chain->Unsubscribe(record->action);
    RemoveGameAction(actionInvokerUID);
}

void GameEvents::UnregisterAllEvents() {
    // The walk must come before the clear, because the records are what tells which action to take
    // out of which chain.
    for (const GameActionInvoker& record : State().gameActionInvokers) {
        if (Event<>* chain = ChainOf(record.triggerEvent)) chain->Unsubscribe(record.action);
    }
    State().gameActionInvokers.clear();
}

void GameEvents::TriggerEvent(GameEvent gameEvent) {
    // Invoke walks a copy of the chain: registrations made by a listener wait for the next raise.
    if (Event<>* chain = ChainOf(gameEvent); chain && !chain->empty()) chain->Invoke();
}

std::optional<GameActionInvoker> GameEvents::GetGameActionInvoker(std::uint32_t gameActionUID) {
    auto record = FindRecord(gameActionUID);
    if (record == State().gameActionInvokers.end()) return std::nullopt;
    // The caller gets a copy, so changing it leaves the listed record as it was.
    return *record;
}

bool GameEvents::GameActionExists(std::uint32_t gameActionUID) {
    return FindRecord(gameActionUID) != State().gameActionInvokers.end();
}

void GameEvents::RemoveGameAction(std::uint32_t gameActionUID) {
    std::erase_if(State().gameActionInvokers, [gameActionUID](const GameActionInvoker& r) {
        return r.actionUID == gameActionUID;
    });
}

std::uint32_t GameEvents::lastEventID() {
    return State().eventID;
}
