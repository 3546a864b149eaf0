#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"

namespace {

// Steps 30 ragdolls of 14 sprung limbs through the engine's PhysicsSystem and through bare
// Box2D built from the same bodies and joints, in one run, and prints the ratio of the two.
//
//   build/bench/physics_bench    (or build-*/physics_bench, wherever the build put it)
//
// Each benchmark iteration builds the scene afresh (not timed) and times one episode of
// kSteps physics steps. The bare side does what any hand-written Box2D game would do each
// step: the spring-through-motor update of every hinge that HingeJoint does (the inertia of
// the whole side each hinge turns, the holding torque), then b2World::Step. The engine side
// adds transform sync and write-back, collision bookkeeping and callbacks, with the limbs
// arranged as the figure's prefab has them: siblings under a "Physics" object of the figure's
// root. The ratio printed is the median of the episodes' own ratios.
constexpr int kRagdolls = 30;
constexpr int kSteps = 250;
constexpr float kDt = 0.02f;
constexpr float kSpring = 300.0f;  // N·m/rad
constexpr float kDamper = 4.0f;    // N·m·s/rad

struct Limb {
    const char* name;
    int parent;          // index into kLimbs, -1 for the pelvis
    glm::vec2 centre;    // standing pose, ragdoll space, m
    float length;        // capsule end to end, m
    float radius;        // m
    float mass;          // kg
    glm::vec2 joint;     // hinge point, ragdoll space, m
    float lower, upper;  // hinge limits, degrees
    float target;        // spring target, degrees
};

const Limb kLimbs[] = {
    {"Pelvis", -1, {0.0f, 0.0f}, 0.25f, 0.10f, 8.0f, {}, 0, 0, 0},
    {"Belly", 0, {0.0f, 0.25f}, 0.25f, 0.10f, 6.0f, {0.0f, 0.125f}, -30, 30, 5},
    {"Chest", 1, {0.0f, 0.52f}, 0.30f, 0.12f, 8.0f, {0.0f, 0.38f}, -30, 30, 5},
    {"Head", 2, {0.0f, 0.85f}, 0.25f, 0.10f, 4.0f, {0.0f, 0.70f}, -40, 40, -10},
    {"UpperArmL", 2, {0.02f, 0.45f}, 0.30f, 0.05f, 2.0f, {0.02f, 0.62f}, -150, 60, 20},
    {"ForearmL", 4, {0.02f, 0.17f}, 0.28f, 0.045f, 1.5f, {0.02f, 0.30f}, 0, 140, 40},
    {"HandL", 5, {0.02f, -0.03f}, 0.12f, 0.04f, 0.5f, {0.02f, 0.03f}, -60, 60, 0},
    {"UpperArmR", 2, {-0.02f, 0.45f}, 0.30f, 0.05f, 2.0f, {-0.02f, 0.62f}, -150, 60, -30},
    {"ForearmR", 7, {-0.02f, 0.17f}, 0.28f, 0.045f, 1.5f, {-0.02f, 0.30f}, 0, 140, 60},
    {"HandR", 8, {-0.02f, -0.03f}, 0.12f, 0.04f, 0.5f, {-0.02f, 0.03f}, -60, 60, 0},
    {"ThighL", 0, {0.02f, -0.27f}, 0.40f, 0.07f, 7.0f, {0.02f, -0.07f}, -100, 30, -20},
    {"ShinL", 10, {0.02f, -0.67f}, 0.40f, 0.06f, 4.0f, {0.02f, -0.47f}, -140, 0, -30},
    {"ThighR", 0, {-0.02f, -0.27f}, 0.40f, 0.07f, 7.0f, {-0.02f, -0.07f}, -100, 30, 10},
    {"ShinR", 12, {-0.02f, -0.67f}, 0.40f, 0.06f, 4.0f, {-0.02f, -0.47f}, -140, 0, -10},
};
constexpr int kLimbCount = static_cast<int>(std::size(kLimbs));
static_assert(kLimbCount == 14);

// Where ragdoll i starts: in a row, tilted, dropped from a little height.
glm::vec2 Origin(int i) {
    return {2.0f * i - kRagdolls, 1.6f + 0.1f * (i % 4)};
}
float Tilt(int i) {
    return 25.0f * std::sin(1.7f * i);
}  // degrees

glm::vec2 Place(int i, glm::vec2 local) {
    float a = Tilt(i) * Mathf::Deg2Rad;
    glm::vec2 turned(local.x * std::cos(a) - local.y * std::sin(a),
                     local.x * std::sin(a) + local.y * std::cos(a));
    return Origin(i) + turned;
}

// ---- the engine's layer ---------------------------------------------------------------------

class EngineScene {
public:
    EngineScene() {
        Engine& engine = Engine::instance();
        engine.RemoveSystems();
        engine.Reset();
        engine.AddSystem(std::make_unique<PhysicsSystem>());
        system_ = PhysicsSystem::instance();
        int limbLayer = static_cast<int>(Layer::PlayerLimb);
        Physics::IgnoreLayerCollision(limbLayer, limbLayer);

        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->setPosition({0.0f, -1.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->setSize({2.0f * kRagdolls + 20.0f, 1.0f, 1.0f});

        for (int r = 0; r < kRagdolls; ++r) {
            std::vector<GameObject*> made;
            GameObject* figure = GameObject::Create("Stickman");
            GameObject* physics = GameObject::Create("Physics");
            physics->transform()->SetParent(figure->transform());
            for (const Limb& limb : kLimbs) {
                GameObject* go = GameObject::Create(limb.name);
                go->setLayer(limbLayer);
                go->transform()->SetParent(physics->transform());
                go->transform()->SetPositionAndRotation(glm::vec3(Place(r, limb.centre), 0.0f),
                                                        Mathf::EulerZ(Tilt(r)));
                auto* rb = go->AddComponent<Rigidbody>();
                rb->setMass(limb.mass);
                rb->setMaxAngularVelocity(10.0f);
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->setRadius(limb.radius);
                capsule->setHeight(limb.length);
                if (limb.parent >= 0) {
                    auto* hinge = go->AddComponent<HingeJoint>();
                    hinge->setConnectedBody(made[limb.parent]->GetComponent<Rigidbody>());
                    hinge->setAnchor(go->transform()->InverseTransformPoint(
                        glm::vec3(Place(r, limb.joint), 0.0f)));
                    hinge->setUseLimits(true);
                    hinge->setLimits({limb.lower, limb.upper});
                    hinge->setUseSpring(true);
                    hinge->setSpring({kSpring, kDamper, limb.target});
                }
                made.push_back(go);
                limbs_.push_back(go->GetComponent<Rigidbody>());
            }
        }
    }
    ~EngineScene() {
        Engine::instance().RemoveSystems();
        Engine::instance().Reset();
    }
    void Step() { system_->FixedStep(); }
    float MeanHeight() const {
        float sum = 0.0f;
        for (Rigidbody* rb : limbs_) sum += rb->position().y;
        return sum / static_cast<float>(limbs_.size());
    }

private:
    PhysicsSystem* system_ = nullptr;
    std::vector<Rigidbody*> limbs_;
};

// ---- bare Box2D -----------------------------------------------------------------------------

class BareScene {
public:
    BareScene() : world_(b2Vec2(0.0f, -9.81f)) {
        b2BodyDef groundDef;
        groundDef.position.Set(0.0f, -1.5f);
        b2Body* ground = world_.CreateBody(&groundDef);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(0.5f * (2.0f * kRagdolls + 20.0f), 0.5f);
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundBox;
        groundFixture.friction = 0.6f;
        groundFixture.filter.categoryBits = 1;
        ground->CreateFixture(&groundFixture);

        for (int r = 0; r < kRagdolls; ++r) {
            std::vector<b2Body*> made;
            for (const Limb& limb : kLimbs) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = ToB2(Place(r, limb.centre));
                def.angle = Tilt(r) * Mathf::Deg2Rad;
                b2Body* body = world_.CreateBody(&def);
                body->SetAngularDamping(0.05f);
                AddCapsule(body, limb);
                made.push_back(body);
                bodies_.push_back(body);
                if (limb.parent < 0) continue;
                b2Body* parent = made[limb.parent];
                b2RevoluteJointDef joint;
                b2Vec2 at = ToB2(Place(r, limb.joint));
                joint.Initialize(parent, body, at);
                joint.enableLimit = true;
                joint.lowerAngle = limb.lower * Mathf::Deg2Rad;
                joint.upperAngle = limb.upper * Mathf::Deg2Rad;
                joints_.push_back({static_cast<b2RevoluteJoint*>(world_.CreateJoint(&joint)),
                                   limb.target * Mathf::Deg2Rad,
                                   {},
                                   {}});
            }
        }
        // The joint graph is fixed from here on: each hinge's two sides once.
        for (Sprung& s : joints_) {
            CollectSide(s.joint->GetBodyB(), s.joint->GetBodyA(), s.joint, s.ownSide);
            CollectSide(s.joint->GetBodyA(), s.joint->GetBodyB(), s.joint, s.connectedSide);
        }
    }
    void Step() {
        for (const Sprung& s : joints_) Spring(s);
        world_.Step(kDt, 8, 3);
        for (b2Body* b : bodies_) {
            float w = b->GetAngularVelocity();
            if (std::fabs(w) > 10.0f) b->SetAngularVelocity(std::copysign(10.0f, w));
        }
    }
    float MeanHeight() const {
        float sum = 0.0f;
        for (b2Body* b : bodies_) sum += b->GetPosition().y;
        return sum / static_cast<float>(bodies_.size());
    }

private:
    struct Sprung {
        b2RevoluteJoint* joint;
        float target;  // radians
        std::vector<const b2Body*> ownSide, connectedSide;
    };
    static b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }

    // The same pieces and mass as the engine's capsule: a box and two circles, density 1,
    // scaled to the limb's mass.
    static void AddCapsule(b2Body* body, const Limb& limb) {
        float reach = 0.5f * limb.length - limb.radius;
        b2FixtureDef def;
        def.friction = 0.6f;
        def.density = 1.0f;
        def.filter.categoryBits = 2;
        def.filter.maskBits = 1;  // limbs meet the ground, not one another
        b2PolygonShape box;
        box.SetAsBox(limb.radius, reach);
        def.shape = &box;
        body->CreateFixture(&def);
        for (float end : {-reach, reach}) {
            b2CircleShape cap;
            cap.m_radius = limb.radius;
            cap.m_p.Set(0.0f, end);
            def.shape = &cap;
            body->CreateFixture(&def);
        }
        b2MassData md;
        body->GetMassData(&md);
        float scale = limb.mass / md.mass;
        float central = md.I - md.mass * b2Dot(md.center, md.center);
        md.I = central * scale + limb.mass * b2Dot(md.center, md.center);
        md.mass = limb.mass;
        body->SetMassData(&md);
    }
    static float InertiaAbout(const b2Body* b, const b2Vec2& p) {
        if (b->GetType() != b2_dynamicBody || b->IsFixedRotation())
            return std::numeric_limits<float>::infinity();
        b2Vec2 c = b->GetLocalCenter();
        return b->GetInertia() - b->GetMass() * b2Dot(c, c) +
               b->GetMass() * b2DistanceSquared(p, b->GetWorldCenter());
    }
    // What turns with `start` when `hinge` turns: every body jointed to it other than
    // through `hinge`, breadth first.
    static void CollectSide(const b2Body* start, const b2Body* other, const b2Joint* hinge,
                            std::vector<const b2Body*>& side) {
        side.clear();
        side.push_back(start);
        for (std::size_t i = 0; i < side.size(); ++i)
            for (const b2JointEdge* e = side[i]->GetJointList(); e; e = e->next) {
                if (e->joint == hinge || e->other == other) continue;
                if (std::find(side.begin(), side.end(), e->other) != side.end()) continue;
                side.push_back(e->other);
            }
    }
    static float SideInertia(const std::vector<const b2Body*>& side, const b2Vec2& p) {
        float inertia = 0.0f;
        for (const b2Body* b : side) {
            inertia += InertiaAbout(b, p);
            if (!std::isfinite(inertia)) return inertia;
        }
        return inertia;
    }
    // The implicit spring through the motor, as HingeJoint does it.
    static void Spring(const Sprung& s) {
        constexpr float kHoldSpeed = 0.03f;  // rad/s, HingeJoint's holding torque
        b2RevoluteJoint* j = s.joint;
        if (!j->GetBodyA()->IsAwake() && !j->GetBodyB()->IsAwake()) return;
        float gain = kSpring * kDt + kDamper;
        b2Vec2 anchor = j->GetAnchorB();
        float inertia = 1.0f / (1.0f / SideInertia(s.ownSide, anchor) +
                                1.0f / SideInertia(s.connectedSide, anchor));
        float target = kSpring * (s.target - j->GetJointAngle()) / gain;
        float speed = j->GetJointSpeed();
        float end = std::isfinite(inertia)
                        ? (inertia * speed + gain * kDt * target) / (inertia + gain * kDt)
                        : speed;
        j->EnableMotor(true);
        j->SetMotorSpeed(end);
        j->SetMaxMotorTorque(gain * (std::fabs(target - end) + kHoldSpeed));
    }

    b2World world_;
    std::vector<b2Body*> bodies_;
    std::vector<Sprung> joints_;
};

// Thread CPU time, s: other processes on the machine do not count.
double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <class Scene>
double Episode(float& meanHeight) {
    Scene scene;
    double start = CpuSeconds();
    for (int i = 0; i < kSteps; ++i) scene.Step();
    double seconds = CpuSeconds() - start;
    meanHeight = scene.MeanHeight();
    return seconds;
}

struct Totals {
    double engine = 0.0, bare = 0.0;  // s
    std::vector<double> ratios;       // each episode's engine / bare
    int episodes = 0;
    float engineHeight = 0.0f, bareHeight = 0.0f;  // mean limb height at the end, m
} totals;

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Each iteration runs one episode on each side, alternating which goes first, so that a
// change of load on the machine hits both alike. Building the scenes is not timed.
void BM_EngineAgainstBareBox2D(benchmark::State& state) {
    for (auto _ : state) {
        bool engineFirst = totals.episodes % 2 == 0;
        double engine = 0.0, bare = 0.0;
        if (engineFirst) engine = Episode<EngineScene>(totals.engineHeight);
        bare = Episode<BareScene>(totals.bareHeight);
        if (!engineFirst) engine = Episode<EngineScene>(totals.engineHeight);
        state.SetIterationTime(engine + bare);
        totals.engine += engine;
        totals.bare += bare;
        if (bare > 0.0) totals.ratios.push_back(engine / bare);
        ++totals.episodes;
    }
    double n = std::max(totals.episodes, 1);
    state.counters["bodies"] = kRagdolls * kLimbCount;
    state.counters["engine_ms"] = 1e3 * totals.engine / n;
    state.counters["bare_ms"] = 1e3 * totals.bare / n;
    state.counters["ratio"] = Median(totals.ratios);
}

BENCHMARK(BM_EngineAgainstBareBox2D)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (totals.episodes > 0 && totals.bare > 0.0) {
        std::printf("\n%d ragdolls x %d limbs, %d steps, %d episodes a side\n", kRagdolls,
                    kLimbCount, kSteps, totals.episodes);
        std::printf("per episode: engine %.1f ms, bare Box2D %.1f ms (thread CPU time)\n",
                    1e3 * totals.engine / totals.episodes, 1e3 * totals.bare / totals.episodes);
        std::printf("mean limb height at the end: engine %.3f m, bare %.3f m\n",
                    totals.engineHeight, totals.bareHeight);
        std::printf("ratio engine / bare = %.3f (median of %zu episodes; target: at most 1.20)\n",
                    Median(totals.ratios), totals.ratios.size());
    }
    benchmark::Shutdown();
    return 0;
}
