/*
 * Writes scenes and prefabs as JSON into a temporary assets folder, loads them, and checks either
 * the objects that result or the wording of the error. The fixture's LoadScene writes and loads a
 * scene on the spot; tests of SceneManager's own LoadScene and LoadSceneAsync advance frames with
 * Step before they look. Failure cases check that the message names the file and field and that
 * nothing of the broken file reached the world. The codec tests skip files and pass JSON values
 * straight to component fields, and the final test derives one prefab from another.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTest.h"

namespace {

// A small assets folder of its own: the game's layer names, a build list and files the test
// writes.
class SceneLoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestComponents();
        // Read while the assets root still points at the real folder; after setRoot below, the
        // same path would lead into the temporary one.
        std::ifstream layers(Assets::Path("layers.json"));
        std::string text((std::istreambuf_iterator<char>(layers)), {});
        assets.Write("layers.json", text);
        // The order gives the build indices: First is 0 and Second is 1, which the tests that load
        // by number rely on.
        assets.Write("scenes/build.json", R"({"scenes": ["First", "Second"]})");
        assets.Write("scenes/First.json", R"({"objects": [{"name": "InFirst"}]})");
        assets.Write("scenes/Second.json", R"({"objects": [{"name": "InSecond"}]})");
        Assets::setRoot(assets.path());
        std::string error;
        // The list is looked up under the assets root, so this has to follow setRoot.
        ASSERT_TRUE(SceneManager::LoadBuildList(&error)) << error;
    }
    // Loads `text` as scene "Test"; returns the error, empty when it loaded.
    std::string LoadScene(const std::string& text) {
        // Each call overwrites the same file, so a test can load several scenes in turn and the
        // error cases can look for one fixed path.
        assets.Write("scenes/Test.json", text);
        std::string error;
        if (!SceneManager::LoadSceneNow("Test", &error)) return error;
        return "";
    }
    TempFolder assets;
};

TEST_F(SceneLoadTest, PrefabInstanceWithOverridesAndReferences) {
    assets.Write("resources/Kit/Arm.json", R"({
        "name": "Arm", "layer": "Player",
        "components": [{"type": "Linker", "object": "@Arm/Hand", "speed": 2}],
        "children": [{"name": "Hand", "components": [{"type": "HookRecorder", "value": 3}]}]
    })");
    // The instance is renamed to LeftArm, yet the prefab's own "@Arm/Hand" must still find the
    // hand inside this copy, while the rest of the scene reaches it as "@LeftArm/Hand". A key in
    // "set" is a component type on the root, or a child's path, a colon and the type: speed goes
    // from 2 to 5 and the hand's value from 3 to 8.
    std::string error = LoadScene(R"({"objects": [
        {"prefab": "Kit/Arm", "name": "LeftArm", "transform": {"position": [1, 2]},
         "set": {"Linker": {"speed": 5}, "Hand:HookRecorder": {"value": 8}}},
        {"name": "Boss", "tag": "Player", "components": [
            {"type": "Linker", "object": "@LeftArm/Hand", "transform": "@LeftArm",
             "recorder": "@LeftArm/Hand:HookRecorder", "many": ["@Boss", null],
             "offset": [1, 2, 3], "tint": "#FF000080", "label": "big"}]}
    ]})");
    ASSERT_EQ(error, "");
    GameObject* arm = GameObject::Find("LeftArm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->layer(), static_cast<int>(Layer::Player));
    EXPECT_FLOAT_EQ(arm->transform()->position().y, 2.0f);
    Linker* armLinker = arm->GetComponent<Linker>();
    EXPECT_FLOAT_EQ(armLinker->speed, 5.0f);
    GameObject* hand = arm->transform()->Find("Hand")->gameObject();
    EXPECT_EQ(armLinker->object.get(), hand) << "the prefab's own reference points into the copy";
    EXPECT_EQ(hand->GetComponent<HookRecorder>()->value, 8);

    Linker* boss = GameObject::Find("Boss")->GetComponent<Linker>();
    // The type of the field decides what a path yields: the object itself, its transform, or a
    // component on it.
    EXPECT_EQ(boss->object.get(), hand);
    EXPECT_EQ(boss->transform.get(), arm->transform());
    EXPECT_EQ(boss->recorder.get(), hand->GetComponent<HookRecorder>());
    ASSERT_EQ(boss->many.size(), 2u);
    EXPECT_EQ(boss->many[0].get(), boss->gameObject());
    // A null in a list keeps its place as an empty reference, which is why the size above is 2 and
    // not 1.
    EXPECT_FALSE(boss->many[1]);
    EXPECT_EQ(boss->offset, glm::vec3(1, 2, 3));
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(boss->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(boss->label, "big");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Test");
}

TEST_F(SceneLoadTest, BrokenFilesNameTheFileAndFieldAndChangeNothing) {
    // A scene that loads well comes first, so that each failure below has something it could
    // wrongly replace.
    ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Keep"}]})"), "");
    // Box carries both component types, so the override cases reach a component that exists and
    // fail on the shape of the value alone.
    assets.Write(
        "resources/Kit/Box.json",
        R"({"name": "Box", "components": [{"type": "Linker"}, {"type": "HookRecorder"}]})");
    struct Case {
        const char* text;
        // Fragments that must each occur somewhere in the error; the rest of the wording is free
        // to change.
        std::vector<std::string> mustMention;
    };
    // The path in the message depends on where a number fails. 1e400 is too large even for a
    // double, so the JSON parser refuses it and the place is given by index. 1e39 parses but
    // passes the largest float, about 3.4e38, so the field reader reports it by component and
    // field name. 2147483648 is one more than an int can hold.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"scenes/Test.json", "\"A\"", "unknown component type \"Nope\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": "fast"}]}]})",
         {"scenes/Test.json", "Linker", "speed", "expected a number"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "object": "@Ghost"}]}]})",
         {"scenes/Test.json", "object", "\"@Ghost\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "sped": 1}]}]})",
         {"scenes/Test.json", "unknown field \"sped\""}},
        {R"({"objects": [{"name": "A", "layer": "Lava"}]})", {"scenes/Test.json", "layer"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "transform": {"position": [1]}}]}]})",
         {"\"B\"", "transform", "position"}},
        {R"({"objects": [{"prefab": "Kit/Missing"}]})", {"Kit/Missing"}},
        {R"({"objects": [)", {"scenes/Test.json", "not valid JSON"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "recorder": "@A"}]}]})",
         {"recorder", "no component"}},
        // Numbers the JSON library refuses or a float cannot hold.
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": 1e400}]}]})",
         {"scenes/Test.json: objects / [0] / components / [0] / speed: ", "1e400"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": 1e39}]}]})",
         {"scenes/Test.json", "Linker / speed", "must be finite"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "offset": [1, -1e39]}]}]})",
         {"scenes/Test.json", "Linker / offset", "must be finite"}},
        {R"({"objects": [{"name": "A", "transform": {"scale": 1e39}}]})",
         {"scenes/Test.json", "transform / scale", "must be finite"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "HookRecorder",
             "value": 2147483648}]}]})",
         {"scenes/Test.json", "HookRecorder / value", "2147483648"}},
        // Overrides of the wrong shape.
        {R"({"objects": [{"prefab": "Kit/Box", "name": "A", "set": {"Linker": 1}}]})",
         {"scenes/Test.json", "set / Linker", "expected"}},
        {R"({"objects": [{"prefab": "Kit/Box", "name": "A", "set": {"HookRecorder": [1]}}]})",
         {"scenes/Test.json", "set / HookRecorder", "expected"}},
        {R"({"objects": [{"prefab": "Kit/Box", "name": "A", "set": {"Linker": {"many": {"x": 1}}}}]})",
         {"scenes/Test.json", "set / Linker / many", "expected a list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error = LoadScene(c.text);
        ASSERT_NE(error, "");
        for (const std::string& m : c.mustMention)
            EXPECT_NE(error.find(m), std::string::npos) << error;
        EXPECT_NE(GameObject::Find("Keep"), nullptr) << "the loaded scene must stay";
        // The cases that name a root object call it A, so one lookup is enough to find a leftover.
        EXPECT_EQ(GameObject::Find("A"), nullptr) << "nothing of the broken file may remain";
    }
}

TEST_F(SceneLoadTest, ABrokenSceneLoadedDuringPlayIsLoggedAndTheGameGoesOn) {
    ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Keep"}]})"), "");
    // Replaces the good First.json from SetUp with one whose number cannot be parsed.
    assets.Write(
        "scenes/First.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": -1e400}]}]})");
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("First");
    Step(2);
    // A failed load still counts as done, so code that waits for isDone does not hang; error()
    // tells the two outcomes apart.
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(op->error().find("scenes/First.json: objects / [0] / components / [0] / speed"),
              std::string::npos)
        << op->error();
    EXPECT_TRUE(log.Contains("scenes/First.json")) << "the failure is logged";
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Test");
}

TEST_F(SceneLoadTest, AsyncLoadWaitsForActivationAndKeepsSurvivors) {
    ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Local"}, {"name": "Keeper"}]})"), "");
    // Keeper and Local come from the same scene, so this call alone decides which of them outlives
    // the switch.
    DontDestroyOnLoad(GameObject::Find("Keeper"));
    auto op = SceneManager::LoadSceneAsync(1);
    // Set before the first Step, so the load cannot go live during the five frames that follow.
    op->allowSceneActivation = false;
    Step(5);
    EXPECT_FALSE(op->isDone());
    // Progress stops at 0.9 while activation is held, so a caller that holds it must compare with
    // 0.9 and not wait for 1 or for isDone.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(GameObject::Find("Local"), nullptr);
    EXPECT_EQ(GameObject::Find("InSecond"), nullptr) << "held back: not live yet";
    op->allowSceneActivation = true;
    Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
    EXPECT_NE(GameObject::Find("InSecond"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneLoadTest, LoadSceneByNameAndIndexHappensAtTheEndOfTheFrame) {
    // The call only asks for the change. The running scene stays whole until the frame ends, so
    // code later in the same frame still finds its objects.
    SceneManager::LoadScene("First");
    EXPECT_EQ(GameObject::Find("InFirst"), nullptr);
    Step(1);
    EXPECT_NE(GameObject::Find("InFirst"), nullptr);
    SceneManager::LoadScene(1);
    Step(1);
    EXPECT_EQ(GameObject::Find("InFirst"), nullptr);
    EXPECT_NE(GameObject::Find("InSecond"), nullptr);
    LogCapture log;
    // Neither the name nor index 7 is in the two-entry build list. Both requests are dropped with
    // one log line each, and the current scene stays.
    SceneManager::LoadScene("Nope");
    SceneManager::LoadScene(7);
    Step(1);
    EXPECT_NE(GameObject::Find("InSecond"), nullptr);
    // An exact count, so any further line logged during the step would fail the test too.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SceneLoadTest, PrefabsLoadOnceAndCopiesWakeLikeSceneObjects) {
    assets.Write("resources/Kit/Dot.json",
                 R"({"name": "Dot", "components": [{"type": "HookRecorder", "value": 1}]})");
    GameObject* prefab = Resources::Load("Kit/Dot");
    ASSERT_NE(prefab, nullptr);
    // The same pointer comes back, so a change made to a loaded template would show in later
    // copies.
    EXPECT_EQ(Resources::Load("Kit/Dot"), prefab);
    EXPECT_EQ(GameObject::Find("Dot"), nullptr) << "templates are not part of the world";
    // The journal is shared by all recorders. Clearing it here leaves only what the copy below
    // writes.
    HookRecorder::journal().clear();
    GameObject* copy = Instantiate(prefab);
    // Both hooks have run by the time Instantiate returns, with no Step in between, and Awake
    // comes first.
    EXPECT_EQ(HookRecorder::journal(), (std::vector<std::string>{"Dot.Awake", "Dot.OnEnable"}));
    // Template and copy share the name "Dot"; the lookup finds the copy because only that one is
    // in the world.
    EXPECT_EQ(GameObject::Find("Dot"), copy);
    LogCapture log;
    EXPECT_EQ(Resources::Load("Kit/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Kit/Missing"));
}

TEST_F(SceneLoadTest, PrefabReferencesNameTemplatesAndWriteBackTheSame) {
    assets.Write("resources/Kit/Shot.json", R"({"name": "Shot",
        "components": [{"type": "HookRecorder", "value": 4}]})");
    // A prefab may point at another prefab; only a loop back to itself is refused.
    assets.Write("resources/Kit/Gun.json", R"({"name": "Gun",
        "components": [{"type": "Linker", "object": "prefab:Kit/Shot"}]})");
    // One and the same prefab path is given to an object, a transform and a component field, and
    // each takes the part of the template that fits its type.
    ASSERT_EQ(LoadScene(R"({"objects": [{"name": "Holder", "components": [{"type": "Linker",
        "object": "prefab:Kit/Shot", "transform": "prefab:Kit/Shot",
        "recorder": "prefab:Kit/Shot", "many": ["prefab:Kit/Gun", "@Holder"]}]}]})"),
              "");
    // Loaded after the scene, so equal pointers below prove that the scene's references and
    // Resources share one template.
    GameObject* shot = Resources::Load("Kit/Shot");
    GameObject* gun = Resources::Load("Kit/Gun");
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(gun, nullptr);
    GameObject* holder = GameObject::Find("Holder");
    Linker* linker = holder->GetComponent<Linker>();
    EXPECT_EQ(linker->object.get(), shot) << "the template itself, loaded once";
    EXPECT_EQ(linker->transform.get(), shot->transform());
    EXPECT_EQ(linker->recorder.get(), shot->GetComponent<HookRecorder>());
    ASSERT_EQ(linker->many.size(), 2u);
    EXPECT_EQ(linker->many[0].get(), gun);
    EXPECT_EQ(gun->GetComponent<Linker>()->object.get(), shot);
    EXPECT_EQ(GameObject::Find("Shot"), nullptr) << "a referenced template stays out of the world";

    // Writing reverses reading: a reference into a template becomes its "prefab:" path, even from
    // a transform or component field, and one to a world object becomes "@" and its name.
    nlohmann::json written = WriteFields(*linker);
    EXPECT_EQ(written["object"], "prefab:Kit/Shot");
    EXPECT_EQ(written["transform"], "prefab:Kit/Shot");
    EXPECT_EQ(written["recorder"], "prefab:Kit/Shot");
    EXPECT_EQ(written["many"], nlohmann::json::array({"prefab:Kit/Gun", "@Holder"}));

    // A copy of the holder copies the reference, not the template it names.
    GameObject* copy = Instantiate(holder);
    EXPECT_EQ(copy->GetComponent<Linker>()->object.get(), shot);
    // "@Holder" pointed at the holder itself, inside the copied tree, so in the copy it moves to
    // the copy. The template lies outside that tree and stays shared.
    EXPECT_EQ(copy->GetComponent<Linker>()->many[1].get(), copy);
}

TEST_F(SceneLoadTest, BrokenPrefabReferencesNameThePrefabAndLeaveNoTrace) {
    assets.Write("resources/Kit/Plain.json", R"({"name": "Plain"})");
    assets.Write("resources/Kit/Loop.json", R"({"name": "Loop",
        "components": [{"type": "Linker", "object": "prefab:Kit/Loop"}]})");
    // Ping and Pong form a loop of two steps, one through a single reference and one through a
    // list, so a check for direct self-reference would not be enough.
    assets.Write("resources/Kit/Ping.json", R"({"name": "Ping",
        "components": [{"type": "Linker", "object": "prefab:Kit/Pong"}]})");
    assets.Write("resources/Kit/Pong.json", R"({"name": "Pong",
        "components": [{"type": "Linker", "many": ["prefab:Kit/Ping"]}]})");
    struct Case {
        const char* field;
        std::vector<std::string> mustMention;
    } cases[] = {
        {R"("object": "prefab:Kit/Loop")", {"resources/Kit/Loop.json", "refers to itself"}},
        {R"("object": "prefab:Kit/Ping")", {"resources/Kit/Ping.json", "refers to itself"}},
        {R"("object": "prefab:Kit/Ghost")", {"object", "Kit/Ghost", "no such resource"}},
        {R"("recorder": "prefab:Kit/Plain")", {"recorder", "Kit/Plain", "no component"}},
        {R"("object": "prefab:")", {"object", "prefab \"\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::string scene = R"({"objects": [{"name": "A", "components": [{"type": "Linker", )";
        // The scene is joined from three parts: the head stops inside the Linker's braces, the
        // case adds one field, and the tail closes component, object and document.
        std::string error = LoadScene(scene + c.field + "}]}]}");
        ASSERT_NE(error, "");
        EXPECT_NE(error.find("scenes/Test.json"), std::string::npos) << error;
        for (const std::string& m : c.mustMention)
            EXPECT_NE(error.find(m), std::string::npos) << error;
        EXPECT_EQ(GameObject::Find("A"), nullptr);
    }

    // A failed load forgets that it was under way: once the loop is cut, the prefab loads.
    assets.Write("resources/Kit/Loop.json", R"({"name": "Loop",
        "components": [{"type": "Linker", "object": "prefab:Kit/Plain"}]})");
    std::string error;
    // LoadPrefab hands the reason back through the pointer. Success here also shows that the
    // earlier failure was not kept as the answer for this path.
    GameObject* loop = Resources::LoadPrefab("Kit/Loop", &error);
    ASSERT_NE(loop, nullptr) << error;
    EXPECT_EQ(loop->GetComponent<Linker>()->object.get(), Resources::Load("Kit/Plain"));
}

TEST_F(SceneLoadTest, NamedMethodsAnswerMessagesWithArguments) {
    GameObject* go = GameObject::Create("M");
    auto* linker = go->AddComponent<Linker>();
    go->SendMessage("Ping");
    go->SendMessage("Add", 5);
    go->SendMessage("NobodyListens");
    // The unanswered message must leave the count alone, and Add must have received its argument.
    EXPECT_EQ(linker->calls, 6);
}

}  // namespace

namespace {

TEST(FieldCodecTest, UnlimitedFloatsSurviveWriteAndRead) {
    RegisterTestComponents();
    Linker original;
    original.speed = std::numeric_limits<float>::infinity();
    nlohmann::json written = WriteFields(original);
    // JSON has no literal for infinity, so the value travels as a word.
    EXPECT_EQ(written["speed"], "Infinity");
    Linker copy;
    LoadContext ctx("test");
    ReadFields(copy, written, ctx);
    EXPECT_TRUE(std::isinf(copy.speed));
    written["speed"] = "-Infinity";
    ReadFields(copy, written, ctx);
    // The copy held plus infinity from the read before, so a negative value shows that the field
    // was really overwritten.
    EXPECT_LT(copy.speed, 0);
    // A number field accepts the infinity words but no other text.
    written["speed"] = "lots";
    EXPECT_THROW(ReadFields(copy, written, ctx), LoadError);
}

TEST(FieldCodecTest, NumbersMustFitTheirField) {
    struct Case {
        nlohmann::json value;
        bool loads;
    };
    // The largest float is about 3.4028e38, so 3.4e38 fits and 3.5e38 does not. 1e-50 is below the
    // smallest float yet loads: only numbers that are too large are refused, not those that lose
    // precision.
    const Case floats[] = {{3.4e38, true}, {-3.5e38, false},   {3.5e38, false}, {1e39, false},
                           {1e300, false}, {"Infinity", true}, {1e-50, true}};
    for (const Case& c : floats) {
        SCOPED_TRACE(c.value.dump());
        float value = 0;
        LoadContext ctx("test");
        if (c.loads) {
            EXPECT_NO_THROW(FieldCodec<float>::Read(c.value, value, ctx));
        } else {
            EXPECT_THROW(FieldCodec<float>::Read(c.value, value, ctx), LoadError);
        }
    }
    // Both ends of the int range and the first number past each. The last value is the largest
    // unsigned 64-bit number, which would turn into -1 if it were squeezed into a signed type
    // before the range check.
    const Case ints[] = {{2147483647, true},
                         {-2147483648LL, true},
                         {2147483648LL, false},
                         {-2147483649LL, false},
                         {18446744073709551615ULL, false}};
    for (const Case& c : ints) {
        SCOPED_TRACE(c.value.dump());
        int value = 0;
        LoadContext ctx("test");
        if (c.loads) {
            FieldCodec<int>::Read(c.value, value, ctx);
            // Compared as long long, so the expected value is not itself narrowed to int.
            EXPECT_EQ(value, c.value.get<long long>());
        } else {
            EXPECT_THROW(FieldCodec<int>::Read(c.value, value, ctx), LoadError);
        }
    }
    double big = 0;
    LoadContext ctx("test");
    // The same 1e300 that a float field refuses above.
    FieldCodec<double>::Read(nlohmann::json(1e300), big, ctx);
    EXPECT_EQ(big, 1e300) << "a double field holds what JSON can write";
}

}  // namespace

namespace {

// A subclass that reads the same fields, as the level editor's twins of the game's classes.
class LoudLinker : public Linker {};

TEST_F(SceneLoadTest, APrefabVariantIsItsBaseWithComponentTypesSwapped) {
    // LoudLinker declares no fields of its own. Inherit gives it those of Linker, so the "label"
    // and "recorder" written for the base can be read into it.
    RegisterComponent<LoudLinker>("LoudLinker").Inherit<Linker>();
    assets.Write("resources/Kit/Leaf.json",
                 R"({"name": "Leaf", "components": [{"type": "Linker"}]})");
    // Base has a Linker in three places: on the root, on a child written in this file, and inside
    // a nested prefab instance. The swap must reach the first two and leave the third.
    assets.Write("resources/Kit/Base.json", R"({"name": "Base",
        "components": [{"type": "Linker", "label": "base", "recorder": "@Base/Child:HookRecorder"}],
        "children": [
            {"name": "Child", "components": [{"type": "HookRecorder"},
                                             {"type": "Linker", "transform": "@Base/Leaf:Transform"}]},
            {"prefab": "Kit/Leaf", "name": "Leaf", "set": {"Linker": {"label": "leaf",
                                                                     "recorder": "@Base/Child:HookRecorder"}}}]})");
    // A variant lists no objects; it names its base and maps each component type to the one that
    // takes its place.
    assets.Write("resources/Kit/Variant.json",
                 R"({"variantOf": "Kit/Base", "types": {"Linker": "LoudLinker"}})");
    std::string error;
    GameObject* variant = Resources::LoadPrefab("Kit/Variant", &error);
    ASSERT_NE(variant, nullptr) << error;
    // Asking for a Linker also finds a subclass, so the cast is what tells which type was built.
    auto* root = dynamic_cast<LoudLinker*>(variant->GetComponent<Linker>());
    ASSERT_NE(root, nullptr) << "the root's Linker became a LoudLinker";
    EXPECT_EQ(root->label, "base");
    // The reference must lead to the variant's own child, not to the one in the base's template.
    EXPECT_EQ(root->recorder.get(),
              variant->transform()->Find("Child")->gameObject()->GetComponent<HookRecorder>());
    EXPECT_NE(dynamic_cast<LoudLinker*>(
                  variant->transform()->Find("Child")->gameObject()->GetComponent<Linker>()),
              nullptr);
    // The instance inside keeps its own type, and its override still applies.
    Linker* leaf = variant->transform()->Find("Leaf")->gameObject()->GetComponent<Linker>();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(dynamic_cast<LoudLinker*>(leaf), nullptr);
    EXPECT_EQ(leaf->label, "leaf");
    // The base itself is untouched.
    GameObject* base = Resources::LoadPrefab("Kit/Base", &error);
    // Loaded after the variant, so a swap that leaked into data shared with the base would show up
    // here.
    ASSERT_NE(base, nullptr) << error;
    EXPECT_EQ(dynamic_cast<LoudLinker*>(base->GetComponent<Linker>()), nullptr);

    // Refused variants: one built on another variant, one whose base does not exist, one that
    // swaps in an unregistered type, and one with a field the format does not know.
    struct Case {
        const char* file;
        const char* mustMention;
    } cases[] = {
        {R"({"variantOf": "Kit/Variant"})", "is a variant itself"},
        {R"({"variantOf": "Kit/Nowhere"})", "no such resource"},
        {R"({"variantOf": "Kit/Base", "types": {"Linker": "Nope"}})", "unknown component type"},
        {R"({"variantOf": "Kit/Base", "extra": 1})", "unknown field \"extra\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Prefabs are kept once loaded, so each case gets a path of its own and its file is really
        // read.
        const std::string name = "Kit/Bad" + std::to_string(n++);
        assets.Write("resources/" + name + ".json", c.file);
        EXPECT_EQ(Resources::LoadPrefab(name, &error), nullptr) << c.file;
        // The message has to name the variant's own file, even when the trouble is with the base
        // it points to.
        EXPECT_NE(error.find("resources/" + name + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
    }
}

}  // namespace
