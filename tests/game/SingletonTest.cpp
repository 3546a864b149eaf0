/*
 * Checks two singleton templates through small test types. Manager is found or made under a common
 * parent object, reports a second instance but lets it live, and gets one wake-up per life of the
 * type. EditorThing is made as a temporary object, destroys a newcomer's object and is no longer
 * handed out after the application quits. The instance count and the wake-up and shutdown flags
 * are statics, so what one test leaves behind would show in the next.
 */
#include <gtest/gtest.h>

#include "game/KestrinSingleton.h"
#include "game/SinglentonKestrin.h"
#include "platform/scene/Register.h"
#include "support/EngineTest.h"

// Counts wake-ups per instance, so a test can tell which of several got the message. The type's
// plain name matters as well: the expected log texts and object names contain it.
class Manager : public SinglentonKestrin<Manager> {
public:
    int wakeMessages = 0;
    void AwakeSinglenton() { ++wakeMessages; }
};

class EditorThing : public KestrinSingleton<EditorThing> {};

namespace {

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registration outlasts a single test, so the static flag keeps it to one per run of
        // the program, whichever test comes first.
        static bool registered = false;
        if (!registered)
            RegisterComponent<Manager>("TestManager").Method("AwakeSinglenton",
                                                             &Manager::AwakeSinglenton);
        registered = true;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // OnApplicationQuit leaves this static set, and instance() would then return null in the
        // tests that follow.
        EditorThing::shuttingDown = false;
    }
};

TEST_F(SingletonTest, AccessorFindsOrCreatesOnePersistentInstance) {
    LogCapture log;
    Manager* made = Manager::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log.Count(LogLevel::warning, "Create singlenton : Manager"), 1);
    EXPECT_EQ(made->gameObject()->name(), "Manager");
    ASSERT_NE(made->transform()->parent(), nullptr);
    EXPECT_EQ(made->transform()->parent()->gameObject()->name(), "AutoSinglentons");
    EXPECT_EQ(made->gameObject()->sceneHandle(), -1) << "auto-created singletons survive loads";
    EXPECT_EQ(Manager::instance(), made);
    EXPECT_EQ(Manager::InstanceIfExist(), made);
    // Still one warning after the further accesses, so they found the existing object and made
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::warning, "Create singlenton : Manager"), 1);
    EXPECT_EQ(OrvexSinglenton<Manager>::_GlobalInstanceCount, 1);
}

TEST_F(SingletonTest, InstanceIfExistNeverCreates) {
    EXPECT_EQ(Manager::InstanceIfExist(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 0u);
}

TEST_F(SingletonTest, SecondInstanceIsReportedAndTheFirstStays) {
    Manager* first = GameObject::Create("A")->AddComponent<Manager>();
    LogCapture log;
    // Unlike a second EditorThing, this one stays alive: the count goes to 2 while instance()
    // keeps returning the first.
    Manager* second = GameObject::Create("B")->AddComponent<Manager>();
    EXPECT_EQ(log.Count(LogLevel::error, "More than one instance of SinglentonKestrinManager"), 1);
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_NE(second, first);
    EXPECT_EQ(OrvexSinglenton<Manager>::_GlobalInstanceCount, 2);
}

TEST_F(SingletonTest, WakeUpMessageGoesOutOnceAndAgainAfterAllAreGone) {
    Manager* first = GameObject::Create("A")->AddComponent<Manager>();
    Manager* second = GameObject::Create("B")->AddComponent<Manager>();
    EXPECT_TRUE(OrvexSinglenton<Manager>::_awakeSinglentonCalled);
    EXPECT_EQ(first->wakeMessages, 1);
    EXPECT_EQ(second->wakeMessages, 0) << "the wake-up runs once per life of the type";
    // With one of two gone the count is 1 and the type is still awake. Destroying the last one
    // brings the count to 0 and clears the flag, which is what lets C receive a wake-up of its
    // own.
    DestroyImmediate(second->gameObject());
    EXPECT_EQ(Manager::instance(), first);
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(OrvexSinglenton<Manager>::_GlobalInstanceCount, 0);
    EXPECT_FALSE(OrvexSinglenton<Manager>::_awakeSinglentonCalled);
    EXPECT_EQ(Manager::InstanceIfExist(), nullptr);
    Manager* next = GameObject::Create("C")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), next) << "the next access finds the newcomer";
    EXPECT_EQ(next->wakeMessages, 1);
}

TEST_F(SingletonTest, KestrinMakesATemporaryInstanceAndRefusesASecond) {
    LogCapture log;
    EditorThing* temp = EditorThing::instance();
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->gameObject()->name(), "Temp Instance of EditorThing");
    EXPECT_EQ(log.Count(LogLevel::warning,
                        "No instance of EditorThing, a temporary one is created."),
              1);
    GameObject* intruder = GameObject::Create("Intruder");
    // The Ref turns false once its object is destroyed, whereas the raw pointer would give no sign
    // of it.
    Ref<GameObject> intruderRef(intruder);
    intruder->AddComponent<EditorThing>();
    EXPECT_EQ(log.Count(LogLevel::error,
                        "Another instance of EditorThing is already exist! Destroying self..."),
              1);
    EXPECT_FALSE(intruderRef) << "the newcomer destroys its object at once";
    EXPECT_EQ(EditorThing::instance(), temp);
}

TEST_F(SingletonTest, KestrinMakesNothingWhileShuttingDown) {
    EditorThing* first = GameObject::Create("E")->AddComponent<EditorThing>();
    EXPECT_EQ(EditorThing::instance(), first);
    // Quitting leaves the object itself in place. The count of 1 at the end therefore shows that
    // instance() refused without making a temporary one.
    first->OnApplicationQuit();
    EXPECT_EQ(EditorThing::instance(), nullptr);
    EXPECT_EQ(FindObjectsOfType<EditorThing>().size(), 1u);
}

}  // namespace
