/*
 * Checks which component hooks run, and in what order, as objects are created, activated, disabled
 * and destroyed, and when a Ref turns false after destruction. The hook tests attach a
 * HookRecorder, drive the engine through activation calls, destruction or Step, and compare what
 * Take drains from the recorder's journal with the exact expected list. That journal is shared by
 * all recorders, so entries left over from set-up or an earlier scenario would break the next
 * comparison. The remaining tests cover lookups through a plain interface and the world pose of a
 * transform that gets a new parent.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "TestComponents.h"

namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestComponents();
        // The journal is reached through a static accessor and outlives a single test, so it is
        // emptied before each one.
        HookRecorder::journal().clear();
    }
    Journal Take() {
        // The copy must be made before the clear, which empties the shared journal itself. Each
        // call therefore returns only the entries recorded since the journal was last emptied.
        Journal j = HookRecorder::journal();
        HookRecorder::journal().clear();
        return j;
    }
    // parent with one child, both recording; the child is added while `childActive`.
    std::pair<GameObject*, GameObject*> Family(bool parentActive, bool childActive) {
        GameObject* parent = GameObject::Create("P");
        parent->SetActive(parentActive);
        GameObject* child = GameObject::Create("C");
        child->SetActive(childActive);
        child->transform()->SetParent(parent->transform());
        // The recorders go on last, after the activity flags and the parent link are settled, so
        // the journal shows hooks for the finished tree only. With both objects active, adding a
        // recorder runs Awake and OnEnable at once, so this order also puts P's entries before
        // C's.
        parent->AddComponent<HookRecorder>();
        child->AddComponent<HookRecorder>();
        return {parent, child};
    }
};

// One scenario on the tree built by Family. The expected list covers everything since the
// recorders were added, so it starts with the creation hooks and not with the effect of the
// action. A null action checks creation alone.
struct HookCase {
    const char* name;
    bool parentActive, childActive;
    std::function<void(GameObject* parent, GameObject* child)> act;
    Journal expected;
};

TEST_F(LifecycleTest, HookOrderOverCreationActivationAndDeactivation) {
    const std::vector<HookCase> cases = {
        {"both active: awake and enable at once, start on the next frame", true, true, nullptr,
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
        {"inactive parent: nothing until activated", false, true, nullptr, {}},
        {"activating the parent wakes the subtree in tree order", false, true,
         [](GameObject* p, GameObject*) { p->SetActive(true); },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
        {"an inactive child stays asleep when its parent activates", false, false,
         [](GameObject* p, GameObject*) { p->SetActive(true); }, {"P.Awake", "P.OnEnable"}},
        {"deactivating the parent disables parent then child", true, true,
         [](GameObject* p, GameObject*) { p->SetActive(false); },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable"}},
        {"deactivating the child leaves the parent alone", true, true,
         [](GameObject*, GameObject* c) { c->SetActive(false); },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "C.OnDisable"}},
        {"reactivating enables again without a second Awake", true, true,
         [](GameObject* p, GameObject*) {
             // Both calls happen without a frame in between, and still each must send its own
             // hooks: OnDisable for P and C, then OnEnable for P and C, with no further Awake.
             p->SetActive(false);
             p->SetActive(true);
         },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable",
          "P.OnEnable", "C.OnEnable"}},
        {"DestroyImmediate disables then destroys the whole tree", true, true,
         [](GameObject* p, GameObject*) { DestroyImmediate(p); },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable",
          "P.OnDestroy", "C.OnDestroy"}},
        {"a never-active object is destroyed without hooks", false, true,
         [](GameObject* p, GameObject*) { DestroyImmediate(p); }, {}},
        {"disabling a component sends only its OnDisable", true, true,
         [](GameObject*, GameObject* c) { c->GetComponent<HookRecorder>()->setEnabled(false); },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "C.OnDisable"}},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto [parent, child] = Family(c.parentActive, c.childActive);
        // Calling an empty std::function would throw, so cases without an action are skipped here.
        if (c.act) c.act(parent, child);
        EXPECT_EQ(Take(), c.expected);
        Engine::instance().Reset();
        // Clearing after Reset, not before it, keeps any hooks recorded during the teardown out of
        // the next case.
        HookRecorder::journal().clear();
    }
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateOnly) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<HookRecorder>();
    // Drops the Awake and OnEnable entries made by AddComponent, so that the comparison below sees
    // only what the frames produce.
    Take();
    // Two frames are needed to show that Start is not repeated: the first gives Start and Update,
    // the second Update alone.
    Step(2);
    EXPECT_EQ(Take(), (Journal{"A.Start", "A.Update", "A.Update"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Without this guard the second Step would spawn another S, and its Awake and OnEnable
            // would show up in the second comparison.
            if (done) return;
            done = true;
            GameObject::Create("S")->AddComponent<HookRecorder>();
        }
        bool done = false;
    };
    GameObject::Create("host")->AddComponent<Spawner>();
    Step(1);
    // Awake and OnEnable run inside AddComponent, in the middle of the host's Update, while Start
    // and the first Update wait for the following frame.
    EXPECT_EQ(Take(), (Journal{"S.Awake", "S.OnEnable"}));
    Step(1);
    EXPECT_EQ(Take(), (Journal{"S.Start", "S.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartOrUpdate) {
    GameObject* a = GameObject::Create("A");
    // The object has to be inactive while the recorder is added. On an active object AddComponent
    // would send OnEnable before setEnabled(false) could prevent it.
    a->SetActive(false);
    auto* r = a->AddComponent<HookRecorder>();
    r->setEnabled(false);
    a->SetActive(true);
    Step(1);
    // Awake depends on the object being active, whereas OnEnable, Start and Update also need the
    // component to be enabled.
    EXPECT_EQ(Take(), (Journal{"A.Awake"}));
    r->setEnabled(true);
    Step(1);
    EXPECT_EQ(Take(), (Journal{"A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, RefStaysValidUntilTheEndOfTheFrameAfterDestroy) {
    struct Killer : Component {
        Ref<GameObject> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            // Read in the same Update, right after Destroy, to show that the object is still
            // reachable for the rest of the frame.
            sawAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    GameObject* victim = GameObject::Create("V");
    auto* recorder = victim->AddComponent<HookRecorder>();
    Ref<GameObject> ref(victim);
    Ref<HookRecorder> componentRef(recorder);
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    killer->victim = victim;
    Step(1);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    // Only the GameObject was passed to Destroy, but its components go with it, so a Ref to one of
    // them turns false as well.
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(GameObject::Find("V"), nullptr);
}

TEST_F(LifecycleTest, RefTurnsFalseAtOnceAfterDestroyImmediate) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    Ref<GameObject> childRef(child);
    Ref<Transform> childTransform(child->transform());
    // Only the parent is named, and no frame is run afterwards: the refs to the child and to its
    // transform must turn false through the parent's destruction alone.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(childRef.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<HookRecorder>();
    Ref<HookRecorder> ref(r);
    Destroy(r);
    EXPECT_EQ(a->GetComponent<HookRecorder>(), r);  // until the end of the frame
    Step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<HookRecorder>(), nullptr);
    // Removing a component must not take its object along, so a new Ref to the object still tests
    // true.
    EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(LifecycleTest, InterfaceRefsAndLookupsMatchByDynamicCast) {
    // This interface has no link to Component, so a lookup can match it only through the dynamic
    // type of the component found.
    struct IPing {
        virtual ~IPing() = default;
        virtual int Ping() = 0;
    };
    struct Pinger : Component, IPing {
        int Ping() override { return 7; }
    };
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = GameObject::Create("leaf");
    leaf->transform()->SetParent(root->transform());
    leaf->AddComponent<Pinger>();
    // The search starts at the root although the component sits on the leaf, so it has to descend
    // into the children.
    Ref<IPing> ping(root->GetComponentInChildren<IPing>());
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->Ping(), 7);
    EXPECT_EQ(FindObjectsOfType<IPing>().size(), 1u);
    DestroyImmediate(leaf);
    EXPECT_FALSE(ping);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->setPosition({2, 3, 0});
    parent->transform()->setLocalEulerAngles({0, 0, 90});
    parent->transform()->setLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C");
    child->transform()->setPosition({1, 1, 0});
    // The parent's pose is set before this call, so SetParent has to derive a local pose that
    // leaves the child where it was in the world.
    child->transform()->SetParent(parent->transform());
    EXPECT_NEAR(child->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->position().y, 1, 1e-5);
    glm::vec3 local = child->transform()->localPosition();
    // (1,1) relative to (2,3), unrotated by 90 degrees, unscaled by 2.
    EXPECT_NEAR(local.x, -1.0, 1e-5);
    // In numbers: (1,1) - (2,3) = (-1,-2), turning by -90 degrees gives (-2,1), and halving gives
    // (-1,0.5).
    EXPECT_NEAR(local.y, 0.5, 1e-5);
    // The way back applies the steps in reverse: scaling gives (-2,1), turning by 90 degrees gives
    // (-1,-2), and adding (2,3) gives (1,1).
    glm::vec3 back = parent->transform()->TransformPoint(local);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 0);
}

}  // namespace
