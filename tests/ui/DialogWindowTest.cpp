/*
 * Checks the dialog window of the HUD prefab: which button group a question uses, which actions a
 * click runs, and when the window hides. Each test opens the window through ShowWindow or
 * ShowDefaultNotification, lets the fades end, then presses buttons through their components. The
 * fixture builds the HUD and sets a known group layout first, so a change made by the call under
 * test can be told from what was there before.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"

namespace {

class DialogWindowTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeLevel<ParkourGC>();
        // Fetched after MakeLevel, because the window belongs to the HUD that MakeLevel
        // instantiates.
        window = DialogWindow::instance();
        ASSERT_NE(window, nullptr);
        // A layout from before, so that a call that leaves the groups alone shows.
        window->singleButtonGroup.groupRoot->SetActive(true);
        window->doubleButtonGroup.groupRoot->SetActive(false);
    }
    // The action keeps the pointer, so the counter must outlive the last press; with null the
    // button does nothing of its own.
    DialogButtonSettings Settings(const std::string& text, int* clicks = nullptr) {
        return {text, window->defaultNeutralColor, [clicks] {
                    if (clicks) ++*clicks;
                }};
    }
    bool Shown() const { return window->canvasRoot->activeSelf(); }
    std::string Label(DialogButtonGroup& group, int i) {
        return group.buttons[i].buttonText->text();
    }
    DialogWindow* window = nullptr;
};

TEST_F(DialogWindowTest, ButtonGroupByNumberOfSettings) {
    window->ShowWindow("Buy it?", {Settings("No"), Settings("Yes")});
    FinishFades();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(window->dialogText->text(), "Buy it?");
    EXPECT_TRUE(window->doubleButtonGroup.groupRoot->activeSelf());
    EXPECT_FALSE(window->singleButtonGroup.groupRoot->activeSelf());
    EXPECT_EQ(Label(window->doubleButtonGroup, 0), "No");
    EXPECT_EQ(Label(window->doubleButtonGroup, 1), "Yes");

    // No frames run before these checks, so the switch of groups and the new label must happen
    // inside ShowWindow itself.
    window->ShowWindow("Not enough money", {Settings("OK")});
    EXPECT_FALSE(window->doubleButtonGroup.groupRoot->activeSelf());
    EXPECT_TRUE(window->singleButtonGroup.groupRoot->activeSelf());
    EXPECT_EQ(Label(window->singleButtonGroup, 0), "OK");

    // Three settings fit neither the single nor the double group: the text changes, while the
    // single group and its label OK stay from the call before.
    window->ShowWindow("Three?", {Settings("A"), Settings("B"), Settings("C")});
    FinishFades();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(window->dialogText->text(), "Three?");
    EXPECT_TRUE(window->singleButtonGroup.groupRoot->activeSelf()) << "groups left as they were";
    EXPECT_FALSE(window->doubleButtonGroup.groupRoot->activeSelf());
    EXPECT_EQ(Label(window->singleButtonGroup, 0), "OK");
}

TEST_F(DialogWindowTest, ClickRunsOnlyTheLatestActionThenHides) {
    int first = 0, second = 0;
    // Both buttons share one counter, so a leftover listener on either of them would show.
    window->ShowWindow("Buy it?", {Settings("No", &first), Settings("Yes", &first)});
    window->ShowWindow("Really?", {Settings("No", &second), Settings("Yes", &second)});
    FinishFades();
    window->doubleButtonGroup.buttons[1].buttonComponent->Press();
    EXPECT_EQ(first, 0) << "the earlier question's listeners are gone";
    EXPECT_EQ(second, 1);
    FinishFades();
    EXPECT_FALSE(Shown());
}

TEST_F(DialogWindowTest, DefaultNotificationUsesTheNeutralColour) {
    int clicks = 0;
    window->ShowDefaultNotification("Saved", "OK", [&] { ++clicks; });
    FinishFades();
    DialogButton& button = window->singleButtonGroup.buttons[0];
    EXPECT_EQ(button.buttonText->text(), "OK");
    Color c = button.buttonImage->color();
    EXPECT_FLOAT_EQ(c.r, window->defaultNeutralColor.r);
    EXPECT_FLOAT_EQ(c.g, window->defaultNeutralColor.g);
    EXPECT_FLOAT_EQ(c.b, window->defaultNeutralColor.b);
    // The count is checked before another frame runs, so the action has to run during the press;
    // only the hiding takes time.
    button.buttonComponent->Press();
    EXPECT_EQ(clicks, 1);
    FinishFades();
    EXPECT_FALSE(Shown());
}

TEST_F(DialogWindowTest, AnActionThatAsksTheNextQuestionKeepsTheWindowOpen) {
    int confirmed = 0;
    window->ShowWindow("Buy it?",
                       {Settings("No"), DialogButtonSettings{"Yes", window->defaultYesColor, [&] {
                                                                 // This runs inside the click on Yes and reopens the
                                                                 // window. If the click's hiding came after the
                                                                 // action, it would fade out the new question and the
                                                                 // Shown check below would fail.
                                                                 window->ShowDefaultNotification(
                                                                     "Not enough money", "OK",
                                                                     [&] { ++confirmed; });
                                                             }}});
    FinishFades();
    window->doubleButtonGroup.buttons[1].buttonComponent->Press();
    FinishFades();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(window->dialogText->text(), "Not enough money");
    // This action opens nothing new, so the same click handling now ends with the window hidden.
    window->singleButtonGroup.buttons[0].buttonComponent->Press();
    EXPECT_EQ(confirmed, 1);
    FinishFades();
    EXPECT_FALSE(Shown());
}

}  // namespace
