/*
 * Checks that a limb counts as grounded exactly as long as some ground piece carries it, however
 * the contact ends. A lone foot rests on two overlapping slabs, which are switched, destroyed or
 * left behind while the limb's flag and its controller's count are compared after each change.
 * Both must agree, since the count is what the figure's other checks read.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "StickmanFixture.h"

namespace {

class GroundContactTest : public StickmanTest {
protected:
    // A foot lying across two ground pieces that overlap under it, so that either one alone
    // still carries it; each rig has a figure of its own, and rigs stand `x` apart.
    struct Rig {
        StickmanPhysicsController* controller = nullptr;
        GameObject* left = nullptr;
        GameObject* right = nullptr;
        GameObject* foot = nullptr;
        StickmanPhysicsLimb* limb = nullptr;
    };
    static Rig MakeRig(float x) {
        Rig r;
        r.controller = GameObject::Create("Ragdoll")->AddComponent<StickmanPhysicsController>();
        r.controller->groundedLayerMask = LayerMask::Of({Layer::Ground});
        // The slabs reach from x - 2.5 to x + 0.5 and from x - 0.5 to x + 2.5, with their tops at
        // y = 0. Both therefore lie under the foot's middle at x, and it does not tip off when one
        // goes.
        r.left = Slab("Left", {x - 1.0f, -0.5f}, {3.0f, 1.0f});
        r.right = Slab("Right", {x + 1.0f, -0.5f}, {3.0f, 1.0f});
        r.foot = GameObject::Create("rleg3");
        r.foot->setLayer(static_cast<int>(Layer::PlayerLimb));
        // Half the foot's height is 0.1, so it starts 0.01 above the slabs and makes its contacts
        // by falling on them.
        r.foot->transform()->setPosition({x, 0.11f, 0.0f});
        r.limb = r.foot->AddComponent<StickmanPhysicsLimb>();
        r.limb->limbName = "rleg3";
        r.limb->physicsController = r.controller;
        r.limb->rb = r.foot->AddComponent<Rigidbody>();
        r.foot->AddComponent<BoxCollider>()->setSize({2.0f, 0.2f, 1.0f});
        // The link is needed both ways: the limb knows its controller, and the controller counts
        // the limbs in this list.
        r.controller->physicsLimbs.push_back(r.limb);
        return r;
    }
    static void SetSolid(GameObject* go, bool solid) {
        go->GetComponent<BoxCollider>()->setEnabled(solid);
    }
};

TEST_F(GroundContactTest, ALimbStaysGroundedUntilItsLastGroundContactEnds) {
    Rig r = MakeRig(0.0f);
    RunPhysicsFor(0.5f);
    ASSERT_TRUE(r.limb->isGrounded) << "resting on both pieces";

    struct Step {
        const char* what;
        std::function<void()> act;
        bool grounded;
    };
    // Each step builds on the ones before it.
    const Step steps[] = {
        {"the left piece goes: the right one still carries it", [&] { SetSolid(r.left, false); },
         true},
        {"the left piece comes back", [&] { SetSolid(r.left, true); }, true},
        {"the right piece goes", [&] { SetSolid(r.right, false); }, true},
        {"the left piece goes as well: nothing carries it", [&] { SetSolid(r.left, false); },
         false},
        {"the right piece comes back", [&] { SetSolid(r.right, true); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // In the step without ground the foot falls about 0.2 units, less than the slab's
        // thickness of 1, so it still meets the right piece when that returns.
        RunPhysicsFor(0.2f);
        EXPECT_EQ(r.limb->isGrounded, s.grounded);
        EXPECT_EQ(r.controller->GetGroundedLimbsCount(), s.grounded ? 1 : 0);
    }
}

TEST_F(GroundContactTest, GroundLeftWithoutAnEndOfContactIsNotCountedAnyMore) {
    struct Case {
        const char* what;
        // Takes the foot off both pieces in a way that reports no end of contact for one.
        std::function<void(Rig&)> leave;
    };
    const Case cases[] = {
        {"the left piece is destroyed while touching, then the right one goes",
         [this](Rig& r) {
             Destroy(r.left);
             RunPhysicsFor(0.2f);
             EXPECT_TRUE(r.limb->isGrounded) << "the right piece still carries it";
             // If the destroyed left piece were still counted, the limb would stay grounded after
             // this.
             SetSolid(r.right, false);
         }},
        {"the foot is switched off on the ground and woken high in the air",
         [this](Rig& r) {
             r.foot->SetActive(false);
             RunPhysicsFor(0.2f);
             // The 20 units keep the foot clear of the ground during the 0.2 s that follow, in
             // which it falls only about 0.2.
             r.foot->transform()->setPosition(r.foot->transform()->position() +
                                              glm::vec3(0.0f, 20.0f, 0.0f));
             r.foot->SetActive(true);
         }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r = MakeRig(x);
        // Earlier rigs stay in the scene. Slabs reach 2.5 to either side, so at 10 apart the first
        // ends at 2.5 and the next begins at 7.5.
        x += 10.0f;
        RunPhysicsFor(0.5f);
        ASSERT_TRUE(r.limb->isGrounded);
        c.leave(r);
        RunPhysicsFor(0.2f);
        EXPECT_FALSE(r.limb->isGrounded);
        EXPECT_EQ(r.controller->GetGroundedLimbsCount(), 0);
    }
}

}  // namespace
