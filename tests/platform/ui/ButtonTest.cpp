/*
 * Tests buttons from scene text to click: JSON goes through ObjectLoader into live objects, then a
 * simulated pointer moves, presses and releases over them while Step runs the frames. ClickTarget
 * records the calls that arrive, which shows whether a button fired, how often and on which
 * object. Broken onClick entries must already fail while loading, so Load hands the error back as
 * text for the tests to compare.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/scene/ObjectLoader.h"
#include "platform/scene/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFixture.h"

namespace {

// Offers one method without an argument and one with an int, so both forms of an onClick entry are
// covered.
class ClickTarget : public Component {
public:
    int clicks = 0;
    int total = 0;
    void Count() { ++clicks; }
    void Add(int amount) { total += amount; }
};

class ButtonTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Static because the registration outlives a single test; the type is registered once per
        // process, however many tests run.
        static bool registered = false;
        if (!registered)
            RegisterComponent<ClickTarget>("ClickTarget")
                .Method("Count", &ClickTarget::Count)
                .Method("Add", &ClickTarget::Add);
        registered = true;
    }

    // Builds a scene from `json` and makes it live; the error when it does not load.
    std::string Load(const std::string& json) {
        // This name stands for the scene's file, and load errors are expected to mention it.
        LoadContext ctx("menu.json");
        try {
            std::vector<GameObject*> roots =
                ObjectLoader::BuildScene(nlohmann::json::parse(json), ctx);
            World::instance().Activate(roots);
        } catch (const LoadError& e) {
            // Only LoadError becomes a result. Text that is not valid JSON throws nlohmann's own
            // exception, which fails the test.
            return e.what();
        }
        return "";
    }

    void Click(glm::vec2 at) {
        Move(at);
        // A frame runs after each pointer event, so hover, press and release are handled one after
        // another.
        Step(1);
        Down(at);
        Step(1);
        Up(at);
        Step(1);
    }

    // A canvas with a 200 × 100 button at [100, 100]; its onClick calls are `calls`.
    static std::string Scene(const std::string& calls) {
        // `calls` is pasted in as raw JSON, so it must be a whole array, "[]" for none. With
        // anchors and pivot at 0 the button covers x 100 to 300 and y 100 to 200: {150, 150} hits
        // it and {400, 400} misses.
        return R"({"objects": [
            {"name": "Game", "components": [{"type": "ClickTarget"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Play", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                     "anchoredPosition": [100, 100], "sizeDelta": [200, 100], "pivot": [0, 0]},
                    {"type": "Image"},
                    {"type": "Button", "onClick": )" +
               calls + R"(}]}]}]})";
    }
};

TEST_F(ButtonTest, ClickRunsTheDesignerCallsThenTheCodeListeners) {
    ASSERT_EQ(Load(Scene(R"([{"target": "@Game", "component": "ClickTarget", "method": "Count"},
                             {"target": "@Game", "component": "ClickTarget", "method": "Add",
                              "argument": 5}])")),
              "");
    ClickTarget* target = GameObject::Find("Game")->GetComponent<ClickTarget>();
    Button* button = GameObject::Find("Play")->GetComponent<Button>();
    std::vector<int> order;
    // Records the count as the listener sees it: 1 if Count has already run, 0 if the listener
    // came first.
    button->onClick().AddListener(Callback<>::From([&] { order.push_back(target->clicks); }));

    Click({150, 150});
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(target->total, 5);
    EXPECT_EQ(order, std::vector<int>{1}) << "the listener ran after the designer's calls";

    button->setInteractable(false);
    Click({150, 150});
    EXPECT_EQ(target->clicks, 1) << "a button that is not interactable ignores clicks";
    button->setInteractable(true);
    // The button itself is interactable again, so only the group on its parent can block this
    // click.
    GameObject::Find("Canvas")->AddComponent<CanvasGroup>()->interactable = false;
    Click({150, 150});
    EXPECT_EQ(target->clicks, 1) << "nor does one under a group that is not";
}

TEST_F(ButtonTest, CallsThatCouldNeverRunFailTheLoadNamingTheField) {
    // Each row holds a single faulty call, which is why the expected path ends in [0]. The methods
    // are listed by name, Add before Count, although Count was registered first.
    struct Case {
        const char* calls;
        const char* mentions;
    } cases[] = {
        {R"([{"target": "@Game", "component": "ClickTarget", "method": "Explode"}])",
         "ClickTarget has no method \"Explode\" (it has Add, Count)"},
        {R"([{"target": "@Game", "component": "NoSuchType", "method": "Count"}])",
         "no component type \"NoSuchType\""},
        {R"([{"target": "@Canvas", "component": "ClickTarget", "method": "Count"}])",
         "target \"@Canvas\" has no ClickTarget"},
        {R"([{"target": "@Nobody", "component": "ClickTarget", "method": "Count"}])",
         "\"@Nobody\" names no object"},
        {R"([{"component": "ClickTarget", "method": "Count"}])", "missing \"target\""},
        {R"([{"target": "@Game", "component": "GameObject", "method": "SetActive"}])",
         "SetActive takes true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        std::string error = Load(Scene(c.calls));
        EXPECT_NE(error.find("menu.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Button / onClick / [0]"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // Every case loads its own Game and Canvas; the reset keeps "@Game" from meeting objects
        // of an earlier case.
        Engine::instance().Reset();
    }
}

TEST_F(ButtonTest, CopiesCallTheCopiedTarget) {
    ASSERT_EQ(Load(R"({"objects": [{"name": "Panel", "components": [{"type": "Canvas"}],
        "children": [
          {"name": "Counter", "components": [{"type": "ClickTarget"}]},
          {"name": "Button", "components": [{"type": "Button", "onClick": [
              {"target": "@Panel/Counter", "component": "ClickTarget", "method": "Count"}]}]}]}]})"),
              "");
    GameObject* original = GameObject::Find("Panel");
    GameObject* copy = Instantiate(original);
    // Looks inside the copy, because a search of the whole world for "Button" could find either
    // one. Press fires onClick without a pointer.
    copy->transform()->Find("Button")->gameObject()->GetComponent<Button>()->Press();
    EXPECT_EQ(copy->transform()->Find("Counter")->gameObject()->GetComponent<ClickTarget>()->clicks,
              1);
    // Had the copied button kept its reference to the source panel, this counter would be 1 and
    // the copy's 0.
    EXPECT_EQ(
        original->transform()->Find("Counter")->gameObject()->GetComponent<ClickTarget>()->clicks,
        0);
}

TEST_F(ButtonTest, AHeldButtonShrinksAndTintsUntilReleased) {
    ASSERT_EQ(Load(Scene("[]")), "");
    Button* button = GameObject::Find("Play")->GetComponent<Button>();
    UIGraphic* graphic = button->targetGraphic();
    ASSERT_NE(graphic, nullptr);
    Transform* t = button->transform();

    Move({150, 150});
    Step(1);
    Down({150, 150});
    // Twenty frames let the scale and tint settle, so the end values can be compared closely.
    Step(20);
    EXPECT_TRUE(button->isPressed());
    EXPECT_NEAR(t->localScale().x, 0.95f, 1e-5f);
    EXPECT_EQ(graphic->tint(), button->colors().pressedColor);

    Move({400, 400});  // sliding far off ends the press
    Step(20);
    EXPECT_FALSE(button->isPressed());
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-5f);

    // The pointer comes back and is released over the button, so the tint settles on the
    // highlighted colour while the scale stays at 1.
    Move({150, 150});
    Up({150, 150});
    Step(20);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(graphic->tint(), button->colors().highlightedColor);
}

}  // namespace
