/*
 * Drives a one-line text field with queued pointer, key and text events and checks its text,
 * focus, placeholder, caret and end-of-edit callback. The helpers put events into the Input queue,
 * and a Step() has to run before their effect can be checked. The field sees text only after a
 * Tap() on it has given it the focus; a tap elsewhere or Return ends the edit, which appends the
 * final text to `ended`.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIFixture.h"

namespace {

class InputFieldTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* canvas = MakeCanvas()->gameObject();
        GameObject* go = MakeElement("Name", canvas, {100, 100}, {400, 80});
        AddImage(go, 0xFFFFFF);
        label = MakeElement("Text", go, {0, 0}, {400, 80})->AddComponent<UIText>();
        hint = MakeElement("Placeholder", go, {0, 0}, {400, 80})->AddComponent<UIText>();
        hint->setText("Your name");
        field = go->AddComponent<InputField>();
        field->setCharacterLimit(6);
        field->setTextComponent(label);
        field->setPlaceholder(hint);
        // Gives a press outside the field something to land on.
        AddImage(MakeElement("Elsewhere", canvas, {600, 100}, {100, 100}), 0xFFFFFF);
        // The callback keeps `this` and records each finished edit, so comparing the whole list
        // also catches an edit reported twice.
        field->onEndEdit().Subscribe(Callback<const std::string&>::From(
            [this](const std::string& text) { ended.push_back(text); }));
    }
    // Only queues the text; the caller steps the frame.
    void Type(const std::string& text) {
        InputEvent e{InputEvent::Kind::text};
        e.text = text;
        Input::Queue(e);
    }
    // Runs a frame between press and release, but leaves the release in the queue, so callers step
    // once more to deliver it.
    void Key(KeyCode key) {
        InputEvent e{InputEvent::Kind::key_down};
        e.key = key;
        Input::Queue(e);
        Step(1);
        InputEvent up{InputEvent::Kind::key_up};
        up.key = key;
        Input::Queue(up);
    }
    void Tap(glm::vec2 at) {
        Move(at);
        Down(at);
        Step(1);
        Up(at);
        Step(1);
    }

    InputField* field = nullptr;
    UIText* label = nullptr;
    UIText* hint = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, APressGivesItTheKeyboardAndAPressElsewhereTakesItAway) {
    Type("ignored");
    Step(1);
    EXPECT_EQ(field->text(), "") << "typing reaches only a focused field";

    Tap({300, 140});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), field->gameObject());
    Type("Zoë");
    Step(1);
    // The tab is dropped and the rest is kept, which brings the text from three characters to
    // exactly the limit of six.
    Type("\tKat");  // the tab is no text for a one-line field
    Step(1);
    EXPECT_EQ(field->text(), "ZoëKat") << "six characters (seven bytes) fit the limit";
    Type("!");
    Step(1);
    EXPECT_EQ(field->text(), "ZoëKat") << "the limit counts characters";
    Key(KeyCode::Backspace);
    Step(1);
    Key(KeyCode::Backspace);
    Step(1);
    Key(KeyCode::Backspace);
    Step(1);
    EXPECT_EQ(field->text(), "Zoë");
    // The ë is two bytes in UTF-8, so removing a single byte here would leave a broken character
    // behind "Zo".
    Key(KeyCode::Backspace);
    Step(1);
    EXPECT_EQ(field->text(), "Zo") << "Backspace takes a whole character";
    EXPECT_EQ(label->text(), "Zo");
    EXPECT_FALSE(hint->enabled()) << "the placeholder hides once there is text";

    Tap({650, 150});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zo"});
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndTheCaretShowsOnlyWhileFocused) {
    EXPECT_TRUE(hint->enabled());
    Tap({300, 140});
    EXPECT_TRUE(label->caretVisible());
    Type("Ana");
    Step(1);
    Key(KeyCode::Return);
    Step(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(label->caretVisible());
    EXPECT_EQ(ended, std::vector<std::string>{"Ana"});
    // Return clears the EventSystem's selection as well as the field's own focus.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

}  // namespace
