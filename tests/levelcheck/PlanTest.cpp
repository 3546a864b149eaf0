/*
 * Checks plans, which are lists of button presses with a down and an up frame, from sampling to
 * replay and back, and what is read from scene files to set up the sampling. A PlanSampler draws
 * plans from a seed, WithEventShifted moves one edge of a press, ToReplay and FromReplay convert
 * between a plan and a replay. Many checks compare Describe texts, which hold the presses in
 * stored order but not the frame count, so that is checked separately. Samplers that are compared
 * must be advanced in step, one Next each per round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "LevelCheck.h"
#include "Plan.h"
#include "PlanSampler.h"
#include "platform/input/Replay.h"

namespace {

// The presses are out of frame order on purpose of the tests below: UngrabButton is stored last
// but starts first. Shifts go by stored order, while replays are sorted by frame.
Plan JumpThenSpin() {
    Plan plan;
    plan.frames = 300;
    plan.presses = {{"JumpStartButton", 30, 39}, {"RotateLeft", 80, 82}, {"UngrabButton", 2, 4}};
    return plan;
}

}  // namespace

TEST(LevelcheckPlan, ShiftedEventsMoveOneEdgeAndNeverCrossTheOther) {
    struct Case {
        int event, delta, down, up;
    };
    // Event 2 * i is the press of entry i and 2 * i + 1 its release, so event 3 is the release of
    // RotateLeft: 82 - 3 = 79 is stopped at its press, 80. Event 4 is the press of UngrabButton: 2
    // - 3 is raised to 1.
    const Case cases[] = {
        {0, -3, 27, 39}, {0, 3, 33, 39},  // the press of the jump, its release stays
        {1, -3, 30, 36}, {1, 3, 30, 42},  // the release: the charge changes
        {2, 3, 82, 82},                   // a press pushed past its release stops at it
        {3, -3, 80, 80},                  // a release pulled before its press stops at it
        {4, -3, 1, 4},                    // nothing goes before the first frame
    };
    for (const Case& c : cases) {
        const Plan shifted = JumpThenSpin().WithEventShifted(c.event, c.delta);
        const Plan::Press& press = shifted.presses[c.event / 2];
        EXPECT_EQ(press.down, c.down) << "event " << c.event << " by " << c.delta;
        EXPECT_EQ(press.up, c.up) << "event " << c.event << " by " << c.delta;
        // The other presses must be untouched, so a shift can be judged by the one edge it moves.
        for (std::size_t i = 0; i < shifted.presses.size(); ++i)
            if (i != static_cast<std::size_t>(c.event / 2)) {
                EXPECT_EQ(shifted.presses[i].down, JumpThenSpin().presses[i].down);
                EXPECT_EQ(shifted.presses[i].up, JumpThenSpin().presses[i].up);
            }
    }
    Plan late;
    late.frames = 100;
    late.presses = {{"JumpButton", 98, 99}};
    // The release moves from 99 to 102, past the old end at frame 100, so the run has to grow or
    // the button would never be let go.
    EXPECT_GT(late.WithEventShifted(1, 3).frames, 102) << "the run must outlast a moved release";
}

TEST(LevelcheckPlan, ReplayOfAPlanLoadsInFrameOrder) {
    // The quotes in the title must be escaped, or the text would not parse as JSON.
    const std::string text = JumpThenSpin().ReplayText("a \"quoted\" plan");
    std::string error;
    std::optional<Replay> replay = Replay::Parse(text, "plan.json", &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frames(), 300);
    // Three presses give two events each, sorted by frame across presses and not in the plan's
    // order.
    ASSERT_EQ(replay->events().size(), 6u);
    const int frames[] = {2, 4, 30, 39, 80, 82};
    const char* elements[] = {"UngrabButton",    "UngrabButton", "JumpStartButton",
                              "JumpStartButton", "RotateLeft",   "RotateLeft"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(replay->events()[i].frame, frames[i]);
        EXPECT_EQ(replay->events()[i].element, elements[i]);
        // Downs and ups alternate by index only because no two presses of this plan overlap.
        EXPECT_EQ(replay->events()[i].input.kind,
                  i % 2 == 0 ? InputEvent::Kind::pointer_down : InputEvent::Kind::pointer_up);
    }

    // Down and up share frame 50, so sorting by frame alone doesn't settle which comes first; a
    // release before its press would not be a tap.
    Plan tap;
    tap.presses = {{"JumpButton", 50, 50}};
    replay = Replay::Parse(tap.ToReplay("").dump(), "tap.json", &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->events()[0].input.kind, InputEvent::Kind::pointer_down)
        << "a press and release in one frame keep their order";
}

TEST(LevelcheckPlan, SamplerRepeatsItsSampleAndUsesTheLevelsButtons) {
    for (PlanSampler::Start start : {PlanSampler::Start::jump, PlanSampler::Start::run}) {
        // a and b share a seed and must agree plan by plan; other differs only in its seed.
        PlanSampler a(start, 7), b(start, 7), other(start, 8);
        int differing = 0;
        std::set<std::string> elements;
        for (int i = 0; i < 200; ++i) {
            const Plan plan = a.Next();
            const Plan same = b.Next();
            EXPECT_EQ(plan.Describe(), same.Describe());
            // other is advanced on every round as well, so the plans compared have the same
            // position in both samples.
            differing += plan.Describe() != other.Next().Describe();
            ASSERT_FALSE(plan.presses.empty());
            EXPECT_EQ(plan.presses.front().element,
                      start == PlanSampler::Start::run ? "RunStartButton" : "JumpStartButton");
            for (const Plan::Press& press : plan.presses) {
                elements.insert(press.element);
                // The sampler keeps the limits that WithEventShifted also keeps: nothing before
                // frame 1 and no release before its press. The run also goes on past each release,
                // so it is really played.
                EXPECT_GE(press.down, 1);
                EXPECT_GE(press.up, press.down);
                EXPECT_GT(plan.frames, press.up);
            }
        }
        // A few equal plans out of 200 are allowed, since two seeds may draw the same one by
        // chance.
        EXPECT_GT(differing, 190) << "another seed gives another sample";
        // Collected over all 200 plans, as a single plan need not hold each button. With a jump
        // start none of these three may turn up even once.
        const bool runButtons = elements.count("TiltLeft") || elements.count("JumpButton") ||
                                elements.count("RunStartButton");
        EXPECT_EQ(runButtons, start == PlanSampler::Start::run);
        EXPECT_TRUE(elements.count("RotateLeft") && elements.count("RotateRight") &&
                    elements.count("UngrabButton"));
    }
}

TEST(LevelcheckPlan, StartTypeComesFromTheScene) {
    const std::filesystem::path scenes = std::filesystem::path(STICKFALL_TEST_ASSETS) / "scenes";
    EXPECT_EQ(LevelCheck::StartOf(scenes / "Parkour_0.json"), PlanSampler::Start::jump);
    EXPECT_EQ(LevelCheck::StartOf(scenes / "Parkour_1.json"), PlanSampler::Start::run);
    try {
        LevelCheck::StartOf(scenes / "Parkour_99.json");
        // Reached only if nothing was thrown. An exception of another type isn't caught here and
        // fails the test too.
        FAIL() << "a missing scene must be an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Parkour_99.json"), std::string::npos);
    }
}

TEST(LevelcheckPlan, ReplaysReadBackIntoPlansAndOddOnesAreRefused) {
    const Plan plan = JumpThenSpin();
    std::optional<Plan> back = Plan::FromReplay(plan.ToReplay("round trip"));
    ASSERT_TRUE(back);
    // UngrabButton was stored last and comes back first: the replay's order replaces the stored
    // one, so a round trip keeps the presses but not their indexes.
    EXPECT_EQ(back->Describe(), "UngrabButton 2-4, JumpStartButton 30-39, RotateLeft 80-82")
        << "presses in the order they start";
    EXPECT_EQ(back->frames, 300);

    // In turn: a release without a press, a press without a release, a key, a pointer at a
    // position instead of an element, and no event list. A plan has no way to hold these, so the
    // result is empty rather than a partial plan.
    const char* refused[] = {
        R"({"events": [{"frame": 5, "pointer": "up", "element": "JumpButton"}]})",
        R"({"events": [{"frame": 5, "pointer": "down", "element": "JumpButton"}]})",
        R"({"events": [{"frame": 5, "key": "down", "name": "Escape"}]})",
        R"({"events": [{"frame": 5, "pointer": "down", "at": [10, 10]}]})",
        R"({"frames": 20})",
    };
    for (const char* text : refused)
        EXPECT_FALSE(Plan::FromReplay(nlohmann::json::parse(text))) << text;
}

TEST(LevelcheckPlan, FinishSurfaceIsFoundOnTheGroundAndOnAMovingPlatform) {
    const std::filesystem::path scenes = std::filesystem::path(STICKFALL_TEST_ASSETS) / "scenes";
    // Gives an optional, empty for a scene without a finish, which is why each use asserts it
    // before reading the value.
    const auto atTop = [&](const char* scene) {
        return LevelCheck::FinishSurfaceOf(scenes / (std::string(scene) + ".json"));
    };
    ASSERT_TRUE(atTop("Parkour_0"));
    EXPECT_FLOAT_EQ(*atTop("Parkour_0"), 0.0f);
    ASSERT_TRUE(atTop("Parkour_8"));
    EXPECT_FLOAT_EQ(*atTop("Parkour_8"), -1.5f);
    ASSERT_TRUE(atTop("Parkour_6")) << "the flag rides on the ferry";
    // The expected height is -0.425; the small tolerance allows for the rounding of a sum.
    EXPECT_NEAR(*atTop("Parkour_6"), -0.6f + 0.175f, 1e-4);
    EXPECT_FALSE(atTop("TrapsDemo")) << "a scene without a finish";
}

namespace {

bool IsExtra(const Plan::Press& press) {
    for (const char* element : {"WeaponButton", "AimLeft", "AimRight", "HolsterButton"})
        if (press.element == element) return true;
    // rfind with position 0 can only match at the very start, so this is a prefix test that takes
    // in each numbered stunt button.
    return press.element.rfind("Stunt", 0) == 0;
}

// Works on its own copy, so the caller's plan keeps its extras. The frame count is left as it is,
// including what the extras added to it.
Plan WithoutExtras(Plan plan) {
    std::erase_if(plan.presses, IsExtra);
    return plan;
}

}  // namespace

// The gun and the stunts come on top of the plans a level always got: the same seed gives the
// same base presses with or without them, so the figures of levels without them stay put.
TEST(LevelcheckPlan, GunAndStuntPressesComeOnTopOfTheSameBasePlans) {
    struct Case {
        PlanSampler::Start start;
        PlanSampler::Extras extras;
    };
    const Case cases[] = {
        {PlanSampler::Start::jump, {false, 0}}, {PlanSampler::Start::jump, {true, 0}},
        {PlanSampler::Start::run, {true, 0}},   {PlanSampler::Start::jump, {false, 2}},
        {PlanSampler::Start::jump, {true, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start == PlanSampler::Start::run ? "run" : "jump") +
                     (c.extras.weapon ? ", gun" : "") + ", stunt slots " +
                     std::to_string(c.extras.stuntSlots));
        // Same start and seed; only the extras differ. The first case asks for none, so there the
        // two samplers must agree completely in their presses.
        PlanSampler plain(c.start, 11), extended(c.start, 11, c.extras);
        std::set<std::string> extras;
        int weaponPlans = 0;
        for (int i = 0; i < 200; ++i) {
            const Plan base = plain.Next();
            const Plan plan = extended.Next();
            EXPECT_EQ(WithoutExtras(plan).Describe(), base.Describe());
            // Extras may lengthen a run but not shorten it, or a base press could be cut off.
            EXPECT_GE(plan.frames, base.frames);
            const Plan::Press* weapon = nullptr;
            for (const Plan::Press& press : plan.presses) {
                if (!IsExtra(press)) continue;
                extras.insert(press.element);
                // Points into this round's plan, so it is valid only until the end of the loop
                // body.
                if (press.element == "WeaponButton") weapon = &press;
                if (press.element.rfind("Stunt", 0) == 0) {
                    // The last character is the slot number, which works for single digits: with 2
                    // slots Stunt1 passes and Stunt2 fails.
                    EXPECT_LT(press.element.back() - '0', c.extras.stuntSlots) << press.element;
                }
                // Nothing before the figure is in the air: the first base press after the
                // start (or the start's release) is no later than any of them.
                EXPECT_GT(press.down, base.presses.front().up) << plan.Describe();
            }
            if (!weapon) continue;
            ++weaponPlans;
            // The aim and the put-away come while the mode lasts, and the run outlasts it.
            for (const Plan::Press& press : plan.presses)
                if (press.element == "AimLeft" || press.element == "AimRight" ||
                    press.element == "HolsterButton") {
                    EXPECT_GT(press.down, weapon->up) << plan.Describe();
                    // Limits are counted from the press of the gun button: if it goes down at
                    // frame 100, aiming and putting away must be over before 460, and the run must
                    // have at least 400 frames.
                    EXPECT_LT(press.up, weapon->down + 360) << plan.Describe();
                }
            EXPECT_GE(plan.frames, weapon->down + 300) << plan.Describe();
        }
        // Not each plan has to use the gun, but over 200 plans some must, and without the extra
        // none may.
        EXPECT_EQ(weaponPlans > 0, c.extras.weapon);
        // A set counts a name as 0 or 1, so 3 means each of the three buttons was drawn at least
        // once.
        EXPECT_EQ(
            extras.count("AimLeft") + extras.count("AimRight") + extras.count("HolsterButton"),
            c.extras.weapon ? 3u : 0u);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(extras.count("Stunt" + std::to_string(slot)), slot < c.extras.stuntSlots)
                << "slot " << slot;
    }
}

// The published figures of the levels without the gun were measured on these plans (seed 1):
// a sampler that draws anything else from the first stream moves every figure.
TEST(LevelcheckPlan, TheFirstPlansOfSeedOneStayAsTheFiguresWereMeasuredOn) {
    struct Case {
        PlanSampler::Start start;
        const char* plans[3];
    };
    const Case cases[] = {
        {PlanSampler::Start::jump,
         {"JumpStartButton 31-67, UngrabButton 163-165",
          "JumpStartButton 40-47, RotateLeft 76-94, UngrabButton 283-285",
          "JumpStartButton 33-64, RotateLeft 118-147, UngrabButton 100-102"}},
        {PlanSampler::Start::run,
         {"RunStartButton 31-67, TiltRight 297-311, JumpButton 319-321, RotateLeft 350-368, "
          "UngrabButton 526-528",
          "RunStartButton 31-43, TiltLeft 264-306, JumpButton 367-369, UngrabButton 482-484",
          "RunStartButton 27-61, RotateRight 217-224"}},
    };
    for (const Case& c : cases) {
        // The gun sampler must give the same texts once its extras are stripped, which shows that
        // they don't disturb the base draws.
        PlanSampler plain(c.start, 1), gun(c.start, 1, {true, 0});
        for (const char* expected : c.plans) {
            // The text includes the stored order: in the third jump plan UngrabButton at 100
            // stands after RotateLeft at 118, so sorting the presses would fail here.
            EXPECT_EQ(plain.Next().Describe(), expected);
            EXPECT_EQ(WithoutExtras(gun.Next()).Describe(), expected);
        }
    }
}

TEST(LevelcheckPlan, GunPlansSurviveReplaysAndShifts) {
    PlanSampler sampler(PlanSampler::Start::jump, 3, {true, 0});
    Plan plan;
    // An empty plan has no HolsterButton, so Next is called at least once; the loop then draws
    // until a plan puts the gun away.
    while (std::none_of(plan.presses.begin(), plan.presses.end(),
                        [](const Plan::Press& p) { return p.element == "HolsterButton"; }))
        plan = sampler.Next();
    std::optional<Plan> back = Plan::FromReplay(plan.ToReplay("gun plan"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frames, plan.frames);
    // A replay lists presses in the order they start; the sampler adds the gun's last.
    Plan sorted = plan;
    // Stable, so presses that start in the same frame keep their stored order.
    std::stable_sort(sorted.presses.begin(), sorted.presses.end(),
                     [](const Plan::Press& a, const Plan::Press& b) { return a.down < b.down; });
    EXPECT_EQ(back->Describe(), sorted.Describe());

    for (std::size_t i = 0; i < plan.presses.size(); ++i) {
        if (!IsExtra(plan.presses[i])) continue;
        const int event = static_cast<int>(i) * 2;
        // Moving the press earlier and the release later widens the press, so neither edge can be
        // stopped by the other and the full 3 frames are expected.
        const Plan earlier = plan.WithEventShifted(event, -3);
        const Plan later = plan.WithEventShifted(event + 1, 3);
        EXPECT_EQ(earlier.presses[i].down, plan.presses[i].down - 3) << plan.presses[i].element;
        EXPECT_EQ(later.presses[i].up, plan.presses[i].up + 3) << plan.presses[i].element;
        EXPECT_GT(later.frames, later.presses[i].up);
    }
}

TEST(LevelcheckPlan, TheGunIsOfferedOnlyWhereTheKillerControllerAllowsIt) {
    const std::filesystem::path scenes = std::filesystem::path(STICKFALL_TEST_ASSETS) / "scenes";
    // Two Killer_ scenes expect false, so the answer has to come from what the scene holds and not
    // from its name.
    const std::pair<const char*, bool> cases[] = {
        {"WeaponDemo", true}, {"Killer_0", false}, {"Killer_9", false}, {"Parkour_0", false}};
    for (const auto& [scene, gun] : cases)
        EXPECT_EQ(LevelCheck::OffersWeaponOf(scenes / (std::string(scene) + ".json")), gun)
            << scene;
}
