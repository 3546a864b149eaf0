/*
 * Drags a list inside a masked viewport and checks how far the content moves, where it stops, how
 * it glides after release and when the button in it still clicks. Input goes through Drag(), which
 * spreads a movement over frames; results are read from the content's anchored position, whose y
 * grows as the list scrolls up. Two of the tests turn inertia off to get exact distances.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFixture.h"

namespace {

// A 300 × 200 viewport at [100, 100] with a 300 × 600 list in it, top-aligned, and a
// button in the list's top row.
class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* canvas = MakeCanvas()->gameObject();
        GameObject* view = MakeElement("View", canvas, {100, 100}, {300, 200});
        AddImage(view, 0x1F2430);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* list = GameObject::Create("List");
        list->transform()->SetParent(view->transform(), false);
        content = list->AddComponent<RectTransform>();
        // Anchored along the viewport's top edge with the pivot at the upper left, so y = 0 shows
        // the top of the list and a width of 0 means as wide as the viewport.
        content->Set({0, 1}, {1, 1}, {0, 0}, {0, 600}, {0, 1});
        scroll->setContent(content);
        // At y 500 to 600 in the list this is its top 100 units, on screen y 200 to 300 before any
        // scrolling.
        GameObject* row = MakeElement("Row", list, {0, 500}, {300, 100});
        AddImage(row, 0xFF8C42);
        button = row->AddComponent<Button>();
        button->onClick().AddListener(Callback<>::From([this] { ++clicks; }));
        Step(1);
    }

    // Presses at `from`, moves by `by` in `steps` frames, releases.
    void Drag(glm::vec2 from, glm::vec2 by, int steps) {
        Move(from);
        Down(from);
        Step(1);
        for (int i = 1; i <= steps; ++i) {
            Move(from + by * (float(i) / float(steps)));
            Step(1);
        }
        Up(from + by);
        Step(1);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, DragsMoveTheContentPastTheThresholdAndCancelTheButton) {
    scroll->setInertia(false);
    Drag({250, 250}, {0, 100}, 10);
    // The first 20 px stay under the threshold; the frame that crosses it and the rest move.
    EXPECT_NEAR(content->anchoredPosition().y, 80.0f, 1e-3f);
    EXPECT_EQ(clicks, 0) << "a press that became a drag does not click";
    EXPECT_FALSE(scroll->dragging());

    // Scrolled up by 80, the row covers y 280 to 380, so the press at 250 misses it.
    Drag({250, 250}, {0, 0}, 1);
    EXPECT_EQ(clicks, 0) << "the button scrolled out from under the pointer";
    content->setAnchoredPosition({0, 0});
    Drag({250, 250}, {0, 0}, 1);
    EXPECT_EQ(clicks, 1) << "a still press on it clicks";
}

TEST_F(ScrollRectTest, TheContentStaysOverTheViewport) {
    scroll->setInertia(false);
    Drag({250, 250}, {0, -150}, 5);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f) << "no gap above the top row";
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);

    Drag({250, 150}, {0, 900}, 9);
    // The normalised position runs from 1 at the top to 0 at the bottom, so 0.5 below stands for
    // half of the 400.
    EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f) << "600 of list in 200 of view";
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f) << "not a horizontal scroller";

    scroll->setNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ReleasedWhileMovingItGlidesAndSlowsDown) {
    // Inertia keeps its default here, and the drag is still moving when released, which leaves a
    // velocity to glide on.
    Drag({250, 200}, {0, 60}, 6);
    float released = content->anchoredPosition().y;
    ASSERT_GT(scroll->velocity().y, 0);
    Step(10);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);
    Step(600);
    // Compared exactly: the glide has to come to a full stop within the 610 frames and not just
    // become very slow.
    EXPECT_EQ(scroll->velocity(), glm::vec2(0, 0));
    EXPECT_LE(content->anchoredPosition().y, 400.0f);
}

}  // namespace
