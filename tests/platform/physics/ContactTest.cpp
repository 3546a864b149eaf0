/*
 * Drives small scenes through a fixed number of physics steps and checks what the contact
 * callbacks report and where the bodies end up. A scene is built from ground, boxes and balls,
 * recorders are attached before stepping, and their events are read afterwards. The ground's
 * surface lies at y = 0, so a unit box at rest has its centre at 0.5 and one far below zero has
 * fallen through. Loops over cases destroy their objects at the end of each round, so that one
 * case cannot touch the next.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsTest.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"

namespace {

class ContactTest : public PhysicsTest {};

// The box starts with its bottom on the surface, so there is no fall to upset the numbers. At rest
// the ground must cancel, in every step, the momentum m·g·dt that gravity adds, and that is the
// impulse expected here.
TEST_F(ContactTest, RestingBoxReportsTheImpulseThatCarriesItsWeight) {
    GameObject* ground = Ground();
    const float mass = 3.0f;
    GameObject* box = Box("Box", {0.0f, 0.5f}, {1.0f, 1.0f}, mass);
    auto* onBox = box->AddComponent<ContactRecorder>();
    auto* onGround = ground->AddComponent<ContactRecorder>();
    StepPhysics(60);
    ASSERT_EQ(onBox->Count("enter"), 1);
    EXPECT_EQ(onBox->Count("exit"), 0);
    const ContactRecorder::Event* last = onBox->Last("stay");
    ASSERT_NE(last, nullptr);
    // A stay event comes with every step of a lasting contact, so the newest one carries the
    // number of the last step.
    EXPECT_EQ(last->step, 60);
    EXPECT_EQ(last->other, "Ground");
    EXPECT_NEAR(last->collision.impulse.y, mass * g * dt(), 0.01f * mass * g * dt());
    EXPECT_NEAR(last->collision.impulse.x, 0.0f, 1e-4f);
    // A flat edge on a flat surface touches at two points, the box's lower corners.
    ASSERT_EQ(last->collision.contactCount(), 2);
    for (const ContactPoint& p : last->collision.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-5f) << "from the ground towards the box";
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_EQ(p.thisCollider, box->GetComponent<Collider>());
    }
    // The ground sees the same pair from its side.
    const ContactRecorder::Event* seen = onGround->Last("stay");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->other, "Box");
    // Equal and opposite to what the box was given, hence the minus sign; the normal turns round
    // in the same way.
    EXPECT_NEAR(seen->collision.impulse.y, -mass * g * dt(), 0.01f * mass * g * dt());
    EXPECT_NEAR(seen->collision.contacts.at(0).normal.y, -1.0f, 1e-5f);
    EXPECT_EQ(seen->collision.rigidbody, box->GetComponent<Rigidbody>());
}

TEST_F(ContactTest, DroppedBoxEntersWithTheSpeedOfItsFall) {
    GameObject* ground = Ground();
    auto* onGround = ground->AddComponent<ContactRecorder>();
    struct Case {
        float height;  // of the box's bottom above the ground, m
    };
    for (Case c : {Case{2.0f}, Case{5.0f}}) {
        SCOPED_TRACE(c.height);
        // The ground's recorder outlives each box. Without this, First("enter") would return the
        // landing of the previous case.
        onGround->events.clear();
        GameObject* box = Box("Box", {0.0f, c.height + 0.5f}, {1.0f, 1.0f}, 1.0f);
        auto* onBox = box->AddComponent<ContactRecorder>();
        // Long enough for both heights: the 5 m fall takes about one second, roughly 50 steps,
        // which leaves plenty of stay events for the last check.
        StepPhysics(100);
        const ContactRecorder::Event* enter = onBox->First("enter");
        ASSERT_NE(enter, nullptr);
        // Free fall from rest gives v = √(2·g·h). With g = 9.81 that is about 6.3 m/s from 2 m and
        // 9.9 m/s from 5 m. The 3 % tolerance leaves room for a landing that falls between two
        // steps.
        float expected = std::sqrt(2.0f * g * c.height);
        // The ground moves up relative to the falling box.
        EXPECT_NEAR(enter->collision.relativeVelocity.y, expected, 0.03f * expected);
        EXPECT_NEAR(enter->collision.relativeVelocity.x, 0.0f, 1e-3f);
        const ContactRecorder::Event* groundEnter = onGround->First("enter");
        ASSERT_NE(groundEnter, nullptr);
        EXPECT_FLOAT_EQ(groundEnter->collision.relativeVelocity.y,
                        -enter->collision.relativeVelocity.y);
        // Later steps keep reporting the speed of the beginning.
        EXPECT_FLOAT_EQ(onBox->Last("stay")->collision.relativeVelocity.y,
                        enter->collision.relativeVelocity.y);
        DestroyImmediate(box);
    }
}

TEST_F(ContactTest, MaterialSetsBounceAndFriction) {
    Ground();
    struct Case {
        float bounciness;
    };
    for (Case c : {Case{0.0f}, Case{0.8f}}) {
        SCOPED_TRACE(c.bounciness);
        // A centre at 2.25 with radius 0.25 puts the ball's lowest point 2 m above the ground.
        GameObject* ball = Ball("Ball", {0.0f, 2.25f}, 0.25f, 1.0f);
        auto* circle = ball->GetComponent<CircleCollider>();
        circle->setMaterial({0.6f, c.bounciness});
        Rigidbody* rb = ball->GetComponent<Rigidbody>();
        // Both start at 0 and hold signed velocities: the fall makes the first negative, the
        // bounce makes the second positive.
        float fastestDown = 0.0f, fastestUp = 0.0f;
        for (int i = 0; i < 60; ++i) {
            StepPhysics();
            fastestDown = std::min(fastestDown, rb->velocity().y);
            fastestUp = std::max(fastestUp, rb->velocity().y);
        }
        // The rebound speed is the landing speed times the bounciness. A landing at -6.2 m/s with
        // 0.8 should give about +5 m/s, and with 0 the ball should hardly rise. The tolerance is 5
        // % of the landing speed, negated because fastestDown is below zero.
        EXPECT_NEAR(fastestUp, -c.bounciness * fastestDown, 0.05f * -fastestDown);
        DestroyImmediate(ball);
    }
    // The same push slides a box on ice further than on rubber.
    GameObject* ice = Box("Ice", {-3.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    GameObject* rubber = Box("Rubber", {3.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    ice->GetComponent<BoxCollider>()->setMaterial({0.05f, 0.0f});
    rubber->GetComponent<BoxCollider>()->setMaterial({1.0f, 0.0f});
    // Lets both boxes settle, so that friction acts from the moment of the push.
    StepPhysics(5);
    for (GameObject* go : {ice, rubber})
        go->GetComponent<Rigidbody>()->AddForce({4.0f, 0.0f, 0.0f}, ForceMode::velocity_change);
    StepPhysics(100);
    // The start positions were -3 and +3, so taking them off leaves the distance slid.
    float iceSlide = ice->transform()->position().x + 3.0f;
    float rubberSlide = rubber->transform()->position().x - 3.0f;
    // v² / (2·μ·g) with the mixed friction √(μ·0.6) of box and ground.
    EXPECT_NEAR(rubberSlide, 16.0f / (2.0f * std::sqrt(0.6f) * g), 0.1f);
    // Ice mixes to √(0.05·0.6) ≈ 0.17 and would need about 4.7 m and 2.4 s to stop. After 100
    // steps it is still creeping, about 4.6 m along, which clears four rubber slides (about 4.2 m)
    // by a small margin. Fewer steps would break this check.
    EXPECT_GT(iceSlide, 4.0f * rubberSlide);
}

TEST_F(ContactTest, TriggerReportsEnterStayAndExitInThatOrder) {
    GameObject* zone = Box("Zone", {0.0f, 5.0f}, {4.0f, 2.0f}, 0.0f);
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* onZone = zone->AddComponent<ContactRecorder>();
    // The zone spans y = 4 to 6. The ball first touches it with its centre at 6.25 and leaves it
    // at 3.75, which takes about a third of a second, so well over three stay events fit in
    // between.
    GameObject* ball = Ball("Ball", {0.0f, 8.0f}, 0.25f, 1.0f);
    auto* onBall = ball->AddComponent<ContactRecorder>();
    StepPhysics(100);
    EXPECT_LT(ball->transform()->position().y, 2.0f) << "a trigger stops nothing";
    for (ContactRecorder* r : {onZone, onBall}) {
        ASSERT_FALSE(r->events.empty());
        EXPECT_EQ(r->events.front().kind, "trigger enter");
        EXPECT_EQ(r->events.back().kind, "trigger exit");
        EXPECT_EQ(r->Count("trigger enter"), 1);
        EXPECT_EQ(r->Count("trigger exit"), 1);
        EXPECT_GT(r->Count("trigger stay"), 3);
        // One enter, one exit and the stays make up the whole list, so no other kind of event
        // slipped in.
        EXPECT_EQ(static_cast<int>(r->events.size()), 2 + r->Count("trigger stay"));
        EXPECT_EQ(r->Count("enter"), 0) << "no collision callbacks for a trigger";
        // Consecutive step numbers show that the enter and exit steps bring no stay of their own
        // and that no step in between is skipped.
        for (std::size_t i = 1; i < r->events.size(); ++i)
            EXPECT_EQ(r->events[i].step, r->events[i - 1].step + 1) << "one callback a step";
    }
    EXPECT_EQ(onZone->events.front().other, "Ball");
    EXPECT_EQ(onBall->events.front().other, "Zone");
}

// Each case switches off the touch between ghost and ground in one way only. The solid box is the
// control: it must still land, which shows that the ground itself was not switched off.
TEST_F(ContactTest, IgnoredPairsAndLayersNeverTouch) {
    struct Case {
        const char* what;
        bool ignorePair;
        bool ignoreLayers;
    };
    for (Case c : {Case{"pair", true, false}, Case{"layers", false, true}}) {
        SCOPED_TRACE(c.what);
        GameObject* ground = Ground();
        // The layers are set in both cases; in the "pair" case they show that layers alone
        // separate nothing.
        ground->setLayer(static_cast<int>(Layer::Ground));
        GameObject* ghost = Box("Ghost", {-2.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
        ghost->setLayer(static_cast<int>(Layer::Player));
        GameObject* solid = Box("Solid", {2.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
        auto* onGhost = ghost->AddComponent<ContactRecorder>();
        if (c.ignorePair)
            Physics::IgnoreCollision(*ghost->GetComponent<Collider>(),
                                     *ground->GetComponent<Collider>());
        if (c.ignoreLayers)
            Physics::IgnoreLayerCollision(static_cast<int>(Layer::Player),
                                          static_cast<int>(Layer::Ground));
        StepPhysics(100);
        EXPECT_LT(ghost->transform()->position().y, -2.0f);
        EXPECT_TRUE(onGhost->events.empty());
        EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
        // The setting belongs to layer numbers, not to objects, so destroying the objects would
        // not undo it. In the "pair" case it is off already and this changes nothing.
        Physics::IgnoreLayerCollision(static_cast<int>(Layer::Player),
                                      static_cast<int>(Layer::Ground), false);
        DestroyImmediate(ground);
        DestroyImmediate(ghost);
        DestroyImmediate(solid);
    }
}

// A group must answer like the pairs it stands for, whenever its fixtures are made, and
// letting one pair go must keep every other pair of the group apart.
TEST_F(ContactTest, GroupedCollidersNeverTouchOneAnother) {
    struct Case {
        const char* what;
        bool enabledFirst;  // the colliders have fixtures before they are grouped
    };
    for (Case c : {Case{"fixtures before the group", true}, Case{"fixtures after", false}}) {
        SCOPED_TRACE(c.what);
        GameObject* ground = Ground();
        GameObject* ghost = Box("Ghost", {-2.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
        GameObject* solid = Box("Solid", {2.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
        auto* groundCollider = ground->GetComponent<Collider>();
        auto* ghostCollider = ghost->GetComponent<Collider>();
        auto* onGhost = ghost->AddComponent<ContactRecorder>();
        // With the collider disabled, the group is formed first and enabling it afterwards has to
        // pick the group up.
        if (!c.enabledFirst) ghostCollider->setEnabled(false);
        Physics::IgnoreCollisionsAmong({ghostCollider, groundCollider});
        if (!c.enabledFirst) ghostCollider->setEnabled(true);
        // Asked in the opposite order to the list above: ignoring has no direction.
        EXPECT_TRUE(Physics::GetIgnoreCollision(*groundCollider, *ghostCollider));
        // The solid box was never in the group, so its pair with the ground must stay untouched.
        EXPECT_FALSE(
            Physics::GetIgnoreCollision(*groundCollider, *solid->GetComponent<Collider>()));
        StepPhysics(100);
        EXPECT_LT(ghost->transform()->position().y, -2.0f);
        EXPECT_TRUE(onGhost->events.empty());
        EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
        DestroyImmediate(ground);
        DestroyImmediate(ghost);
        DestroyImmediate(solid);
    }
}

TEST_F(ContactTest, LettingOnePairOfAGroupGoKeepsTheRestApart) {
    GameObject* ground = Ground();
    GameObject* box = Box("Box", {-2.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
    GameObject* ghost = Box("Ghost", {2.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
    auto* groundCollider = ground->GetComponent<Collider>();
    auto* boxCollider = box->GetComponent<Collider>();
    auto* ghostCollider = ghost->GetComponent<Collider>();
    Physics::IgnoreCollisionsAmong({groundCollider, boxCollider, ghostCollider});
    // The false takes back one of the group's three pairs; box and ghost, and ghost and ground,
    // must remain ignored.
    Physics::IgnoreCollision(*boxCollider, *groundCollider, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*boxCollider, *groundCollider));
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ghostCollider, *groundCollider));
    EXPECT_TRUE(Physics::GetIgnoreCollision(*boxCollider, *ghostCollider));
    StepPhysics(100);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    // A group made again of the same colliders holds them all apart once more.
    Physics::IgnoreCollisionsAmong({groundCollider, boxCollider, ghostCollider});
    EXPECT_TRUE(Physics::GetIgnoreCollision(*boxCollider, *groundCollider));
    StepPhysics(100);
    EXPECT_LT(box->transform()->position().y, -2.0f);
}

TEST_F(ContactTest, LayerChangedByCodeCountsFromTheNextStep) {
    GameObject* ground = Ground();
    ground->setLayer(static_cast<int>(Layer::Ground));
    Physics::IgnoreLayerCollision(static_cast<int>(Layer::EnemyLimb),
                                  static_cast<int>(Layer::Ground));
    GameObject* box = Box("Box", {0.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    // The box has to be at rest first: the test is about a contact that already exists when the
    // layer changes, not about one that is yet to form.
    StepPhysics(20);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    box->setLayer(static_cast<int>(Layer::EnemyLimb));  // as a figure's limbs do when it dies
    // At about 50 steps a second, 30 steps of free fall cover about 1.8 m, from 0.5 to about -1.3.
    // The bound of -1 therefore allows only a couple of steps of delay before the new layer
    // counts.
    StepPhysics(30);
    EXPECT_LT(box->transform()->position().y, -1.0f);
}

TEST_F(ContactTest, IgnoringATouchingPairEndsItsContact) {
    GameObject* ground = Ground();
    GameObject* box = Box("Box", {0.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    auto* onBox = box->AddComponent<ContactRecorder>();
    StepPhysics(10);
    EXPECT_EQ(onBox->Count("enter"), 1);
    Physics::IgnoreCollision(*box->GetComponent<Collider>(), *ground->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ground->GetComponent<Collider>(),
                                            *box->GetComponent<Collider>()));
    StepPhysics(50);
    // Ignoring must still deliver the exit, or a listener would believe that the contact lasts for
    // ever. The enter count staying at 1 shows that the pair did not touch again while the box
    // sank through the ground.
    EXPECT_EQ(onBox->Count("exit"), 1);
    EXPECT_EQ(onBox->Count("enter"), 1);
    EXPECT_LT(box->transform()->position().y, -1.0f);
}

// The touching count is kept as contacts begin and end; it must agree with Box2D's own list
// through resting, a trigger's overlap, ignoring, disabling and destroying.
TEST_F(ContactTest, TouchingCountFollowsTheContacts) {
    // Counts the slow way, as a reference. Box2D's list also holds pairs whose bounding boxes
    // merely overlap, so each contact has to be asked whether it touches.
    auto walked = [] {
        int n = 0;
        for (const b2Contact* c = physics().world().box2d().GetContactList(); c; c = c->GetNext())
            n += c->IsTouching() ? 1 : 0;
        return n;
    };
    GameObject* ground = Ground();
    GameObject* box = Box("Box", {0.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    GameObject* other = Box("Other", {3.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    GameObject* zone = Box("Zone", {3.0f, 0.5f}, {2.0f, 2.0f}, 0.0f);
    zone->GetComponent<Collider>()->setIsTrigger(true);
    struct Step {
        const char* what;
        std::function<void()> change;
        int touching;
    };
    // The changes build on one another, so their order matters. The first 3 are box on ground,
    // other on ground, and other in zone; the zone also overlaps the ground, but Box2D makes no
    // contact between two bodies that are not dynamic. Ignoring the box's pair leaves 2, and both
    // of those belong to Other, so disabling it gives 0, enabling it 2 and destroying it 0.
    const Step steps[] = {
        {"resting and overlapping", [] {}, 3},
        {"pair ignored",
         [&] {
             Physics::IgnoreCollision(*box->GetComponent<Collider>(),
                                      *ground->GetComponent<Collider>());
         },
         2},
        {"collider disabled", [&] { other->GetComponent<Collider>()->setEnabled(false); }, 0},
        {"collider enabled", [&] { other->GetComponent<Collider>()->setEnabled(true); }, 2},
        {"object destroyed", [&] { DestroyImmediate(other); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        StepPhysics(5);
        // Two checks on purpose: the first catches a counter that drifts from the list, the second
        // catches a scene in which both agree on the wrong number.
        EXPECT_EQ(physics().world().touchingContacts(), walked());
        EXPECT_EQ(walked(), step.touching);
    }
    Engine::instance().Reset();
    EXPECT_EQ(physics().world().touchingContacts(), 0);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Ground();
    GameObject* body = GameObject::Create("Body");
    body->transform()->setPosition({0.0f, 1.0f, 0.0f});
    body->AddComponent<Rigidbody>();
    auto* onBody = body->AddComponent<ContactRecorder>();
    GameObject* foot = GameObject::Create("Foot");
    // With false the local position is kept rather than the world position; the next line then
    // puts the foot half a metre below the body, at y = 0.5.
    foot->transform()->SetParent(body->transform(), false);
    foot->transform()->setLocalPosition({0.0f, -0.5f, 0.0f});
    // The foot has no Rigidbody of its own, so its collider belongs to the parent's body and both
    // objects hear of the contact.
    CapsuleCollider* capsule = foot->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.1f);
    capsule->setHeight(0.6f);
    capsule->setDirection(CapsuleDirection::x_axis);
    auto* onFoot = foot->AddComponent<ContactRecorder>();
    StepPhysics(50);
    EXPECT_EQ(onFoot->Count("enter"), 1) << "three fixtures, one pair";
    EXPECT_EQ(onBody->Count("enter"), 1);
    // Even as seen from the body, the contact names the child's capsule, so a listener can tell
    // which part was hit.
    EXPECT_EQ(onBody->First("enter")->collision.contacts.at(0).thisCollider, capsule);
    EXPECT_NEAR(foot->transform()->position().y, 0.1f, 0.02f) << "the capsule rests on the ground";
}

TEST_F(ContactTest, CallbacksRunOutsideTheStepAndMayChangeTheWorld) {
    Ground();
    GameObject* box = Box("Box", {0.0f, 2.0f}, {1.0f, 1.0f}, 1.0f);
    GameObject* other = Box("Other", {3.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    auto* onBox = box->AddComponent<ContactRecorder>();
    // Lets Other settle while the box is still in the air; its landing, and with it the callback,
    // comes during the second run of steps.
    StepPhysics(5);
    GameObject* spawned = nullptr;
    onBox->onEnter = [&](const Collision& c) {
        // Acts only once and only for the ground. Other is gone after the first time, and the
        // spawned ball can itself set off an enter when it meets the box.
        if (c.gameObject->name() != "Ground" || spawned) return;
        // Bodies made and destroyed here would trip Box2D inside its step.
        spawned = Ball("Spawned", {0.0f, 4.0f}, 0.2f, 1.0f);
        DestroyImmediate(other);
    };
    StepPhysics(60);
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->transform()->position().y, 4.0f);
    EXPECT_GT(spawned->transform()->position().y, 1.0f) << "landed on the box";
    // Looked up by name, because the pointer to Other is no longer valid.
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

}  // namespace
