/*
 * Covers level props whose bodies hang frozen until something releases them: ropes, swings, boxes
 * and the bodies dropped by a button. The fixture makes kinematic pieces, and the tests release
 * them, let them fall for some steps and then restart the level. A body's kinematic flag and its
 * height together show which state it is in. Props differ in what a restart does, and a rope may
 * opt out of it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/Killer11_Boxes.h"
#include "level/Killer14_Button.h"
#include "level/Rope.h"
#include "level/Swings.h"
#include "stickman/GrabLimb.h"

namespace {

class FrozenPropsTest : public LevelTest {
protected:
    // A frozen (kinematic) body.
    Rigidbody* Piece(const std::string& name, glm::vec2 at, Transform* parent = nullptr) {
        GameObject* go = Box(name, at, {0.2f, 0.4f}, 1);
        if (parent) go->transform()->SetParent(parent);
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        rb->setIsKinematic(true);
        return rb;
    }
    // A rope with an anchor child and `pieces` more.
    Rope* MakeRope(int pieces, glm::vec2 masses) {
        GameObject* go = GameObject::Create("Rope");
        // The holder stays inactive while it is filled, so the rope starts with its children and
        // its mass range already in place. The Step after activation lets it collect the pieces
        // that the tests read.
        go->SetActive(false);
        Piece("Anchor", {0, 5}, go->transform());
        for (int i = 0; i < pieces; ++i)
            Piece("Piece" + std::to_string(i), {0, 4.5f - 0.5f * i}, go->transform());
        auto* rope = go->AddComponent<Rope>();
        rope->minMaxPiecesMass = masses;
        go->SetActive(true);
        Step(1);
        return rope;
    }
};

TEST_F(FrozenPropsTest, RopePiecesAreTheChildrenAfterTheFirstWithGradedMasses) {
    struct Case {
        int children;  // after the anchor
        std::vector<float> masses;
    };
    // The fraction is the index divided by the number of pieces, not by the number less one. With
    // four pieces the last gets 1 + 2 * 3/4 = 2.5, so the upper bound of 3 is not reached. An
    // anchor alone gives an empty list.
    const Case cases[] = {
        {0, {}},
        {1, {1.0f}},
        {4, {1.0f, 1.5f, 2.0f, 2.5f}},  // i / 4 along a straight curve from 1 to 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        Rope* rope = MakeRope(c.children, {1.0f, 3.0f});
        ASSERT_EQ(rope->ropePieces.size(), c.masses.size());
        for (std::size_t i = 0; i < c.masses.size(); ++i) {
            EXPECT_EQ(rope->ropePieces[i]->gameObject()->name(), "Piece" + std::to_string(i));
            EXPECT_FLOAT_EQ(rope->ropePieces[i]->mass(), c.masses[i]);
        }
        DestroyImmediate(rope->gameObject());
    }
    Rope* curved = MakeRope(2, {2.0f, 4.0f});
    curved->massCurve = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);  // clamped to the heaviest
    EXPECT_FLOAT_EQ(curved->PieceMass(1, 2), 4.0f);
}

TEST_F(FrozenPropsTest, ARopeIsReleasedOnceAndPutBackOnlyWhenItUsesTheLevelReset) {
    for (bool useLevelReset : {true, false}) {
        SCOPED_TRACE(useLevelReset);
        Rope* rope = MakeRope(3, {1.0f, 1.0f});
        rope->useLevelReset = useLevelReset;
        rope->ActivateRope();
        for (const Ref<Rigidbody>& piece : rope->ropePieces) EXPECT_FALSE(piece->isKinematic());
        StepPhysics(30);
        // The first piece starts at 4.5. Its fallen height is kept because a rope that ignores the
        // restart has to stay exactly there, still released.
        const float fallen = rope->ropePieces[0]->transform()->position().y;
        EXPECT_LT(fallen, 4.4f);
        rope->OnLevelRestart();
        EXPECT_EQ(rope->activated, !useLevelReset);
        EXPECT_EQ(rope->ropePieces[0]->isKinematic(), useLevelReset);
        EXPECT_FLOAT_EQ(rope->ropePieces[0]->transform()->position().y,
                        useLevelReset ? 4.5f : fallen);
        DestroyImmediate(rope->gameObject());
    }
}

TEST_F(FrozenPropsTest, SwingsReleaseAndFreezeEveryPieceAndCallTheEventPerPiece) {
    GameObject* go = GameObject::Create("Swings");
    auto* swings = go->AddComponent<Swings>();
    // The seats are 2 apart and 0.2 wide, so they fall without touching.
    for (int i = 0; i < 3; ++i)
        swings->swingsPieces.emplace_back(Piece("Seat" + std::to_string(i), {2.0f * i, 3}));
    int calls = 0;
    swings->onActivateEvent.AddListener(Callback<>::From([&calls] { ++calls; }));
    Step(1);
    swings->ActivateSwings(true);
    // The event is called per piece and not per activation: three seats give 3 calls on release,
    // and 3 more on freezing make 6. The reset at the end adds none.
    EXPECT_EQ(calls, 3);
    for (const Ref<Rigidbody>& piece : swings->swingsPieces) EXPECT_FALSE(piece->isKinematic());
    StepPhysics(30);
    swings->ActivateSwings(false);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(swings->swingsPieces[1]->isKinematic());
    // Freezing stops a seat where it has fallen to. Only LevelReset lifts it back to 3.
    EXPECT_LT(swings->swingsPieces[1]->transform()->position().y, 3.0f);
    swings->LevelReset();
    EXPECT_FLOAT_EQ(swings->swingsPieces[1]->transform()->position().y, 3.0f);
    EXPECT_EQ(calls, 6);
}

TEST_F(FrozenPropsTest, BoxesAndTheButtonsBodiesDropAndComeBackOnASoftRestart) {
    auto* boxes = GameObject::Create("Boxes")->AddComponent<Killer11_Boxes>();
    // The boxes are 0.4 high and their centres are 0.5 apart, which leaves a gap of 0.1, so they
    // do not push each other when released.
    boxes->boxes = {Piece("Box0", {0, 2}), Piece("Box1", {0, 2.5f})};
    auto* button = GameObject::Create("Button")->AddComponent<Killer14_Button>();
    button->rb1 = Piece("Drop1", {3, 2});
    button->rb2 = Piece("Drop2", {4, 2});
    Step(1);
    boxes->ActivateBoxes();
    GrabLimb hand;
    button->OnGrab(hand, nullptr);
    // Letting go must not freeze the bodies again: they are checked as free and falling after both
    // calls.
    button->OnUngrab(hand);
    StepPhysics(30);
    for (Rigidbody* rb :
         {boxes->boxes[0].get(), boxes->boxes[1].get(), button->rb1.get(), button->rb2.get()}) {
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_LT(rb->transform()->position().y, 1.9f) << rb->gameObject()->name();
    }
    boxes->OnLevelRestart();
    button->OnLevelRestart();
    EXPECT_FLOAT_EQ(boxes->boxes[1]->transform()->position().y, 2.5f);
    EXPECT_FLOAT_EQ(button->rb2->transform()->position().y, 2.0f);
    EXPECT_TRUE(button->rb1->isKinematic());
    // The height alone would also match right after the restart if the body were still free. Ten
    // more steps would make such a body sink below 2.
    StepPhysics(10);
    EXPECT_FLOAT_EQ(button->rb1->transform()->position().y, 2.0f) << "frozen again";
}

}  // namespace
