/*
 * Exercises the process-wide event bus: registering actions, raising events and taking records
 * away again. A registration lives in two places, a list searched by identifier and, for the five
 * known events, a chain that TriggerEvent calls in order, so tests usually check both the lookup
 * and the call counts. Small listener structs count or record their calls, and raising all five
 * events shows that an action ran in its own chain and in no other. Identifiers come from a
 * counter that keeps rising through the process, so expectations are relative to its current
 * value, except in the test that runs in a fresh process.
 */
#include "game/GameEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace {

constexpr GameEvent kAllEvents[] = {GameEvent::on_initialization, GameEvent::on_start_motion,
                                    GameEvent::on_start_gameplay, GameEvent::on_end_gameplay,
                                    GameEvent::on_restart};

// Identifiers for hand-made records: far above anything the counter reaches in one test run.
constexpr std::uint32_t kManualUID = 4'000'000'000u;

// These texts are looked up in the captured log, so they have to change together with the messages
// the bus writes.
constexpr const char* kDuplicateMessage =
    "Non multi-invokable action can not be registered few times!";
constexpr const char* kUndefinedMessage = "Undefined action at action invoker!";

// Counts its calls. The action is bound to this object's address, so the listener must stay in
// place and outlive its registration. Two calls of Action() on one object give actions that
// compare equal.
struct Listener {
    int calls = 0;
    void Hit() { ++calls; }
    GameAction Action() { return GameAction::Bind(this, &Listener::Hit); }
};

// Several of these share one vector, so the order of names in it is the order in which the bus
// called them. The vector is not owned and must outlive the listeners' registrations.
struct NamedListener {
    std::vector<std::string>* calls;
    std::string name;
    void Hit() { calls->push_back(name); }
    GameAction Action() { return GameAction::Bind(this, &NamedListener::Hit); }
};

struct ThrowingListener {
    int calls = 0;
    void Hit() {
        // Counted before the throw, so the tests can tell that the listener was reached even
        // though the call never returns normally.
        ++calls;
        throw std::runtime_error("listener failed");
    }
    GameAction Action() { return GameAction::Bind(this, &ThrowingListener::Hit); }
};

// Registers `recruit` for on_start_motion every time it hears on_start_motion itself.
struct RecruitingListener {
    Listener* recruit;
    void Hit() { GameEvents::RegisterEvent(GameEvent::on_start_motion, recruit->Action()); }
    GameAction Action() { return GameAction::Bind(this, &RecruitingListener::Hit); }
};

// Raises each of the five events once. A listener in exactly one chain gains one call; one that
// had slipped into a second chain would gain two.
void TriggerAll() {
    for (GameEvent e : kAllEvents) GameEvents::TriggerEvent(e);
}

// The bus is process-wide; emptying it around each test keeps listeners of one test (objects on
// its stack) from being called by the next. The counter is never reset, by design.
class GameEventsTest : public ::testing::Test {
  protected:
    void SetUp() override { GameEvents::UnregisterAllEvents(); }
    void TearDown() override { GameEvents::UnregisterAllEvents(); }

    // Callers of the bus never learn their identifier; tests read it off the counter.
    static std::uint32_t Register(GameEvent gameEvent, GameAction action) {
        GameEvents::RegisterEvent(gameEvent, std::move(action));
        // Right only because it is read straight after a registration that draws from the counter.
        // A hand-made record does not move the counter, so this helper cannot serve for those.
        return GameEvents::lastEventID();
    }
};

// Runs in a process of its own (see below), so it sees the bus exactly as the game does at
// start-up. Reports the first broken expectation on stderr and exits non-zero.
void CheckBusOfAFreshProcess() {
    auto fail = [](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        // Ends the process at once with status 1, without exit handlers or destructors, so nothing
        // after the first broken expectation can run or change the status.
        std::_Exit(1);
    };
    if (GameEvents::lastEventID() != 0) fail("counter is not 0 before any registration");
    if (GameEvents::GameActionExists(1)) fail("identifier 1 exists before any registration");
    if (GameEvents::GetGameActionInvoker(1)) fail("a record was found before any registration");
    // Removing an unknown identifier and raising events must also work on a bus that has never
    // held a record.
    GameEvents::UnregisterEvent(1);
    GameEvents::RemoveGameAction(1);
    TriggerAll();

    // This listener is never unregistered, so the bus still holds its action when the process
    // ends; static storage keeps the object alive until then.
    static Listener listener;
    GameEvents::RegisterEvent(GameEvent::on_start_motion, listener.Action());
    if (GameEvents::lastEventID() != 1) fail("first registration did not get identifier 1");
    auto record = GameEvents::GetGameActionInvoker(1);
    if (!record || record->actionUID != 1 || record->triggerEvent != GameEvent::on_start_motion)
        fail("first registration is not listed under identifier 1");
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    if (listener.calls != 1) fail("first registration was not called");

    // The same object and method on another event still draws a new identifier: numbers belong to
    // registrations, not to listeners.
    GameEvents::RegisterEvent(GameEvent::on_restart, listener.Action());
    if (GameEvents::lastEventID() != 2) fail("second registration did not get identifier 2");
    std::fprintf(stderr, "fresh bus ok\n");
    // The death test expects the process to end with code 0. Returning from this function would
    // count as a failure even if all checks had passed.
    std::exit(0);
}

// A plain TEST without the fixture, so no UnregisterAllEvents call touches the bus before the
// checks begin.
TEST(GameEventsDeathTest, FirstRegistrationOfTheProcessGetsIdentifierOne) {
    // "threadsafe" starts the test program anew and runs only this test in it, so no other
    // test can have registered anything first, whatever the order of tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckBusOfAFreshProcess(), ::testing::ExitedWithCode(0), "fresh bus ok");
}

TEST_F(GameEventsTest, IdentifiersCountUpByOneAndRecordsCarryTheRegistration) {
    Listener a, b, c;
    // Earlier tests in the same process may have moved the counter, so the three identifiers are
    // compared with this value and not with 1, 2 and 3.
    std::uint32_t start = GameEvents::lastEventID();
    std::uint32_t idA = Register(GameEvent::on_start_motion, a.Action());
    std::uint32_t idB = Register(GameEvent::on_start_gameplay, b.Action());
    std::uint32_t idC = Register(GameEvent::on_restart, c.Action());
    EXPECT_EQ(idA, start + 1);
    EXPECT_EQ(idB, start + 2);
    EXPECT_EQ(idC, start + 3);

    // Looks up the middle one of three records, so a search that just returned the first or the
    // last would be noticed.
    auto record = GameEvents::GetGameActionInvoker(idB);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->actionUID, idB);
    EXPECT_EQ(record->triggerEvent, GameEvent::on_start_gameplay);
    EXPECT_FALSE(record->allowMultiInvokation);
    // Equality of actions depends on the bound object as well as the method: a and b bind the same
    // method but do not compare equal.
    EXPECT_TRUE(record->action == b.Action());
    EXPECT_FALSE(record->action == a.Action());

    // Hand-made records bring their own identifier and leave the counter alone.
    GameEvents::RegisterEvent(
        GameActionInvoker(kManualUID, GameEvent::on_end_gameplay, a.Action(), false));
    EXPECT_EQ(GameEvents::lastEventID(), idC);
    // The hand-made record in between used up no number, so the next counter registration directly
    // follows idC.
    EXPECT_EQ(Register(GameEvent::on_end_gameplay, c.Action()), idC + 1);
}

TEST_F(GameEventsTest, CounterRegistrationsRefuseASecondRecordWithTheirIdentifier) {
    Listener first, intruder;
    std::uint32_t id = Register(GameEvent::on_start_motion, first.Action());
    LogCapture log;
    // The newcomer allows sharing, but the listed record came from the counter and forbids it, so
    // the newcomer is refused. It asks for on_restart, which TriggerAll also raises, so a record
    // accepted by mistake would show up as a call.
    GameEvents::RegisterEvent(
        GameActionInvoker(id, GameEvent::on_restart, intruder.Action(), true));
    EXPECT_EQ(log.Count(LogLevel::info, kDuplicateMessage), 1);
    TriggerAll();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(intruder.calls, 0);
}

// One combination of the two sharing flags and its expected outcome. In the table below, accepted
// equals existingAllows in each row, whatever newAllows says.
struct DuplicateCase {
    const char* name;
    bool existingAllows;
    bool newAllows;
    bool accepted;
};

// Only the record already listed decides whether its identifier may be shared.
constexpr DuplicateCase kDuplicateCases[] = {
    {"both forbid", false, false, false},
    {"existing forbids, new allows", false, true, false},
    {"existing allows, new forbids", true, false, true},
    {"both allow", true, true, true},
};

TEST_F(GameEventsTest, DuplicateIdentifierIsAcceptedOnlyWhenTheListedRecordAllowsIt) {
    for (const DuplicateCase& c : kDuplicateCases) {
        SCOPED_TRACE(c.name);
        // All rounds use the same identifier, so records of the round before must go first. Its
        // listeners have also left scope by now, and their actions must not be called again.
        GameEvents::UnregisterAllEvents();
        Listener existing, added;
        GameEvents::RegisterEvent(GameActionInvoker(kManualUID, GameEvent::on_start_motion,
                                                    existing.Action(), c.existingAllows));
        // Opened after the first registration, so the log holds only what the second one causes.
        LogCapture log;
        GameEvents::RegisterEvent(GameActionInvoker(kManualUID, GameEvent::on_start_gameplay,
                                                    added.Action(), c.newAllows));

        EXPECT_EQ(log.Count(LogLevel::info, kDuplicateMessage), c.accepted ? 0 : 1);
        // Together with the count above this means that a refusal writes its one message and
        // nothing else, and that an accepted record writes nothing.
        EXPECT_EQ(log.lines().size(), c.accepted ? 0u : 1u);
        TriggerAll();
        EXPECT_EQ(existing.calls, 1);
        EXPECT_EQ(added.calls, c.accepted ? 1 : 0);
        auto record = GameEvents::GetGameActionInvoker(kManualUID);
        ASSERT_TRUE(record.has_value());
        // The two records ask for different events, so the event found tells them apart. Even when
        // both are listed under the identifier, the lookup returns the one registered first.
        EXPECT_EQ(record->triggerEvent, GameEvent::on_start_motion);

        if (!c.accepted) {
            // A refused record left nothing behind: one unregistration clears the identifier.
            GameEvents::UnregisterEvent(kManualUID);
            EXPECT_FALSE(GameEvents::GameActionExists(kManualUID));
            TriggerAll();
            EXPECT_EQ(existing.calls, 1);
            EXPECT_EQ(added.calls, 0);
        }
    }
}

class GameEventChainTest : public GameEventsTest,
                           public ::testing::WithParamInterface<GameEvent> {};

// Raising all five events gives exactly one call, so the listener sits in a single chain. Raising
// the parameter alone brings the count to 2, which shows that the chain is the right one. After
// unregistering, the count stays at 2.
TEST_P(GameEventChainTest, EveryEventHasItsOwnChain) {
    Listener listener;
    std::uint32_t id = Register(GetParam(), listener.Action());
    TriggerAll();
    EXPECT_EQ(listener.calls, 1);
    GameEvents::TriggerEvent(GetParam());
    EXPECT_EQ(listener.calls, 2);

    GameEvents::UnregisterEvent(id);
    EXPECT_FALSE(GameEvents::GameActionExists(id));
    TriggerAll();
    EXPECT_EQ(listener.calls, 2);
}

INSTANTIATE_TEST_SUITE_P(AllEvents, GameEventChainTest, ::testing::ValuesIn(kAllEvents));

class OutOfRangeEventTest : public GameEventsTest,
                            public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(OutOfRangeEventTest, JoinsNoChainButStaysListed) {
    auto value = static_cast<GameEvent>(GetParam());
    Listener listener;
    std::uint32_t id = Register(value, listener.Action());

    // The record keeps the odd value as given; it is neither refused nor changed to one of the
    // known events.
    auto record = GameEvents::GetGameActionInvoker(id);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->triggerEvent, value);
    TriggerAll();
    // Raising the very value it was registered with reaches nobody either, because there is no
    // chain for it.
    GameEvents::TriggerEvent(value);
    EXPECT_EQ(listener.calls, 0);

    // Being in no chain does not free the record: it stays listed until it is unregistered by
    // identifier like the others.
    GameEvents::UnregisterEvent(id);
    EXPECT_FALSE(GameEvents::GameActionExists(id));
}

// Includes negative values and both limits of the 32-bit range, so the bus has to cope with
// extreme values and not only with one just outside the known events.
INSTANTIATE_TEST_SUITE_P(Values, OutOfRangeEventTest,
                         ::testing::Values(5, -1, 1000, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));

TEST_F(GameEventsTest, ChainCallsInRegistrationOrder) {
    std::vector<std::string> calls;
    NamedListener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"}, elsewhere{&calls, "x"};
    Register(GameEvent::on_start_motion, a.Action());
    std::uint32_t idB = Register(GameEvent::on_start_motion, b.Action());
    // Registered between b and c but for another event, so "x" must not appear in the recorded
    // order.
    Register(GameEvent::on_start_gameplay, elsewhere.Action());
    Register(GameEvent::on_start_motion, c.Action());

    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    calls.clear();
    // Registering b again puts it at the end of the chain; its former place between a and c is not
    // kept for it.
    GameEvents::UnregisterEvent(idB);
    Register(GameEvent::on_start_motion, b.Action());
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "b"}));
}

// Equal actions are not merged, and removal goes by identifier. The count runs 2 with both
// registered, 3 after a raise with one left, and stays at 3 once both are gone.
TEST_F(GameEventsTest, SameObjectAndMethodTwiceIsCalledTwiceUntilOneIsUnregistered) {
    Listener listener;
    std::uint32_t first = Register(GameEvent::on_start_gameplay, listener.Action());
    std::uint32_t second = Register(GameEvent::on_start_gameplay, listener.Action());
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_EQ(listener.calls, 2);

    GameEvents::UnregisterEvent(first);
    EXPECT_FALSE(GameEvents::GameActionExists(first));
    EXPECT_TRUE(GameEvents::GameActionExists(second));
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_EQ(listener.calls, 3);

    GameEvents::UnregisterEvent(second);
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_EQ(listener.calls, 3);
}

TEST_F(GameEventsTest, UnregisterAllEventsSilencesEveryChainAndTheCounterGoesOn) {
    Listener listeners[5], twice, outside;
    std::vector<std::uint32_t> ids;
    // One listener per chain, followed by the less regular cases: a listener registered twice in
    // one chain, and one on a value that has no chain. All eight identifiers must be gone
    // afterwards.
    for (int i = 0; i < 5; ++i) ids.push_back(Register(kAllEvents[i], listeners[i].Action()));
    ids.push_back(Register(GameEvent::on_restart, twice.Action()));
    ids.push_back(Register(GameEvent::on_restart, twice.Action()));
    ids.push_back(Register(static_cast<GameEvent>(7), outside.Action()));
    std::uint32_t before = GameEvents::lastEventID();

    GameEvents::UnregisterAllEvents();
    TriggerAll();
    for (const Listener& l : listeners) EXPECT_EQ(l.calls, 0);
    EXPECT_EQ(twice.calls, 0);
    for (std::uint32_t id : ids) EXPECT_FALSE(GameEvents::GameActionExists(id)) << id;

    Listener late;
    std::uint32_t next = Register(GameEvent::on_start_motion, late.Action());
    // Clearing the bus does not make old identifiers available again, so a number kept from before
    // cannot come to mean a newer registration.
    EXPECT_EQ(next, before + 1);
    EXPECT_GT(next, 1u);
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    EXPECT_EQ(late.calls, 1);
    // listeners[1] was registered for on_start_motion, the event just raised, so it would be the
    // one to react if the old chain had survived.
    EXPECT_EQ(listeners[1].calls, 0);
}

TEST_F(GameEventsTest, RaisingWithNobodyRegisteredIsHarmless) {
    LogCapture log;
    EXPECT_NO_THROW(GameEvents::TriggerEvent(GameEvent::on_restart));
    EXPECT_NO_THROW(TriggerAll());
    // Empty chains stay silent: no message is written, not even the one for an undefined action.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameEventsTest, UnknownIdentifiersChangeNothing) {
    Listener listener;
    std::uint32_t id = Register(GameEvent::on_restart, listener.Action());
    GameEvents::UnregisterEvent(id + 1000);
    // The first registration of a process gets 1, so the counter has not handed out 0, and id +
    // 1000 lies beyond what it has reached. Neither may disturb the real record.
    GameEvents::UnregisterEvent(0);
    GameEvents::RemoveGameAction(id + 1000);
    EXPECT_FALSE(GameEvents::GetGameActionInvoker(0).has_value());
    EXPECT_TRUE(GameEvents::GameActionExists(id));
    GameEvents::TriggerEvent(GameEvent::on_restart);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(GameEventsTest, RemoveGameActionDropsEveryRecordWithThatIdentifier) {
    // Records on a value outside the five join no chain, so dropping them from the list
    // leaves nothing behind in a chain.
    Listener listener;
    const auto unchained = static_cast<GameEvent>(9);
    // Both records allow sharing, so the second is accepted and one removal has two entries to
    // drop. The neighbour at 4,000,000,001 still fits in 32 bits and shows that only an exact
    // match is removed.
    GameEvents::RegisterEvent(GameActionInvoker(kManualUID, unchained, listener.Action(), true));
    GameEvents::RegisterEvent(GameActionInvoker(kManualUID, unchained, listener.Action(), true));
    GameEvents::RegisterEvent(
        GameActionInvoker(kManualUID + 1, unchained, listener.Action(), true));

    GameEvents::RemoveGameAction(kManualUID);
    EXPECT_FALSE(GameEvents::GameActionExists(kManualUID));
    EXPECT_TRUE(GameEvents::GameActionExists(kManualUID + 1));
}

TEST_F(GameEventsTest, ThrowingListenerStopsTheRaiseAndLeavesTheBusAsItWas) {
    Listener before, after;
    ThrowingListener failing;
    Register(GameEvent::on_start_gameplay, before.Action());
    std::uint32_t failingId = Register(GameEvent::on_start_gameplay, failing.Action());
    Register(GameEvent::on_start_gameplay, after.Action());

    // The exception passes out through TriggerEvent to whoever raised the event. In each round the
    // listener ahead of the failing one has run and the one behind it has not. The second round
    // shows that the failure removed nobody from the chain.
    for (int raise = 1; raise <= 2; ++raise) {
        EXPECT_THROW(GameEvents::TriggerEvent(GameEvent::on_start_gameplay), std::runtime_error);
        EXPECT_EQ(before.calls, raise);
        EXPECT_EQ(failing.calls, raise);
        EXPECT_EQ(after.calls, 0);
    }

    GameEvents::UnregisterEvent(failingId);
    EXPECT_NO_THROW(GameEvents::TriggerEvent(GameEvent::on_start_gameplay));
    // Two interrupted raises and one complete raise make 3 calls for the first listener, while the
    // last is reached only by the complete one.
    EXPECT_EQ(before.calls, 3);
    EXPECT_EQ(after.calls, 1);
}

// Each raise adds one more registration of the recruit, which counts from the following raise on.
// The first raise calls it 0 times, the second once and the third twice, so the totals are 0, 1
// and 3. The fixture clears the growing chain afterwards.
TEST_F(GameEventsTest, ListenersRegisteredDuringARaiseWaitForTheNextOne) {
    Listener recruit;
    RecruitingListener recruiter{&recruit};
    Register(GameEvent::on_start_motion, recruiter.Action());

    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    EXPECT_EQ(recruit.calls, 0);
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    EXPECT_EQ(recruit.calls, 1);
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    EXPECT_EQ(recruit.calls, 3);
}

// Works on invoker objects alone and registers nothing, so it needs no fixture to clean the bus.
TEST(GameActionInvokerTest, UndefinedActionLogsAnErrorAndConstructionReplacesIt) {
    LogCapture log;
    GameActionInvoker::UndefinedAction()();
    EXPECT_EQ(log.Count(LogLevel::error, kUndefinedMessage), 1);

    // Drops the error just provoked, so the final check on an empty log covers only the two
    // invokers built below.
    log.Clear();
    Listener listener;
    GameActionInvoker bound(kManualUID, GameEvent::on_start_motion, listener.Action(), false);
    EXPECT_TRUE(bound.action == listener.Action());
    bound.action();
    EXPECT_EQ(listener.calls, 1);

    // Even an empty action replaces the default: calling it does nothing at all.
    GameActionInvoker empty(kManualUID, GameEvent::on_start_motion, GameAction(), false);
    // An empty action and the undefined action are different things: calling the first is silent,
    // while calling the second logs an error.
    EXPECT_FALSE(empty.action == GameActionInvoker::UndefinedAction());
    empty.action();
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
