#include "StickmanClips.h"

#include <cmath>
#include <numbers>

namespace {

using L = Pose::Limb;

constexpr float kJumpLength = 0.9f;
// The frame the feet leave the ground; both standing jumps share it, so that a blend of the
// two raises both events in the same frame.
constexpr float kTakeOff = 0.4f;
// The standing jumps dip by kDip and are deepest at kSquat; from kCrouched they hold the
// crouch that springs at kSpring. The crouch's second key keeps its curves flat there, so the
// spring into the take-off is the same whatever comes before it.
constexpr float kDip = 0.08f;
constexpr float kSquat = 0.18f;
constexpr float kCrouched = 0.28f;
constexpr float kSpring = 0.3f;

// A stunt moves from a half-way lead-in to its pose within this time, then holds the pose
// until the clip ends.
constexpr float kStuntSettle = 0.3f;
constexpr float kStuntLength = 1.0f;
// Bridges last one second, so that the speed parameter 1 / transition time makes them take
// exactly the transition time.
constexpr float kBridgeLength = 1.0f;

const Pose kStand;

// Arms reaching up in a narrow V, body long, toes pointed.
Pose StretchPose() {
    return Pose().Spine(0, 4, 4).Head(10).RArm(166, 0).LArm(194, 0).Legs(0, 0, -45);
}

// Knees pulled to the chest, hands on the shins.
Pose FlipPose() {
    return Pose()
        .Spine(0, -22, -18)
        .Head(-20)
        .RArm(20, 65)
        .LArm(30, 60)
        .RLeg(130, -155, -20)
        .LLeg(124, -150, -15);
}

// Arms and legs flung apart in an X.
Pose StarPose() {
    return Pose()
        .Spine(0, 0, 2)
        .Head(10)
        .RArm(135, 0)
        .LArm(220, 0)
        .RLeg(40, 0, -20)
        .LLeg(-35, 0, -20);
}

// Folded at the hips, legs straight forward, hands reaching for the toes.
Pose HalfPose() {
    return Pose().Spine(0, -30, -25).Head(-5).RArm(150, 0).LArm(158, 0).Legs(100, 0, -35);
}

// One knee up, front fist forward, back fist by the chin.
Pose NinjaPose() {
    return Pose()
        .Spine(0, -6, -4)
        .Head(6)
        .RArm(75, 85)
        .LArm(30, 120)
        .RLeg(100, -105, -15)
        .LLeg(-8, -12, 10);
}

// The skydiver's arch seen from the side, belly to the ground: back bowed, arms reaching
// past the head with the forearms lifted, shins raised behind.
Pose Parachute0Pose() {
    return Pose()
        .Spine(0, 14, 14)
        .Head(25)
        .RArm(165, 75)
        .LArm(175, 65)
        .RLeg(-20, -75, -20)
        .LLeg(-12, -85, -25);
}

// Spread-eagle: arms open high in a wide V, legs apart, every joint a little bent.
Pose Parachute1Pose() {
    return Pose()
        .Spine(0, 6, 6)
        .Head(15)
        .RArm(120, 35)
        .LArm(215, 10)
        .RLeg(35, -50, -10)
        .LLeg(-30, -40, -15);
}

// Air guitar: leaning back, strumming hand at the hip, fretting hand out along the neck.
Pose Rock0Pose() {
    return Pose()
        .Spine(0, 14, 10)
        .Head(-18)
        .RArm(25, 75)
        .LArm(70, 40)
        .RLeg(45, -60, 15)
        .LLeg(-30, -5, -5);
}

// Devil horns: one arm straight up, head thrown back, legs astride.
Pose Rock1Pose() {
    return Pose()
        .Spine(0, 10, 10)
        .Head(22)
        .RArm(172, 6)
        .LArm(35, 115)
        .RLeg(40, -15, -10)
        .LLeg(-35, -15, -10);
}

// Stiff as a board, hand at the brow.
Pose Solider0Pose() {
    return Pose().Spine(0, 0, 4).Head(3).RArm(96, 117).LArm(0, 0).Legs(0, 0, 0);
}

// Sitting cross-legged, head bowed over a book held in both hands.
Pose Student0Pose() {
    return Pose()
        .Spine(0, -6, -10)
        .Head(-28)
        .RArm(35, 85)
        .LArm(25, 95)
        .RLeg(80, -150, 25)
        .LLeg(72, -142, 20);
}

// Sitting on a chair, one hand up, the other resting on the desk.
Pose Student1Pose() {
    return Pose()
        .Spine(0, -3, 0)
        .Head(8)
        .RArm(172, 8)
        .LArm(45, 45)
        .RLeg(92, -88, -4)
        .LLeg(88, -92, 4);
}

// Arms first: both overhead to the front, chest lifted, head up, one knee bent behind.
Pose SupermanPose() {
    return Pose()
        .Spine(0, 8, 8)
        .Head(28)
        .RArm(172, 0)
        .LArm(162, 5)
        .RLeg(0, -50, -35)
        .LLeg(-6, 0, -40);
}

// The splits, reaching forward over the front leg.
Pose TwinePose() {
    return Pose()
        .Spine(0, 0, 3)
        .Head(8)
        .RArm(100, 5)
        .LArm(90, 5)
        .RLeg(95, 0, -30)
        .LLeg(-85, 0, -30);
}

// Tree: on one straight leg, the other foot against its knee, palms together overhead.
Pose YogaPose() {
    return Pose()
        .Spine(0, 0, 0)
        .Head(0)
        .RArm(172, 30)
        .LArm(178, 25)
        .RLeg(55, -125, 20)
        .LLeg(0, 0, 0);
}

KeyedClip HoldStunt(const std::string& name, const Pose& held, const Pose& leadIn) {
    KeyedClip clip;
    clip.name = name;
    clip.length = kStuntLength;
    clip.keys = {{0, leadIn}, {kStuntSettle, held}, {kStuntLength, held}};
    return clip;
}

KeyedClip HoldStunt(const std::string& name, const Pose& held) {
    return HoldStunt(name, held, Pose::Mix(kStand, held, 0.55f));
}

// A loop through `poses`, evenly spaced, back to the first.
KeyedClip Cycle(const std::string& name, float length, const std::vector<Pose>& poses) {
    KeyedClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = true;
    const float step = length / static_cast<float>(poses.size());
    for (std::size_t i = 0; i < poses.size(); ++i)
        clip.keys.push_back({step * static_cast<float>(i), poses[i]});
    clip.keys.push_back({length, poses.front()});
    return clip;
}

// A loop through keys at given times; the pose at 0 closes it at `length`.
KeyedClip TimedCycle(const std::string& name, float length, std::vector<KeyedClip::Key> keys) {
    KeyedClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = true;
    clip.keys = std::move(keys);
    clip.keys.push_back({length, clip.keys.front().pose});
    return clip;
}

KeyedClip Bridge(const std::string& from, const Pose& start, const std::string& to, const Pose& end,
                 std::vector<KeyedClip::Key> between) {
    KeyedClip clip;
    clip.name = "transition_" + from + "_to_" + to;
    clip.length = kBridgeLength;
    clip.keys.push_back({0, start});
    for (KeyedClip::Key& k : between) clip.keys.push_back(k);
    clip.keys.push_back({kBridgeLength, end});
    return clip;
}

KeyedClip StandingIdle() {
    Pose rest = Pose().Spine(0, 1, 1).Head(-2).RArm(6, 10).LArm(-4, 12);
    Pose inhale = Pose().Spine(0, 0, 3).Head(-3).RArm(9, 8).LArm(-1, 10);
    return TimedCycle("standing_idle", 2.4f, {{0, rest}, {1.1f, inhale}});
}

KeyedClip Run() {
    // Six phases of one stride, a tenth of a second apart; the left side runs half a stride
    // behind the right, and each arm swings against its own leg.
    struct Leg {
        float hip, knee, ankle;
    };
    struct Arm {
        float shoulder, elbow;
    };
    const Leg legs[6] = {
        {35, -10, 5},      // heel strike
        {10, -35, 20},     // loaded under the hips
        {-30, -15, -30},   // push-off
        {-25, -100, -20},  // heel kicks up
        {50, -120, -10},   // knee drives
        {60, -50, 0},      // reaching for the next step
    };
    const Arm arms[6] = {{-45, 75}, {-20, 80}, {25, 95}, {60, 105}, {30, 95}, {-20, 80}};
    const float lean[6] = {-7, -10, -7, -7, -10, -7};
    std::vector<Pose> poses;
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 3) % 6;
        poses.push_back(Pose()
                            .Spine(0, lean[i], -6)
                            .Head(10)
                            .RArm(arms[i].shoulder, arms[i].elbow)
                            .LArm(arms[j].shoulder, arms[j].elbow)
                            .RLeg(legs[i].hip, legs[i].knee, legs[i].ankle)
                            .LLeg(legs[j].hip, legs[j].knee, legs[j].ankle));
    }
    KeyedClip run = Cycle("run", 0.6f, poses);
    // Two strides of about a metre each; the animator carries the figure along.
    run.rootMotionX = 2.0f;
    return run;
}

// While the jump button is held the figure sinks a little and waits, knees bent and arms
// back, so the leap has its gathering; the jump then leaves this short pose, not the long
// idle, and its own crouch shows whole.
KeyedClip JumpReady() {
    KeyedClip clip;
    clip.name = "jump_ready";
    clip.length = 0.4f;
    clip.movesHips = true;
    Pose stand = Pose().Arms(5, 10);
    Pose ready =
        Pose().Spine(0, -10, -6).Head(8).Arms(-30, 15).Legs(35, -62, 27).Hips(-0.05f, 0.8f);
    clip.keys = {{0, stand}, {0.3f, ready}, {0.4f, ready}};
    return clip;
}

// The crouch keeps the ankles under the standing spot: thighs 60 degrees forward and shins
// 40 back bring the hips down 0.31 and back 0.09. Before it the figure sinks into a deep squat
// (thighs past level, hips down 0.64), so the gathering reads even through the cross-fade from
// the idle pose the jump starts with; the keys from the crouch on shape the take-off.
KeyedClip JumpUp() {
    KeyedClip clip;
    clip.name = "jump_from_position_up";
    clip.length = kJumpLength;
    clip.movesHips = true;
    Pose stand = Pose().Arms(5, 10);
    Pose dip = Pose().Spine(0, -8, -5).Head(6).Arms(-25, 15).Legs(28, -50, 22).Hips(-0.03f, 0.82f);
    Pose squat =
        Pose().Spine(0, -24, -16).Head(22).Arms(-75, 20).Legs(100, -150, 50).Hips(-0.09f, 0.26f);
    Pose crouch =
        Pose().Spine(0, -18, -12).Head(15).Arms(-55, 15).Legs(60, -100, 40).Hips(-0.09f, 0.59f);
    Pose launch =
        Pose().Spine(0, 3, 3).Head(10).RArm(165, 5).LArm(160, 5).Legs(0, 0, -35).Hips(0, 0.97f);
    Pose rise = Pose().Spine(0, 2, 2).Head(8).RArm(172, 0).LArm(168, 0).Legs(0, -5, -40);
    Pose air = Pose()
                   .Spine(0, 0, 0)
                   .Head(5)
                   .RArm(170, 8)
                   .LArm(166, 8)
                   .RLeg(2, -15, -35)
                   .LLeg(-2, -10, -35);
    clip.keys = {{0, stand},        {kDip, dip},        {kSquat, squat}, {kCrouched, crouch},
                 {kSpring, crouch}, {kTakeOff, launch}, {0.55f, rise},   {kJumpLength, air}};
    clip.events = {{kTakeOff, "JumpFinalAnimationEvent"}};
    return clip;
}

// Deeper crouch with the chest over the knees, then the whole body tips forward and the arms
// throw ahead; in the air one knee drives like a long jump.
KeyedClip JumpForward() {
    KeyedClip clip;
    clip.name = "jump_from_position_forward";
    clip.length = kJumpLength;
    clip.movesHips = true;
    Pose stand = Pose().Arms(5, 10);
    Pose dip =
        Pose().Spine(0, -12, -8).Head(10).Arms(-30, 15).Legs(30, -52, 22).Hips(-0.04f, 0.81f);
    Pose squat =
        Pose().Spine(0, -36, -22).Head(30).Arms(-75, 20).Legs(100, -150, 50).Hips(-0.1f, 0.26f);
    Pose crouch =
        Pose().Spine(0, -28, -17).Head(25).Arms(-70, 15).Legs(65, -105, 40).Hips(-0.1f, 0.57f);
    Pose launch = Pose()
                      .Spine(-25, -5, 0)
                      .Head(15)
                      .RArm(125, 10)
                      .LArm(118, 10)
                      .RLeg(0, 0, -30)
                      .LLeg(-10, -5, -35)
                      .Hips(0.33f, 0.92f);
    Pose stride = Pose()
                      .Spine(-20, -2, 0)
                      .Head(12)
                      .RArm(115, 15)
                      .LArm(108, 15)
                      .RLeg(45, -70, -10)
                      .LLeg(-15, -20, -30)
                      .Hips(0.2f, 0.9f);
    Pose air = Pose()
                   .Spine(-10, 0, 0)
                   .Head(10)
                   .RArm(130, 15)
                   .LArm(124, 15)
                   .RLeg(55, -60, -10)
                   .LLeg(20, -50, -20);
    clip.keys = {{0, stand},        {kDip, dip},        {kSquat, squat}, {kCrouched, crouch},
                 {kSpring, crouch}, {kTakeOff, launch}, {0.55f, stride}, {kJumpLength, air}};
    clip.events = {{kTakeOff, "JumpFinalAnimationEvent"}};
    return clip;
}

KeyedClip Stretch() {
    Pose gather = Pose().Spine(0, -4, -2).Head(-5).Arms(100, 40).Legs(5, -10, -15);
    return HoldStunt("stunt_stretch_0", StretchPose(), gather);
}

// A wave rolling from the hands through the spine to the toes, over and over.
KeyedClip Caterpillar() {
    constexpr int kPhases = 8;
    constexpr float kLag = 60;  // degrees of phase from one joint to the next
    auto wave = [](int phase, int joint) {
        float a = (360.0f * phase / kPhases - kLag * joint) * std::numbers::pi_v<float> / 180;
        return std::sin(a);
    };
    std::vector<Pose> poses;
    for (int i = 0; i < kPhases; ++i) {
        Pose p;
        p.angles[L::rarm1] = 165 + 20 * wave(i, 0);
        p.angles[L::larm1] = 158 + 20 * wave(i, 0);
        p.angles[L::rarm2] = p.angles[L::larm2] = 15 + 15 * wave(i, 0);
        p.angles[L::head] = 15 * wave(i, 1);
        p.angles[L::spine2] = 22 * wave(i, 2);
        p.angles[L::spine1] = 22 * wave(i, 3);
        p.angles[L::rleg1] = p.angles[L::lleg1] = 25 * wave(i, 4);
        p.angles[L::rleg2] = p.angles[L::lleg2] = -30 + 30 * wave(i, 5);
        p.angles[L::rleg3] = p.angles[L::lleg3] = -20 + 20 * wave(i, 6);
        poses.push_back(p);
    }
    return Cycle("stunt_caterpillar_0", 1.2f, poses);
}

// Strums twice a beat and bangs the head once.
KeyedClip Rock0() {
    Pose up = Rock0Pose().RArm(20, 55).Head(-25);
    Pose down = Rock0Pose().RArm(35, 100).Head(-15);
    Pose up2 = Rock0Pose().RArm(20, 55).Head(-5);
    Pose down2 = Rock0Pose().RArm(35, 100).Head(-15);
    return Cycle("stunt_rock_0", 0.6f, {up, down, up2, down2});
}

// Goose step: straight legs kicked high, straight arms swinging against them.
KeyedClip Solider1() {
    Pose right =
        Pose().Spine(0, 0, 3).Head(3).RArm(-35, 0).LArm(55, 0).RLeg(65, 0, 0).LLeg(-5, 0, 0);
    Pose left =
        Pose().Spine(0, 0, 3).Head(3).RArm(55, 0).LArm(-35, 0).RLeg(-5, 0, 0).LLeg(65, 0, 0);
    return Cycle("stunt_solider_1", 1.0f, {right, left});
}

// Limp and dizzy: every limb flops around on its own beat.
KeyedClip Stunned() {
    constexpr int kPhases = 8;
    const float table[Pose::kLimbCount][kPhases] = {
        {0, 4, 0, -4, 0, 4, 0, -4},                // spine0
        {6, -4, -8, 2, 8, 0, -6, 4},               // spine1
        {-5, 6, 10, -2, -8, 4, 8, -4},             // spine2
        {25, -10, -28, 5, 28, -5, -25, 10},        // head
        {130, 60, 20, 90, 150, 40, 10, 100},       // rarm1
        {40, 90, 30, 70, 20, 80, 50, 60},          // rarm2
        {30, 110, 150, 50, 10, 120, 160, 60},      // larm1
        {70, 30, 80, 40, 90, 20, 60, 50},          // larm2
        {20, -15, 35, 5, -20, 30, -10, 15},        // rleg1
        {-40, -10, -70, -20, -30, -60, -15, -50},  // rleg2
        {-10, 10, -25, 0, -20, 5, -30, -5},        // rleg3
        {-15, 25, -5, 35, 10, -20, 30, 0},         // lleg1
        {-20, -60, -30, -10, -70, -25, -45, -15},  // lleg2
        {0, -20, 10, -30, -5, -15, 5, -25},        // lleg3
    };
    std::vector<Pose> poses(kPhases);
    for (int i = 0; i < kPhases; ++i)
        for (int limb = 0; limb < Pose::kLimbCount; ++limb) poses[i].angles[limb] = table[limb][i];
    return Cycle("stunt_stunned_0", 1.6f, poses);
}

// Thrown back by the shock, arms up, everything shaking.
KeyedClip EnemyShock() {
    Pose jolt = Pose()
                    .Spine(0, 8, 10)
                    .Head(25)
                    .RArm(150, 35)
                    .LArm(200, 30)
                    .RLeg(10, -25, -15)
                    .LLeg(-10, -20, -15);
    std::vector<Pose> poses;
    for (int i = 0; i < 8; ++i) {
        const float s = (i % 2 == 0) ? 1.0f : -1.0f;
        const float big = (i % 4 < 2) ? 1.0f : 0.6f;
        Pose p = jolt;
        p.angles[L::rarm1] += 15 * s * big;
        p.angles[L::larm1] -= 15 * s * big;
        p.angles[L::rarm2] += 15 * s;
        p.angles[L::larm2] -= 12 * s;
        p.angles[L::head] += 10 * s * big;
        p.angles[L::spine2] += 4 * s;
        p.angles[L::rleg2] -= 10 * (1 + s) / 2;
        p.angles[L::lleg2] -= 10 * (1 - s) / 2;
        poses.push_back(p);
    }
    return Cycle("enemy_shock_0", 0.4f, poses);
}

Pose EnemyRest() {
    return Pose().Spine(0, 1, 1).Head(-2).RArm(6, 10).LArm(-4, 12);
}

// Shades the eyes and scans the sky, then looks down at the feet.
KeyedClip EnemyIdleLook() {
    Pose rest = EnemyRest();
    Pose lookout = rest.Spine(0, 2, 4).Head(20).RArm(60, 135);
    Pose scan = rest.Spine(0, 1, 3).Head(12).RArm(62, 130);
    Pose down = rest.Spine(0, -3, -4).Head(-18);
    return TimedCycle("enemy_idle_0", 3.2f,
                      {{0, rest}, {0.6f, lookout}, {1.3f, scan}, {1.9f, rest}, {2.5f, down}});
}

// Hands on hips, rocks its weight from one leg to the other.
KeyedClip EnemyIdleShift() {
    Pose hands = EnemyRest().RArm(-25, 80).LArm(-25, 80);
    Pose onLeft = hands.Spine(0, 3, -2).Head(2).RLeg(14, -28, 14).Hips(0.015f, 0.895f);
    Pose onRight = hands.Spine(0, -3, 2).Head(-4).LLeg(14, -28, 14).Hips(-0.015f, 0.895f);
    KeyedClip clip = TimedCycle("enemy_idle_1", 4.0f,
                                {{0, hands}, {1.0f, onLeft}, {2.0f, hands}, {3.0f, onRight}});
    clip.movesHips = true;
    return clip;
}

// Reaches up with a lean back, then forward, like waking up.
KeyedClip EnemyIdleStretch() {
    Pose rest = EnemyRest();
    Pose behindHead = rest.Spine(0, 6, 8).Head(12).Arms(172, 40);
    Pose reach = rest.Spine(0, 8, 10).Head(14).RArm(176, 8).LArm(182, 8);
    Pose forward = rest.Spine(0, -6, -6).Head(-4).Arms(90, 10);
    return TimedCycle("enemy_idle_2", 3.2f,
                      {{0, rest}, {0.9f, behindHead}, {1.5f, reach}, {2.3f, forward}});
}

}  // namespace

std::vector<KeyedClip> StickmanClips::Motions() {
    std::vector<KeyedClip> clips;
    clips.push_back(StandingIdle());
    clips.push_back(Run());
    clips.push_back(JumpUp());
    clips.push_back(JumpForward());
    clips.push_back(JumpReady());
    clips.push_back(HoldStunt("stunt_flip_0", FlipPose()));
    clips.push_back(Stretch());
    clips.push_back(HoldStunt("stunt_star_0", StarPose()));
    clips.push_back(HoldStunt("stunt_half_0", HalfPose()));
    clips.push_back(Caterpillar());
    clips.push_back(HoldStunt("stunt_ninja_0", NinjaPose()));
    clips.push_back(HoldStunt("stunt_parachute_0", Parachute0Pose()));
    clips.push_back(HoldStunt("stunt_parachute_1", Parachute1Pose()));
    clips.push_back(Rock0());
    clips.push_back(HoldStunt("stunt_rock_1", Rock1Pose()));
    clips.push_back(HoldStunt("stunt_solider_0", Solider0Pose()));
    clips.push_back(Solider1());
    clips.push_back(HoldStunt("stunt_student_0", Student0Pose()));
    clips.push_back(HoldStunt("stunt_student_1", Student1Pose()));
    clips.push_back(Stunned());
    clips.push_back(HoldStunt("stunt_superman_0", SupermanPose()));
    clips.push_back(HoldStunt("stunt_twine_0", TwinePose()));
    clips.push_back(HoldStunt("stunt_yoga_0", YogaPose()));
    clips.push_back(EnemyShock());
    clips.push_back(EnemyIdleLook());
    clips.push_back(EnemyIdleShift());
    clips.push_back(EnemyIdleStretch());

    // Bridges between stunts that would otherwise cross-fade through an awkward middle.
    Pose star = StarPose(), superman = SupermanPose(), flip = FlipPose(), half = HalfPose(),
         twine = TwinePose();
    // The arms sweep up together while the legs close behind.
    Pose closing = Pose::Mix(star, superman, 0.5f).RArm(160, 0).LArm(190, 0);
    clips.push_back(Bridge("stunt_star_0", star, "stunt_superman_0", superman, {{0.45f, closing}}));
    // Tucks a little tighter, then bursts open past the star and settles into it.
    Pose burst = star.RArm(125, 0).LArm(228, 0).RLeg(46, 0, -25).LLeg(-40, 0, -25).Head(14);
    clips.push_back(Bridge("stunt_flip_0", flip, "stunt_star_0", star,
                           {{0.25f, flip.Nudge(L::spine1, -6).Nudge(L::head, -6)}, {0.7f, burst}}));
    // The front leg stays, the back leg swings down and through into the splits.
    Pose scissor = Pose::Mix(half, twine, 0.5f).RLeg(98, 0, -32).LLeg(10, -40, -30);
    clips.push_back(Bridge("stunt_half_0", half, "stunt_twine_0", twine, {{0.5f, scissor}}));
    return clips;
}

std::vector<StickmanClips::MotionState> StickmanClips::MotionStates() {
    std::vector<MotionState> states;
    bool jumpDone = false;
    for (const KeyedClip& clip : Motions()) {
        const std::string path = "Stickman/" + clip.name;
        if (clip.name.rfind("jump_from_position_", 0) == 0) {
            if (jumpDone) continue;
            jumpDone = true;
            states.push_back(
                {"jump_from_position_blend",
                 {"Stickman/jump_from_position_up", "Stickman/jump_from_position_forward"},
                 ""});
        } else if (clip.name == "run") {
            states.push_back({clip.name, {path}, "RunSpeed"});
        } else if (clip.name.rfind("transition_", 0) == 0) {
            states.push_back({clip.name, {path}, "stunt_transition_speed"});
        } else {
            states.push_back({clip.name, {path}, ""});
        }
    }
    return states;
}

std::vector<StickmanClips::JointStrength> StickmanClips::JointStrengths() {
    // Dampers at 5 % of the spring: enough to stop a strong joint ringing, little enough
    // that a weak one still swings.
    const char* names[] = {"weak_3",  "weak_2",   "weak_1",   "weak_0",
                           "default", "strong_0", "strong_1", "strong_2"};
    const float springs[] = {20, 60, 150, 250, 400, 800, 1500, 3000};
    std::vector<JointStrength> out;
    for (int i = 0; i < 8; ++i)
        out.push_back({std::string(names[i]) + "_joint", std::string("Stickman/joints_") + names[i],
                       springs[i], springs[i] * 0.05f});
    return out;
}
