/*
 * Checks deep copies of object trees made with Instantiate. The tests build a small tree with
 * HookRecorder and Linker components, copy it, and look at where the copied references point, when
 * the hooks of the copy run, and which component is handed back. Copying depends on the component
 * registry, so the fixture registers the test components before each test.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "TestComponents.h"

namespace {

class InstantiateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestComponents();
    }
};

TEST_F(InstantiateTest, ReferencesInsideTheCopiedTreePointIntoTheCopy) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(root->transform());
    arm->transform()->setLocalPosition({0.5f, 0, 0});
    auto* recorder = arm->AddComponent<HookRecorder>();
    recorder->value = 42;
    auto* linker = root->AddComponent<Linker>();
    linker->object = arm;
    linker->transform = arm->transform();
    linker->recorder = recorder;
    // One reference into the tree and one out of it, to tell redirected references from kept ones.
    linker->many = {Ref<GameObject>(root), Ref<GameObject>(outside)};
    linker->speed = 9;

    // The quaternion takes w first, so this is no rotation. The copied root stands at x = 10 and
    // its arm, 0.5 further, at 10.5.
    GameObject* copy = Instantiate(root, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* copiedLinker = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr);
    GameObject* copiedArm = copy->transform()->Find("Arm")->gameObject();
    // Stops here if the arm is shared, since the reference checks below would then prove nothing.
    ASSERT_NE(copiedArm, arm);
    EXPECT_EQ(copiedLinker->object.get(), copiedArm);
    EXPECT_EQ(copiedLinker->transform.get(), copiedArm->transform());
    EXPECT_EQ(copiedLinker->recorder.get(), copiedArm->GetComponent<HookRecorder>());
    // A reference to the root itself is redirected as well, not just those to children.
    EXPECT_EQ(copiedLinker->many[0].get(), copy);
    EXPECT_EQ(copiedLinker->many[1].get(), outside);  // outside the tree: kept
    EXPECT_EQ(copiedLinker->speed, 9);
    EXPECT_EQ(copiedArm->GetComponent<HookRecorder>()->value, 42);
    EXPECT_NEAR(copiedArm->transform()->position().x, 10.5f, 1e-5);
    // The original is untouched.
    EXPECT_EQ(linker->object.get(), arm);
}

TEST_F(InstantiateTest, CopyWakesAfterItIsComplete) {
    // The journal is shared by all recorders and may hold entries from an earlier test.
    HookRecorder::journal().clear();
    GameObject* root = GameObject::Create("T");
    // Switched off before any component is added, so the originals never wake and later entries
    // can come from the copy alone.
    root->SetActive(false);
    root->AddComponent<HookRecorder>();
    GameObject* child = GameObject::Create("U");
    child->transform()->SetParent(root->transform());
    child->AddComponent<HookRecorder>();
    EXPECT_TRUE(HookRecorder::journal().empty());
    GameObject* copy = Instantiate(root);
    EXPECT_TRUE(HookRecorder::journal().empty()) << "an inactive original gives an inactive copy";
    copy->SetActive(true);
    // Parents come before children, and an object is awake and enabled before the next one starts.
    // The copies keep the names T and U.
    EXPECT_EQ(HookRecorder::journal(),
              (std::vector<std::string>{"T.Awake", "T.OnEnable", "U.Awake", "U.OnEnable"}));
}

TEST_F(InstantiateTest, ComponentCopyReturnsTheMatchingComponent) {
    GameObject* root = GameObject::Create("R");
    root->AddComponent<HookRecorder>();
    auto* linker = root->AddComponent<Linker>();
    // Copying a component copies its whole object; the result is the Linker on the new object, not
    // the recorder added before it.
    Linker* copy = Instantiate(linker);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, linker);
    EXPECT_NE(copy->gameObject(), root);
}

TEST_F(InstantiateTest, UnregisteredComponentIsReportedAndSkipped) {
    // Deliberately left out of the registry.
    struct Unlisted : Component {};
    GameObject* root = GameObject::Create("R");
    root->AddComponent<Unlisted>();
    LogCapture log;
    // The copy is still made; it lacks just the component that cannot be copied.
    GameObject* copy = Instantiate(root);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_TRUE(log.Contains("is not registered"));
}

}  // namespace
