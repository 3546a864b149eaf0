#include <cmath>

#include <gtest/gtest.h>

#include "platform/animation/LimbSolver2D.h"
#include "platform/math/Mathf.h"
#include "support/EngineTest.h"

namespace {

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.y};
}
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Body > shoulder > elbow > hand, bones of 2 and 1.5, the body at (1, 1) and possibly
// mirrored; the chain starts bent a little, so that the solver has to turn both joints.
class LimbSolver2DTest : public EngineTest {
protected:
    LimbSolver2D* MakeArm(bool mirrored, bool flip) {
        GameObject* body = GameObject::Create("Body");
        body->transform()->setPosition({1, 1, 0});
        if (mirrored) body->transform()->setLocalScale({-1, 1, 1});
        Transform* shoulder = Child(body->transform(), "shoulder", {0, 0}, 10);
        Transform* elbow = Child(shoulder, "elbow", {2, 0}, 20);
        Transform* hand = Child(elbow, "hand", {1.5f, 0}, 0);
        target = GameObject::Create("Target")->transform();
        auto* solver = body->AddComponent<LimbSolver2D>();
        solver->upper = shoulder;
        solver->lower = elbow;
        solver->effector = hand;
        solver->target = target;
        solver->flip = flip;
        solver->solveInLateUpdate = false;
        return solver;
    }
    static Transform* Child(Transform* parent, const char* name, glm::vec2 at, float degrees) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        t->setLocalPosition({at.x, at.y, 0});
        t->setLocalRotation(Mathf::EulerZ(degrees));
        return t;
    }
    Transform* target = nullptr;
};

TEST_F(LimbSolver2DTest, ReachesTargetsInReachWithTheElbowOnTheChosenSide) {
    struct Case {
        glm::vec2 target;  // from the shoulder
        bool mirrored, flip;
        float elbowSide;  // sign of the elbow's side of the shoulder-to-target line
    } cases[] = {
        {{2, 2}, false, false, 1},        {{2, 2}, false, true, -1},
        {{-1, 2.5f}, false, false, 1},    {{3, 0.5f}, false, true, -1},
        {{0.8f, -1.2f}, false, false, 1}, {{2, 2}, true, false, -1},
        {{-2.5f, -1}, true, true, 1},     {{0.6f, 0}, false, false, 1},  // almost folded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target (" + std::to_string(c.target.x) + ", " + std::to_string(c.target.y) +
                     ")" + (c.mirrored ? " mirrored" : "") + (c.flip ? " flipped" : ""));
        Engine::instance().Reset();
        LimbSolver2D* solver = MakeArm(c.mirrored, c.flip);
        const glm::vec2 shoulder = Flat(solver->upper->position());
        target->setPosition({shoulder.x + c.target.x, shoulder.y + c.target.y, 0});
        solver->Solve();
        const glm::vec2 elbow = Flat(solver->lower->position());
        const glm::vec2 hand = Flat(solver->effector->position());
        EXPECT_LT(glm::distance(hand, Flat(target->position())), 1e-3f);
        EXPECT_NEAR(glm::distance(shoulder, elbow), 2.0f, 1e-4) << "bones keep their lengths";
        EXPECT_NEAR(glm::distance(elbow, hand), 1.5f, 1e-4);
        EXPECT_GT(Cross(c.target, elbow - shoulder) * c.elbowSide, 0.0f) << "elbow side";
    }
}

TEST_F(LimbSolver2DTest, PointsStraightAtTargetsOutOfReach) {
    const glm::vec2 far[] = {{10, 3}, {-4, -6}, {0, 3.6f}};
    for (glm::vec2 offset : far) {
        Engine::instance().Reset();
        LimbSolver2D* solver = MakeArm(false, false);
        const glm::vec2 shoulder = Flat(solver->upper->position());
        target->setPosition({shoulder.x + offset.x, shoulder.y + offset.y, 0});
        solver->Solve();
        const glm::vec2 direction = glm::normalize(offset);
        const glm::vec2 elbow = Flat(solver->lower->position()) - shoulder;
        const glm::vec2 hand = Flat(solver->effector->position()) - shoulder;
        EXPECT_LT(glm::distance(elbow, direction * 2.0f), 1e-4f) << offset.x << ", " << offset.y;
        EXPECT_LT(glm::distance(hand, direction * 3.5f), 1e-4f) << offset.x << ", " << offset.y;
    }
}

TEST_F(LimbSolver2DTest, WeightBlendsTheJointAnglesAndLateUpdateSolves) {
    auto upperAngle = [](LimbSolver2D* s) {
        glm::vec2 d = Flat(s->lower->position()) - Flat(s->upper->position());
        return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    };
    LimbSolver2D* full = MakeArm(false, false);
    Transform* fullTarget = target;
    LimbSolver2D* half = MakeArm(false, false);
    LimbSolver2D* none = MakeArm(false, false);
    const float start = upperAngle(full);
    for (LimbSolver2D* s : {full, half, none}) {
        s->target->setPosition({1.5f, 3.5f, 0});
        s->weight = s == full ? 1.0f : (s == half ? 0.5f : 0.0f);
        s->Solve();
    }
    const float solved = upperAngle(full);
    EXPECT_NEAR(upperAngle(half), start + 0.5f * Mathf::DeltaAngle(start, solved), 1e-3);
    EXPECT_NEAR(upperAngle(none), start, 1e-4);

    // Solving each LateUpdate puts the hand back on a moving target.
    full->solveInLateUpdate = true;
    fullTarget->setPosition({3.0f, -0.5f, 0});
    Step(1);
    EXPECT_LT(glm::distance(Flat(full->effector->position()), glm::vec2(3.0f, -0.5f)), 1e-3f);
}

}  // namespace
