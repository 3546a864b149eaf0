/*
 * Checks when the enter, stay and exit triggers of a MapEvent run their actions. Most tests call
 * the contact handlers directly and advance the clock with Step, so a contact and its moment can
 * be chosen freely; one test drops real bodies through a trigger volume and two build the
 * component from JSON. The fixture supplies an event whose mask admits the PlayerLimb layer, a box
 * on that layer and a box outside it. Arm gives a trigger its repeat type, state and a counting
 * action, and the tests then compare the counter and the state the trigger is left in.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelTest.h"
#include "level/MapEvent.h"
#include "platform/core/World.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/ObjectLoader.h"

namespace {

// Frames of 1/64 s keep the game clock exact in binary, so "strictly after the delay" can be
// tested at the delay itself.
constexpr double kFrame = 1.0 / 64.0;

// The tests reach the event through raw pointers into the scene, so a test that destroys the
// object must not use its pointer afterwards.
class MapEventTest : public LevelTest {
protected:
    void SetUp() override {
        // The base set-up registers the level components and prepares the engine, so it has to
        // come before the first GameObject.
        LevelTest::SetUp();
        event = GameObject::Create("Event")->AddComponent<MapEvent>();
        event->triggerMask = LayerMask::Of({Layer::PlayerLimb});
        // Mass 0 makes both boxes static, and at x = 20 and x = -20 they stay clear of the origin,
        // where one test drops bodies through a volume. They serve as the colliders handed to the
        // handlers.
        player = Box("Limb", {20, 0}, {0.2f, 0.2f}, 0, Layer::PlayerLimb);
        other = Box("Crate", {-20, 0}, {0.2f, 0.2f}, 0, Layer::Default);
    }

    // Gives the trigger an action that counts into `counter`.
    static void Arm(MapEventTrigger& trigger, EventRepeatType repeat, EventState state,
                    int& counter, float invokeDelay = 0.0f) {
        trigger.repeatType = repeat;
        trigger.currentEventState = state;
        // A trigger without an action does not fire, so the action is created here. Calling
        // emplace on an armed trigger replaces the old action together with its listeners, and
        // counts from an earlier Arm do not carry over.
        trigger.triggerEvent.emplace();
        trigger.triggerEvent->invokeDelay = invokeDelay;
        // The listener holds the counter by reference, so the counter must live at least as long
        // as anything can still run the action.
        trigger.triggerEvent->actionEvent.AddListener(Callback<>::From([&counter] { ++counter; }));
    }

    Collider& Limb() { return *player->GetComponent<Collider>(); }

    MapEvent* event = nullptr;
    GameObject* player = nullptr;
    GameObject* other = nullptr;
};

// Runs each combination of repeat type and starting state through four entries and compares the
// number of fires and the final state.
TEST_F(MapEventTest, RepeatTypesAndStatesDecideHowOftenATriggerFires) {
    struct Case {
        EventRepeatType repeat;
        EventState start;
        int expectedFires;  // of four entries a frame apart
    };
    const Case cases[] = {
        {EventRepeatType::none, EventState::ready_to_use, 1},
        {EventRepeatType::once, EventState::ready_to_use, 1},
        {EventRepeatType::multiple, EventState::ready_to_use, 4},
        {EventRepeatType::multiple, EventState::none, 0},
        {EventRepeatType::once, EventState::used, 0},
        // A used repeatable trigger whose time has come fires without being re-armed.
        {EventRepeatType::multiple, EventState::used, 4},
    };
    for (const Case& c : cases) {
        // The trace number carries the repeat type in the tens and the starting state in the
        // units, which tells a failing row from the others.
        SCOPED_TRACE(static_cast<int>(c.repeat) * 10 + static_cast<int>(c.start));
        int fired = 0;
        // A fresh trigger drops the listener of the previous row, which refers to a counter that
        // has gone out of scope, and puts the other fields such as the last use time back to their
        // initial values.
        event->triggerEnterEvent = MapEventTrigger(TriggerType::enter);
        Arm(event->triggerEnterEvent, c.repeat, c.start, fired);
        Step(1, kFrame);
        for (int i = 0; i < 4; ++i) {
            event->OnTriggerEnter(Limb());
            // The clock has to move between entries. Without this frame the rows that expect 4
            // would stop at 1, because a repeatable trigger refuses a second use at the same
            // moment.
            Step(1, kFrame);
        }
        EXPECT_EQ(fired, c.expectedFires);
        // Firing leaves a trigger in the used state even when it can repeat; a trigger that never
        // fired keeps the state it started in.
        EXPECT_EQ(event->triggerEnterEvent.currentEventState,
                  c.expectedFires > 0 ? EventState::used : c.start);
    }
}

TEST_F(MapEventTest, OnlyBodiesOfTheMaskAndOnlyTriggersWithAnActionFire) {
    int fired = 0;
    Arm(event->triggerEnterEvent, EventRepeatType::multiple, EventState::ready_to_use, fired);
    // The crate is on the Default layer, outside the mask. The refused contact must not use the
    // trigger up, which is why the state is checked as well as the counter.
    event->OnTriggerEnter(*other->GetComponent<Collider>());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(event->triggerEnterEvent.currentEventState, EventState::ready_to_use);

    event->triggerStayEvent.currentEventState = EventState::ready_to_use;  // but no action
    event->OnTriggerStay(Limb());
    EXPECT_EQ(event->triggerStayEvent.currentEventState, EventState::ready_to_use);

    // The same trigger now fires for the limb, which shows that the earlier zero came from the
    // mask and not from a trigger that was badly armed.
    event->OnTriggerEnter(Limb());
    EXPECT_EQ(fired, 1);
}

// The phases are called out of their natural order, stay, then exit, then enter, so none of them
// can depend on an earlier one. Comparing all three counters after each call also catches a phase
// that fires a neighbour's trigger: {0,1,0}, then {0,1,1}, then {1,1,1}.
TEST_F(MapEventTest, EachContactPhaseAsksItsOwnTrigger) {
    int entered = 0, stayed = 0, left = 0;
    Arm(event->triggerEnterEvent, EventRepeatType::once, EventState::ready_to_use, entered);
    Arm(event->triggerStayEvent, EventRepeatType::once, EventState::ready_to_use, stayed);
    Arm(event->triggerExitEvent, EventRepeatType::once, EventState::ready_to_use, left);
    event->OnTriggerStay(Limb());
    EXPECT_EQ((std::vector<int>{entered, stayed, left}), (std::vector<int>{0, 1, 0}));
    event->OnTriggerExit(Limb());
    EXPECT_EQ((std::vector<int>{entered, stayed, left}), (std::vector<int>{0, 1, 1}));
    event->OnTriggerEnter(Limb());
    EXPECT_EQ((std::vector<int>{entered, stayed, left}), (std::vector<int>{1, 1, 1}));
}

TEST_F(MapEventTest, RepeatableTriggerWaitsStrictlyLongerThanItsDelay) {
    int fired = 0;
    Arm(event->triggerEnterEvent, EventRepeatType::multiple, EventState::ready_to_use, fired);
    // The delay is 16 × 1/64 s, which a float holds exactly.
    event->triggerEnterEvent.useDelay = 0.25f;  // 16 frames
    Step(1, kFrame);
    event->OnTriggerEnter(Limb());
    const float firedAt = Time::time();
    EXPECT_EQ(event->triggerEnterEvent.lastUseTime, firedAt);
    event->OnTriggerEnter(Limb());  // same moment
    Step(16, kFrame);
    // Guards the premise of the test: the next contact must fall precisely on the delay, or the
    // check after it would say nothing about the strict comparison.
    ASSERT_EQ(Time::time(), firedAt + 0.25f);
    event->OnTriggerEnter(Limb());
    EXPECT_EQ(fired, 1) << "exactly at the delay is not after it";
    // One more frame makes the wait 17/64 s, about 0.266 s, which is the first frame beyond 0.25
    // s.
    Step(1, kFrame);
    event->OnTriggerEnter(Limb());
    EXPECT_EQ(fired, 2);
    // A successful use moves lastUseTime forward, so the following wait is counted from the second
    // fire and not from the first.
    EXPECT_EQ(event->triggerEnterEvent.lastUseTime, Time::time());
}

// With no delay set, the strict comparison still applies: the second call at the same moment has
// waited 0 s, which is not more than 0, while a frame later 1/64 s is. Several stay contacts
// within one frame therefore count once.
TEST_F(MapEventTest, ZeroDelayRepeatsOnlyWhenTheClockHasMoved) {
    int fired = 0;
    Arm(event->triggerStayEvent, EventRepeatType::multiple, EventState::ready_to_use, fired);
    Step(1, kFrame);
    event->OnTriggerStay(Limb());
    event->OnTriggerStay(Limb());
    EXPECT_EQ(fired, 1);
    Step(1, kFrame);
    event->OnTriggerStay(Limb());
    EXPECT_EQ(fired, 2);
}

TEST_F(MapEventTest, DelayedActionMarksTheTriggerAtOnceAndBlocksEveryTriggerUntilItRuns) {
    int entered = 0, left = 0;
    Arm(event->triggerEnterEvent, EventRepeatType::multiple, EventState::ready_to_use, entered,
        0.5f);
    Arm(event->triggerExitEvent, EventRepeatType::once, EventState::ready_to_use, left);
    Step(1, kFrame);
    event->OnTriggerEnter(Limb());
    const float firedAt = Time::time();
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(event->isInvokingSomeEvent);
    // State and use time are set when the contact is accepted, not when the action runs half a
    // second later; otherwise further contacts could start the same action again during the wait.
    EXPECT_EQ(event->triggerEnterEvent.currentEventState, EventState::used);
    EXPECT_EQ(event->triggerEnterEvent.lastUseTime, firedAt);
    // The accepted action refers back to the event it belongs to. The assertion comes first
    // because the next line reads through that reference.
    ASSERT_TRUE(event->triggerEnterEvent.triggerEvent->mapEvent);
    EXPECT_EQ(event->triggerEnterEvent.triggerEvent->mapEvent.get(), event);

    // Eight frames are 0.125 s of the 0.5 s wait, so the action is still pending when both
    // contacts arrive.
    Step(8, kFrame);
    event->OnTriggerExit(Limb());
    event->OnTriggerEnter(Limb());
    EXPECT_EQ(left, 0) << "a pending action holds every trigger";
    EXPECT_EQ(event->triggerExitEvent.currentEventState, EventState::ready_to_use);

    // Game time, so a slowed clock stretches the wait.
    Time::setTimeScale(0.5f);
    // At half speed 40 frames add 0.3125 s, which makes 0.4375 s and is still short of 0.5 s. On
    // an unscaled clock the 48 frames would be 0.75 s and the action would have run, so the zero
    // shows that the wait follows game time.
    Step(40, kFrame);
    EXPECT_EQ(entered, 0);
    // Another 30 frames add about 0.234 s and bring the wait to roughly 0.67 s, past the delay.
    Step(30, kFrame);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(event->isInvokingSomeEvent);
    // The exit refused during the wait did not use up this once-only trigger, so it can still fire
    // when the event is free again.
    event->OnTriggerExit(Limb());
    EXPECT_EQ(left, 1);
}

TEST_F(MapEventTest, EventDestroyedWhilePendingDropsItsAction) {
    int fired = 0;
    Arm(event->triggerEnterEvent, EventRepeatType::once, EventState::ready_to_use, fired, 0.1f);
    event->OnTriggerEnter(Limb());
    // The event goes away with its action still waiting. The 30 frames that follow outlast the 0.1
    // s delay, so the action comes due while nothing may run it.
    DestroyImmediate(event->gameObject());
    Step(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(MapEventTest, LevelRestartArmsAllThreeTriggersIncludingDormantOnes) {
    int entered = 0, stayed = 0;
    Arm(event->triggerEnterEvent, EventRepeatType::once, EventState::ready_to_use, entered);
    // State none keeps this trigger from firing although it has an action, which is what dormant
    // means here.
    Arm(event->triggerStayEvent, EventRepeatType::once, EventState::none, stayed);
    event->OnTriggerEnter(Limb());
    event->OnTriggerStay(Limb());
    ASSERT_EQ(entered, 1);
    ASSERT_EQ(stayed, 0);
    // The restart sets the state to ready_to_use whatever it was before: used for enter, none for
    // stay, and also for exit, which has no action at all. No frame passes afterwards, so the
    // second entry counts although the clock has not moved since the first.
    event->OnLevelRestart();
    for (const MapEventTrigger* t :
         {&event->triggerEnterEvent, &event->triggerStayEvent, &event->triggerExitEvent})
        EXPECT_EQ(t->currentEventState, EventState::ready_to_use);
    event->OnTriggerEnter(Limb());
    event->OnTriggerStay(Limb());
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(stayed, 1);
}

// Uses real contacts in place of direct handler calls. The volume is a static trigger with y from
// -0.5 to 0.5, so the bodies released at y = 2 fall in at the top and out at the bottom.
TEST_F(MapEventTest, BodyFallingThroughTheVolumeFiresEnterStayAndExit) {
    GameObject* volume = Box("Volume", {0, 0}, {2, 1}, 0, Layer::Trigger, true);
    auto* real = volume->AddComponent<MapEvent>();
    real->triggerMask = LayerMask::Of({Layer::PlayerLimb});
    real->triggerCollider = volume->GetComponent<BoxCollider>();
    int entered = 0, stayed = 0, left = 0;
    Arm(real->triggerEnterEvent, EventRepeatType::once, EventState::ready_to_use, entered);
    Arm(real->triggerStayEvent, EventRepeatType::multiple, EventState::ready_to_use, stayed);
    Arm(real->triggerExitEvent, EventRepeatType::once, EventState::ready_to_use, left);
    Box("Falling", {0, 2}, {0.2f, 0.2f}, 1, Layer::PlayerLimb);
    // The crate falls through the same volume at the same time, but its layer is outside the mask.
    Box("FallingCrate", {0.5f, 2}, {0.2f, 0.2f}, 1, Layer::Default);
    // One physics step per frame keeps the clock moving between steps, so the repeatable stay
    // trigger can fire more than once while the limb is inside.
    StepPhysics(150);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    EXPECT_GT(stayed, 1);
}

// Loads two root objects from JSON. The switch's enter action names its target by a path from a
// root to a child, the component and method to call, and the argument to pass. The exit trigger
// has an explicit null action and the stay trigger is left out, so both ways of having no action
// are covered.
TEST_F(MapEventTest, ActionsBoundInDataCallNamedMethodsOfOtherObjects) {
    const char* scene = R"({"objects": [
        {"name": "Door", "children": [{"name": "Panel"}]},
        {"name": "Switch", "components": [{"type": "MapEvent",
            "triggerMask": ["PlayerLimb"],
            "triggerEnterEvent": {"repeatType": "once", "currentEventState": "ready_to_use",
                "triggerEvent": {"actionEvent": [{"target": "@Door/Panel",
                    "component": "GameObject", "method": "SetActive", "argument": false}]}},
            "triggerExitEvent": {"triggerType": "exit", "currentEventState": "ready_to_use",
                "triggerEvent": null}}]}]})";
    LoadContext ctx("switch.json");
    std::vector<GameObject*> roots = ObjectLoader::BuildScene(nlohmann::json::parse(scene), ctx);
    // The roots are built first and activated afterwards, before any contact is sent to the loaded
    // event.
    World::instance().Activate(roots);
    auto* loaded = roots.at(1)->GetComponent<MapEvent>();
    GameObject* panel = roots.at(0)->transform()->GetChild(0)->gameObject();
    ASSERT_TRUE(loaded->triggerEnterEvent.triggerEvent);
    EXPECT_FALSE(loaded->triggerExitEvent.triggerEvent) << "null means no action";
    EXPECT_FALSE(loaded->triggerStayEvent.triggerEvent) << "absent means no action";
    // The loaded exit trigger is ready, but with a null action the contact leaves it unused.
    loaded->OnTriggerExit(Limb());
    EXPECT_EQ(loaded->triggerExitEvent.currentEventState, EventState::ready_to_use);
    loaded->OnTriggerEnter(Limb());
    EXPECT_FALSE(panel->activeSelf());

    // A copy keeps its action; the target lies outside the copied tree, so it stays the same.
    GameObject* copy = Instantiate(roots.at(1));
    const auto& action = copy->GetComponent<MapEvent>()->triggerEnterEvent.triggerEvent;
    ASSERT_TRUE(action);
    ASSERT_EQ(action->actionEvent.persistentCalls().size(), 1u);
    // The copied call must point at the very same Panel object, neither a duplicate nor an empty
    // reference.
    EXPECT_EQ(action->actionEvent.persistentCalls()[0].target.get(), panel);
    EXPECT_FALSE(copy->GetComponent<MapEvent>()->triggerExitEvent.triggerEvent);
}

// The state "armed" is no known EventState name, so loading must throw a LoadError whose text
// holds both the name given to the load context and the offending field.
TEST_F(MapEventTest, UnknownTriggerStateNamesTheField) {
    const char* scene = R"({"objects": [{"name": "Switch", "components": [{"type": "MapEvent",
        "triggerEnterEvent": {"currentEventState": "armed"}}]}]})";
    LoadContext ctx("switch.json");
    try {
        ObjectLoader::BuildScene(nlohmann::json::parse(scene), ctx);
        // FAIL records the failure and returns from the test, so a load that wrongly succeeds does
        // not reach the handler below.
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("switch.json"), std::string::npos) << message;
        EXPECT_NE(message.find("currentEventState"), std::string::npos) << message;
    }
}

}  // namespace
