#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Mathf.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Register.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace {

constexpr int kLimbs = 14;
using Angles = std::array<float, kLimbs>;

const std::array<std::string, kLimbs> kLimbPaths = {"spine0",
                                                    "spine0/spine1",
                                                    "spine0/spine1/spine2",
                                                    "spine0/spine1/spine2/head",
                                                    "spine0/spine1/spine2/rarm1",
                                                    "spine0/spine1/spine2/rarm1/rarm2",
                                                    "spine0/spine1/spine2/larm1",
                                                    "spine0/spine1/spine2/larm1/larm2",
                                                    "spine0/rleg1",
                                                    "spine0/rleg1/rleg2",
                                                    "spine0/rleg1/rleg2/rleg3",
                                                    "spine0/lleg1",
                                                    "spine0/lleg1/lleg2",
                                                    "spine0/lleg1/lleg2/lleg3"};

const std::vector<std::string> kStunts = {
    "stunt_flip_0",        "stunt_stretch_0", "stunt_star_0",      "stunt_half_0",
    "stunt_caterpillar_0", "stunt_ninja_0",   "stunt_parachute_0", "stunt_parachute_1",
    "stunt_rock_0",        "stunt_rock_1",    "stunt_solider_0",   "stunt_solider_1",
    "stunt_student_0",     "stunt_student_1", "stunt_stunned_0",   "stunt_superman_0",
    "stunt_twine_0",       "stunt_yoga_0"};

const std::vector<std::string> kJointStates = {"weak_3_joint",   "weak_2_joint",  "weak_1_joint",
                                               "weak_0_joint",   "default_joint", "strong_0_joint",
                                               "strong_1_joint", "strong_2_joint"};

const char* const kSpring = "StickmanAnimationLimb.spring";
const char* const kDamper = "StickmanAnimationLimb.damper";

// Stands in for the figure's limb component, which registers these two floats in the game.
class LimbStandIn : public Component {
public:
    float spring = 200;
    float damper = 0;
};

// Notes when the take-off event reaches the animator's object.
class TakeOffLog : public Component {
public:
    static std::vector<int>& frames() {
        static std::vector<int> f;
        return f;
    }
    void JumpFinalAnimationEvent() { frames().push_back(Time::frameCount()); }
};

void RegisterStandIns() {
    RegisterAnimationComponents();
    RegisterComponent<TakeOffLog>("TakeOffLog")
        .Method("JumpFinalAnimationEvent", &TakeOffLog::JumpFinalAnimationEvent);
    AnimationBindings::RegisterFloat<LimbStandIn>(kSpring, &LimbStandIn::spring);
    AnimationBindings::RegisterFloat<LimbStandIn>(kDamper, &LimbStandIn::damper);
}

const AnimationClip::Curve* FindCurve(const AnimationClip& clip, const std::string& path,
                                      const std::string& property) {
    for (const AnimationClip::Curve& c : clip.curves())
        if (c.path == path && c.property == property) return &c;
    return nullptr;
}

float ValueAt(const AnimationClip& clip, const std::string& path, const std::string& property,
              float time, float rest = 0) {
    const AnimationClip::Curve* c = FindCurve(clip, path, property);
    return c ? c->curve.Evaluate(time) : rest;
}

Angles PoseAt(const AnimationClip& clip, float time) {
    Angles a{};
    for (int i = 0; i < kLimbs; ++i) a[i] = ValueAt(clip, kLimbPaths[i], "rotation.z", time);
    return a;
}

// What a stunt shows while the player holds it: the end of a stunt that settles into its
// pose, the average over one pass of a stunt that keeps moving.
Angles HeldPose(const AnimationClip& clip) {
    if (!clip.loop()) return PoseAt(clip, clip.length());
    constexpr int kSamples = 48;
    Angles sum{};
    for (int s = 0; s < kSamples; ++s) {
        Angles a = PoseAt(clip, clip.length() * s / kSamples);
        for (int i = 0; i < kLimbs; ++i) sum[i] += a[i] / kSamples;
    }
    return sum;
}

float Difference(const Angles& a, const Angles& b) {
    float d = 0;
    for (int i = 0; i < kLimbs; ++i) d += std::fabs(a[i] - b[i]);
    return d;
}

class StickmanClipsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterStandIns();
        Assets::setRoot(STICKFALL_TEST_ASSETS);
        std::string error;
        controller = AnimatorController::Load("Stickman", &error);
        ASSERT_TRUE(controller) << error;
        ASSERT_EQ(controller->layers().size(), 2u);
    }

    const AnimatorController::Layer& Layer(int index) const { return controller->layers()[index]; }
    const AnimatorController::State* State(int layer, const std::string& name) const {
        int s = Layer(layer).FindState(name);
        return s < 0 ? nullptr : &Layer(layer).states[s];
    }
    const AnimationClip& Clip(const AnimatorController::Motion& motion) const {
        return *controller->clips()[motion.clip];
    }
    // The clip of a single-clip state on layer 0.
    const AnimationClip& MotionClip(const std::string& state) const {
        const AnimatorController::State* s = State(0, state);
        EXPECT_TRUE(s) << state;
        return Clip(s->motions.front());
    }
    std::vector<const AnimationClip*> LayerClips(int layer) const {
        std::vector<const AnimationClip*> clips;
        for (const auto& s : Layer(layer).states)
            for (const auto& m : s.motions) clips.push_back(&Clip(m));
        return clips;
    }

    std::shared_ptr<AnimatorController> controller;
};

TEST_F(StickmanClipsTest, AnimatorHasEveryStateAndParameterTheFigurePlays) {
    std::map<std::string, float> parameters;
    for (const auto& p : controller->parameters()) parameters[p.name] = p.defaultValue;
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_NEAR(parameters["stunt_transition_speed"], 1 / 0.35f, 1e-4);
    EXPECT_FLOAT_EQ(parameters["RunSpeed"], 1);
    EXPECT_FLOAT_EQ(parameters["JumpFromPositionDirection"], 0);

    std::vector<std::string> motion = {"standing_idle", "run",          "jump_from_position_blend",
                                       "enemy_shock_0", "enemy_idle_0", "enemy_idle_1",
                                       "enemy_idle_2"};
    motion.insert(motion.end(), kStunts.begin(), kStunts.end());
    for (const std::string& name : motion) {
        EXPECT_TRUE(State(0, name)) << name << " is missing on layer 0";
        EXPECT_FALSE(State(1, name)) << name << " must not be on layer 1";
    }
    EXPECT_EQ(Layer(0).states[Layer(0).defaultState].name, "standing_idle");
    EXPECT_TRUE(MotionClip("standing_idle").loop());
    EXPECT_TRUE(MotionClip("run").loop());
    EXPECT_EQ(State(0, "run")->speedParameter, controller->FindParameter("RunSpeed"));

    const AnimatorController::State* jump = State(0, "jump_from_position_blend");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->blendParameter, controller->FindParameter("JumpFromPositionDirection"));
    ASSERT_EQ(jump->motions.size(), 2u);
    EXPECT_FLOAT_EQ(jump->motions[0].threshold, 0);
    EXPECT_FLOAT_EQ(jump->motions[1].threshold, 1);

    std::vector<std::string> joints;
    for (const auto& s : Layer(1).states) joints.push_back(s.name);
    EXPECT_EQ(joints, kJointStates);
    EXPECT_EQ(Layer(1).states[Layer(1).defaultState].name, "default_joint");

    int bridges = 0;
    for (const auto& s : Layer(0).states) {
        if (s.name.rfind("transition_", 0) != 0) continue;
        ++bridges;
        EXPECT_EQ(s.speedParameter, controller->FindParameter("stunt_transition_speed")) << s.name;
    }
    EXPECT_GE(bridges, 1);
    EXPECT_TRUE(State(0, "transition_stunt_star_0_to_stunt_superman_0"));
}

TEST_F(StickmanClipsTest, EveryClipFileIsPlayedAndWritesOnlyTheFiguresLimbs) {
    std::set<std::string> used;
    for (const auto& clip : controller->clips()) used.insert(clip->name());
    const std::filesystem::path folder =
        std::filesystem::path(STICKFALL_TEST_ASSETS) / "clips" / "Stickman";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_TRUE(used.count("Stickman/" + entry.path().stem().string()))
            << entry.path().filename().string() << " is in no state of the animator";
    }

    const std::set<std::string> paths(kLimbPaths.begin(), kLimbPaths.end());
    for (const AnimationClip* clip : LayerClips(0)) {
        SCOPED_TRACE(clip->name());
        std::set<std::string> posed;
        for (const AnimationClip::Curve& c : clip->curves()) {
            EXPECT_TRUE(paths.count(c.path)) << "no limb at \"" << c.path << "\"";
            if (c.property == "rotation.z")
                posed.insert(c.path);
            else
                EXPECT_TRUE(c.path == "spine0" &&
                            (c.property == "position.x" || c.property == "position.y"))
                    << c.property << " of \"" << c.path << "\" on the motion layer";
        }
        // A limb left out would fall back to its rest angle half-way through a cross-fade.
        EXPECT_EQ(posed, paths);
    }
    for (const AnimationClip* clip : LayerClips(1)) {
        SCOPED_TRACE(clip->name());
        std::set<std::pair<std::string, std::string>> written, expected;
        for (const AnimationClip::Curve& c : clip->curves()) written.insert({c.path, c.property});
        for (const std::string& path : kLimbPaths) {
            expected.insert({path, kSpring});
            expected.insert({path, kDamper});
        }
        EXPECT_EQ(written, expected);
    }
}

// Knees only bend backwards and elbows forwards; nothing asks a joint for more than a body
// (and the ragdoll's hinge limits) can give. Sampled finely, so a curve that overshoots its
// keys fails too.
TEST_F(StickmanClipsTest, LimbAnglesStayWithinTheirJointsReach) {
    struct Range {
        const char* limb;
        float low, high;
    } ranges[] = {
        {"spine0", -30, 30}, {"spine1", -45, 30}, {"spine2", -45, 30},
        {"head", -45, 45},   {"arm1", -75, 230},  {"arm2", -5, 150},
        {"leg1", -90, 135},  {"leg2", -160, 5},   {"leg3", -50, 50},
    };
    auto rangeOf = [&](const std::string& path) -> const Range* {
        const std::string limb = path.substr(path.rfind('/') + 1);
        for (const Range& r : ranges)
            if (limb == r.limb || limb.substr(1) == r.limb) return &r;
        return nullptr;
    };
    for (const AnimationClip* clip : LayerClips(0))
        for (const AnimationClip::Curve& c : clip->curves()) {
            if (c.property != "rotation.z") continue;
            const Range* r = rangeOf(c.path);
            ASSERT_TRUE(r) << c.path;
            float low = 1e9f, high = -1e9f;
            for (int s = 0; s <= 240; ++s) {
                float v = c.curve.Evaluate(clip->length() * s / 240);
                low = std::min(low, v);
                high = std::max(high, v);
            }
            EXPECT_GE(low, r->low) << clip->name() << ": " << c.path;
            EXPECT_LE(high, r->high) << clip->name() << ": " << c.path;
        }
}

TEST_F(StickmanClipsTest, EveryStuntHoldsAPoseClearlyUnlikeEveryOther) {
    // Degrees summed over the fourteen limbs; two poses closer than this read as one.
    constexpr float kMinDifference = 90;
    std::vector<Angles> held;
    for (const std::string& stunt : kStunts) {
        const AnimationClip& clip = MotionClip(stunt);
        held.push_back(HeldPose(clip));
        if (!clip.loop()) {
            // A stunt that ends on its pose has reached it well before the end.
            EXPECT_LT(Difference(PoseAt(clip, clip.length() * 0.5f), held.back()), 1) << stunt;
        }
    }
    float closest = 1e9f;
    std::string closestPair;
    for (std::size_t a = 0; a < kStunts.size(); ++a)
        for (std::size_t b = a + 1; b < kStunts.size(); ++b) {
            const float d = Difference(held[a], held[b]);
            EXPECT_GT(d, kMinDifference) << kStunts[a] << " and " << kStunts[b] << " hold "
                                         << "poses only " << d << " degrees apart";
            if (d < closest) {
                closest = d;
                closestPair = kStunts[a] + " / " + kStunts[b];
            }
        }
    RecordProperty("closest_stunts", closestPair + ": " + std::to_string(closest));
}

TEST_F(StickmanClipsTest, StandingJumpsTakeOffOnceAfterACrouch) {
    const AnimatorController::State* jump = State(0, "jump_from_position_blend");
    ASSERT_TRUE(jump);
    std::vector<float> takeOffs, lengths;
    for (const auto& motion : jump->motions) {
        const AnimationClip& clip = Clip(motion);
        SCOPED_TRACE(clip.name());
        EXPECT_FALSE(clip.loop());
        std::vector<float> times;
        for (const AnimationClip::Event& e : clip.events())
            if (e.function == "JumpFinalAnimationEvent") times.push_back(e.time);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_GE(times[0], 0.3f);
        EXPECT_LE(times[0], 0.5f);
        takeOffs.push_back(times[0]);
        lengths.push_back(clip.length());
        // The hips sink before the take-off and are back up at it.
        const float standing = ValueAt(clip, "spine0", "position.y", 0, 0.9f);
        const float crouched = ValueAt(clip, "spine0", "position.y", times[0] - 0.1f, 0.9f);
        const float launched = ValueAt(clip, "spine0", "position.y", times[0], 0.9f);
        EXPECT_LT(crouched, standing - 0.15f);
        EXPECT_GT(launched, standing - 0.05f);
    }
    // Blended, the two clips run in step; sharing the take-off frame, they raise it together.
    EXPECT_EQ(takeOffs.front(), takeOffs.back());
    EXPECT_EQ(lengths.front(), lengths.back());
}

TEST_F(StickmanClipsTest, JointStrengthRisesFromWeakToStrongOnEveryLimb) {
    for (const std::string& path : kLimbPaths) {
        SCOPED_TRACE(path);
        float previous = 0;
        for (const std::string& name : kJointStates) {
            const AnimatorController::State* s = State(1, name);
            ASSERT_TRUE(s) << name;
            const AnimationClip& clip = Clip(s->motions.front());
            const float spring = ValueAt(clip, path, kSpring, 0, -1);
            const float damper = ValueAt(clip, path, kDamper, 0, -1);
            EXPECT_GT(spring, previous) << name;
            EXPECT_GT(damper, 0) << name;
            EXPECT_LT(damper, spring) << name;
            // The strength holds for as long as the state plays.
            EXPECT_EQ(ValueAt(clip, path, kSpring, clip.length()), spring) << name;
            previous = spring;
        }
    }
}

TEST_F(StickmanClipsTest, LoopsJoinWithoutAJumpOrAKink) {
    for (const AnimationClip* clip : LayerClips(0)) {
        if (!clip->loop()) continue;
        for (const AnimationClip::Curve& c : clip->curves()) {
            const auto& keys = c.curve.keys();
            EXPECT_NEAR(c.curve.Evaluate(0), c.curve.Evaluate(clip->length()), 0.01f)
                << clip->name() << ": " << c.path;
            if (keys.size() > 1) {
                EXPECT_FLOAT_EQ(keys.back().time, clip->length()) << clip->name() << ": " << c.path;
                EXPECT_NEAR(keys.front().outTangent, keys.back().inTangent, 0.1f)
                    << clip->name() << ": " << c.path;
            }
        }
    }
}

// A bridge is played at once in place of the stunt it leaves and runs one second at the
// transition speed, so it must start on that stunt's pose and end on the next one's.
TEST_F(StickmanClipsTest, BridgesRunFromOneStuntsPoseToTheNext) {
    for (const auto& s : Layer(0).states) {
        if (s.name.rfind("transition_", 0) != 0) continue;
        SCOPED_TRACE(s.name);
        const std::string names = s.name.substr(std::string("transition_").size());
        const std::size_t split = names.find("_to_");
        ASSERT_NE(split, std::string::npos);
        const std::string from = names.substr(0, split), to = names.substr(split + 4);
        ASSERT_NE(std::find(kStunts.begin(), kStunts.end(), from), kStunts.end()) << from;
        ASSERT_NE(std::find(kStunts.begin(), kStunts.end(), to), kStunts.end()) << to;
        const AnimationClip& bridge = Clip(s.motions.front());
        EXPECT_FALSE(bridge.loop());
        EXPECT_NEAR(bridge.length(), 1.0f, 1e-4);
        const AnimationClip& target = MotionClip(to);
        const Angles arrival = target.loop() ? PoseAt(target, 0) : HeldPose(target);
        EXPECT_LT(Difference(PoseAt(bridge, bridge.length()), arrival), 1);
        const AnimationClip& source = MotionClip(from);
        if (!source.loop()) {
            EXPECT_LT(Difference(PoseAt(bridge, 0), HeldPose(source)), 1);
        }
    }
}

// The clips on a skeleton built as the figure's prefab builds it: every curve finds its limb
// and the events reach the object that holds the animator.
class StickmanSkeletonTest : public StickmanClipsTest {
protected:
    void SetUp() override {
        StickmanClipsTest::SetUp();
        if (HasFatalFailure()) return;
        TakeOffLog::frames().clear();
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        GameObject* root = GameObject::Create("Animation");
        for (const std::string& path : kLimbPaths) {
            const std::size_t slash = path.rfind('/');
            Transform* parent = slash == std::string::npos
                                    ? root->transform()
                                    : root->transform()->Find(path.substr(0, slash));
            ASSERT_TRUE(parent) << path;
            GameObject* limb = GameObject::Create(path.substr(slash + 1));
            limb->transform()->SetParent(parent, false);
            limb->AddComponent<LimbStandIn>();
            const std::string name = limb->name();
            glm::vec3 at{0, 0, 0};
            if (name == "spine0") at = {0, 0.9f, 0};
            if (name == "spine1" || name == "spine2" || name == "head") at = {0, 0.18f, 0};
            if (name == "rarm1" || name == "larm1") at = {0, 0.16f, 0};
            if (name == "rarm2" || name == "larm2") at = {0, -0.3f, 0};
            if (name == "rleg2" || name == "lleg2" || name == "rleg3" || name == "lleg3")
                at = {0, -0.42f, 0};
            limb->transform()->setLocalPosition(at);
        }
        root->AddComponent<TakeOffLog>();
        animator = root->AddComponent<Animator>();
        animator->setController(controller);
    }
    void TearDown() override {
        Engine::instance().RemoveSystems();
        StickmanClipsTest::TearDown();
    }
    Transform* Limb(const std::string& path) const { return animator->transform()->Find(path); }

    Animator* animator = nullptr;
};

TEST_F(StickmanSkeletonTest, EveryStatePlaysWithoutAComplaint) {
    LogCapture log;
    for (int layer = 0; layer < 2; ++layer)
        for (const auto& s : Layer(layer).states) {
            animator->Play(s.name, layer);
            Step(2);
        }
    for (const LogLine& line : log.lines()) ADD_FAILURE() << line.text;
}

TEST_F(StickmanSkeletonTest, EveryLimbTakesTheStuntPoseAndTheJointStrength) {
    for (const std::string& stunt : {std::string("stunt_star_0"), std::string("stunt_flip_0")}) {
        SCOPED_TRACE(stunt);
        animator->Play(stunt, 0);
        animator->Play("strong_2_joint", 1);
        RunFor(1.2);
        const AnimationClip& clip = MotionClip(stunt);
        const AnimationClip& joints = Clip(State(1, "strong_2_joint")->motions.front());
        for (int i = 0; i < kLimbs; ++i) {
            Transform* limb = Limb(kLimbPaths[i]);
            ASSERT_TRUE(limb) << kLimbPaths[i];
            const AnimationClip::Curve* curve = FindCurve(clip, kLimbPaths[i], "rotation.z");
            ASSERT_TRUE(curve) << kLimbPaths[i];
            const float held = curve->curve.Evaluate(clip.length());
            EXPECT_LT(
                std::fabs(Mathf::DeltaAngle(Mathf::EulerAngles(limb->localRotation()).z, held)),
                0.5f)
                << kLimbPaths[i];
            auto* standIn = limb->gameObject()->GetComponent<LimbStandIn>();
            EXPECT_FLOAT_EQ(standIn->spring, ValueAt(joints, kLimbPaths[i], kSpring, 0));
            EXPECT_FLOAT_EQ(standIn->damper, ValueAt(joints, kLimbPaths[i], kDamper, 0));
        }
    }
}

TEST_F(StickmanSkeletonTest, AStandingJumpRaisesTheTakeOffInOneFrameWhateverTheDirection) {
    for (float direction : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE("direction " + std::to_string(direction));
        TakeOffLog::frames().clear();
        animator->SetFloat("JumpFromPositionDirection", direction);
        animator->Play("jump_from_position_blend", 0);
        const int start = Time::frameCount();
        float lowest = 10;
        for (int frame = 0; frame < 60; ++frame) {
            Step(1);
            lowest = std::min(lowest, Limb("spine0")->localPosition().y);
        }
        // Both clips of a half-way blend raise it, in the same frame: the figure's callback
        // takes the first and drops the other as too close.
        ASSERT_EQ(TakeOffLog::frames().size(), direction == 0.5f ? 2u : 1u);
        EXPECT_EQ(TakeOffLog::frames().front(), TakeOffLog::frames().back());
        const float seconds = (TakeOffLog::frames().front() - start) / 60.0f;
        EXPECT_GE(seconds, 0.3f);
        EXPECT_LE(seconds, 0.5f + 1 / 60.0f);
        EXPECT_LT(lowest, 0.75f) << "the hips never crouched";
    }
}

}  // namespace
