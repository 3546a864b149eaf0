#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Plain : public Component {};
class Updater : public Component {
public:
    void Update() override { Calls().push_back(gameObject()->name() + ".Update"); }
};
// Inherits its base's override: still updated.
class DerivedUpdater : public Updater {};
class Late : public Component {
public:
    void LateUpdate() override { Calls().push_back(gameObject()->name() + ".LateUpdate"); }
};
class Backdrop : public Component {
public:
    void OnPreRender() override {}
};
// An override the world cannot see from outside still counts as one.
class HiddenFixed : public Component {
private:
    void FixedUpdate() override { Calls().push_back(gameObject()->name() + ".FixedUpdate"); }
};

// An interface implemented by a component, looked up like a class.
class IPoked {
public:
    virtual ~IPoked() = default;
    virtual int Poke() = 0;
};
class Poked : public Component, public IPoked {
public:
    int Poke() override { return 7; }
};

}  // namespace

TEST(FrameHooksTest, PhasesAreTheHooksAClassOverrides) {
    struct Case {
        const char* name;
        std::uint8_t phases;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"Plain", Component::PhasesOf<Plain>(), 0},
        {"Transform", Component::PhasesOf<Transform>(), 0},
        {"Updater", Component::PhasesOf<Updater>(), Component::kUpdatePhase},
        {"DerivedUpdater", Component::PhasesOf<DerivedUpdater>(), Component::kUpdatePhase},
        {"Late", Component::PhasesOf<Late>(), Component::kLateUpdatePhase},
        {"HiddenFixed", Component::PhasesOf<HiddenFixed>(), Component::kFixedUpdatePhase},
        {"Backdrop", Component::PhasesOf<Backdrop>(), Component::kPreRenderPhase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.phases, c.expected);
    }
}

class FrameHooksWorldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
    }
};

// Objects that gain their first updated component late, and components made without their
// class known (every hook, to be safe), are still updated, in object order.
TEST_F(FrameHooksWorldTest, UpdatesReachEveryOverridingComponentInObjectOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    a->AddComponent<Plain>();
    c->AddComponent<Updater>();
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"C.Update"}));

    Calls().clear();
    b->AddComponent<Late>();
    a->AddComponent<DerivedUpdater>();
    b->AddComponent(std::unique_ptr<Component>(new Updater()));  // made without its type
    Step();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "B.LateUpdate"}));

    Calls().clear();
    Destroy(a);
    Step();  // A goes at the end of this frame
    Calls().clear();
    GameObject* d = GameObject::Create("D");
    d->AddComponent<HiddenFixed>();
    Step(3);  // three frames of 1/60 s hold at least one physics step
    ASSERT_FALSE(Calls().empty());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "D.FixedUpdate"), Calls().end());
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Update"), 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "C.Update"), 3);
}

// Remembered lookups forget what was destroyed and learn what was added.
TEST_F(FrameHooksWorldTest, LookupsFollowAddedAndDestroyedComponents) {
    GameObject* go = GameObject::Create("Go");
    EXPECT_EQ(go->GetComponent<Updater>(), nullptr);
    EXPECT_EQ(go->GetComponent<IPoked>(), nullptr);
    Updater* first = go->AddComponent<DerivedUpdater>();
    Poked* poked = go->AddComponent<Poked>();
    EXPECT_EQ(go->GetComponent<Updater>(), first);
    ASSERT_EQ(go->GetComponent<IPoked>(), static_cast<IPoked*>(poked));
    EXPECT_EQ(go->GetComponent<IPoked>()->Poke(), 7);

    Updater* second = go->AddComponent<Updater>();
    DestroyImmediate(first);
    EXPECT_EQ(go->GetComponent<Updater>(), second) << "the next one in order";
    Destroy(poked);
    Step();
    EXPECT_EQ(go->GetComponent<IPoked>(), nullptr);
    EXPECT_EQ(go->GetComponent<Poked>(), nullptr);
}

// Kept world poses follow every change above them: parents, grandparents and new parents.
TEST_F(FrameHooksWorldTest, WorldPosesFollowChangesAbove) {
    Transform* grand = GameObject::Create("Grand")->transform();
    Transform* parent = GameObject::Create("Parent")->transform();
    Transform* child = GameObject::Create("Child")->transform();
    parent->SetParent(grand);
    child->SetParent(parent);
    child->setLocalPosition({1, 0, 0});
    EXPECT_NEAR(child->position().x, 1.0f, 1e-6f);

    grand->setPosition({10, 0, 0});
    EXPECT_NEAR(child->position().x, 11.0f, 1e-6f);
    grand->setEulerAngles({0, 0, 90});
    EXPECT_NEAR(child->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(child->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-4f);
    parent->setLocalScale({2, 2, 2});
    EXPECT_NEAR(child->lossyScale().x, 2.0f, 1e-6f);
    EXPECT_NEAR(child->position().y, 2.0f, 1e-5f);

    Transform* other = GameObject::Create("Other")->transform();
    other->setPosition({-5, 0, 0});
    child->SetParent(other, false);
    EXPECT_NEAR(child->position().x, -4.0f, 1e-5f);
    EXPECT_NEAR(child->position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(child->lossyScale().x, 1.0f, 1e-6f);
    other->setPosition({0, 3, 0});
    EXPECT_NEAR(child->position().y, 3.0f, 1e-5f);
}
