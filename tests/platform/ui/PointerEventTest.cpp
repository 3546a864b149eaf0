/*
 * Plays scripted pointer moves, presses and releases over a fixed layout and compares the complete
 * sequence of handler calls with the expected one. Recorder components on the elements append
 * "Object:event" lines to one shared Journal(), which the fixture clears before each case. A table
 * of cases feeds one parameterised test that sends a step per frame, so the order of the lines
 * shows the order of dispatch. Two further tests ask the EventSystem directly what lies under the
 * pointer and in which order canvases are hit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UIFixture.h"

namespace {

// One list for all recorders, because only a common list keeps the order of events across objects.
// It outlives each test, so it has to be cleared in SetUp.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

void Note(const Component& c, const char* what) {
    Journal().push_back(c.gameObject()->name() + ":" + what);
}

// Notes every pointer event its object gets, as "Object:event".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
};

// Notes the drags of its object (a list that scrolls).
class DragRecorder : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note(*this, "beginDrag"); }
    void OnDrag(PointerEventData& e) override {
        // Writes the vertical movement cut to a whole number, so a drag of 30 units reads
        // "List:drag30". Horizontal movement is not recorded.
        Journal().push_back(gameObject()->name() + ":drag" + std::to_string(int(e.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { Note(*this, "endDrag"); }
};

struct PointerStep {
    enum Kind { move, down, up } kind;
    glm::vec2 at;
};

struct PointerCase {
    const char* name;
    std::vector<PointerStep> steps;  // one a frame
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name;
}

// The layout every case runs on (canvas units are screen pixels):
//   A      [100, 100]-[300, 200]   a button-like element
//   Small  [400, 100]-[420, 120]   20 px across, to slide off within the drag threshold
//   B      [500, 100]-[700, 200]
//   Parent [800, 100]-[1100, 400]  with Child [850, 150]-[950, 250] inside it
//   Under  [100, 400]-[300, 500]   with Glass over it (a later sibling, hit-testing off)
//   Back   [400, 400]-[600, 500]   with Front over it (a later sibling, hit-testing on)
//   List   [800, 450]-[1100, 700]  a drag handler, with Item [850, 500]-[1050, 600] in it
//   Label  inside A, no handlers of its own
constexpr glm::vec2 kA{200, 150}, kB{600, 150}, kSmall{410, 110}, kNowhere{50, 650};
constexpr glm::vec2 kParentOnly{1050, 350}, kChild{900, 200}, kGlass{200, 450};
constexpr glm::vec2 kFront{500, 450}, kItem{950, 550}, kLabel{150, 120};

using S = PointerStep;
// The cases put the drag threshold at 25 px: (15, 20) is exactly 25 long and still clicks, 26 does
// not. In the drag case the first 10 px send nothing; at 40 px the list gets beginDrag, the item
// its early up, and then drag30, because the delta counts from the previous frame (40 - 10) and
// not from the press. At 60 px the pointer is at y = 610, above Item's top edge at 600 but still
// inside List, hence Item:exit without List:exit. The release brings endDrag and no click.
const PointerCase kCases[] = {
    {"ClickIsDownUpAndClickOnOneElement",
     {{S::move, kA}, {S::down, kA}, {S::up, kA}},
     {"A:enter", "A:down", "A:up", "A:click"}},
    {"EnterAndExitWithoutAPress",
     {{S::move, kA}, {S::move, kNowhere}, {S::move, kB}, {S::move, kA}},
     {"A:enter", "A:exit", "B:enter", "B:exit", "A:enter"}},
    {"PressSlideOffAndReleaseOutsideGivesUpButNoClick",
     {{S::move, kSmall},
      {S::down, kSmall},
      {S::move, kSmall + glm::vec2(15, 0)},
      {S::up, kSmall + glm::vec2(15, 0)}},
     {"Small:enter", "Small:down", "Small:exit", "Small:up"}},
    {"SlidingOffAndBackWithinTheThresholdStillClicks",
     {{S::move, kSmall},
      {S::down, kSmall},
      {S::move, kSmall + glm::vec2(15, 0)},
      {S::move, kSmall},
      {S::up, kSmall}},
     {"Small:enter", "Small:down", "Small:exit", "Small:enter", "Small:up", "Small:click"}},
    {"ReleasedOverAnotherElementClicksNeither",
     {{S::move, kA}, {S::down, kA}, {S::move, kB}, {S::up, kB}},
     {"A:enter", "A:down", "A:exit", "B:enter", "A:up"}},
    {"MovingExactlyTheThresholdStillClicks",
     {{S::move, kA},
      {S::down, kA},
      {S::move, kA + glm::vec2(15, 20)},
      {S::up, kA + glm::vec2(15, 20)}},
     {"A:enter", "A:down", "A:up", "A:click"}},
    {"MovingPastTheThresholdEndsThePressAtOnceWithoutClick",
     {{S::move, kA}, {S::down, kA}, {S::move, kA + glm::vec2(26, 0)}, {S::move, kA}, {S::up, kA}},
     {"A:enter", "A:down", "A:up"}},
    {"HitTestingOffLetsEventsReachWhatLiesBeneath",
     {{S::move, kGlass}, {S::down, kGlass}, {S::up, kGlass}},
     {"Under:enter", "Under:down", "Under:up", "Under:click"}},
    {"LaterSiblingsGetHitsFirst",
     {{S::move, kFront}, {S::down, kFront}, {S::up, kFront}},
     {"Front:enter", "Front:down", "Front:up", "Front:click"}},
    {"AnElementWithoutHandlersPassesThePressToItsParent",
     {{S::move, kLabel}, {S::down, kLabel}, {S::up, kLabel}},
     {"A:enter", "A:down", "A:up", "A:click"}},
    {"MovingIntoAChildKeepsTheParentEntered",
     {{S::move, kParentOnly}, {S::move, kChild}, {S::move, kParentOnly}, {S::move, kNowhere}},
     {"Parent:enter", "Child:enter", "Child:exit", "Parent:exit"}},
    {"ADragGoesToTheDragHandlerAndCancelsThePress",
     {{S::move, kItem},
      {S::down, kItem},
      {S::move, kItem + glm::vec2(0, 10)},
      {S::move, kItem + glm::vec2(0, 40)},
      {S::move, kItem + glm::vec2(0, 60)},
      {S::up, kItem + glm::vec2(0, 60)}},
     {"List:enter", "Item:enter", "Item:down", "List:beginDrag", "Item:up", "List:drag30",
      "Item:exit", "List:drag20", "List:endDrag"}},
};

class PointerEventTest : public UITest, public ::testing::WithParamInterface<PointerCase> {
protected:
    void SetUp() override {
        UITest::SetUp();
        Journal().clear();
        GameObject* canvas = MakeCanvas()->gameObject();
        // Takes positions in canvas coordinates and turns them into the parent's: Label at (110,
        // 110) in A at (100, 100) becomes (10, 10). Only the direct parent's offset is subtracted,
        // so this holds for children of canvas-level elements and not for deeper nesting.
        auto element = [&](const char* name, GameObject* parent, glm::vec2 low, glm::vec2 size,
                           bool recorder = true, bool hits = true) {
            glm::vec2 offset = parent == canvas
                                   ? glm::vec2(0)
                                   : parent->GetComponent<RectTransform>()->anchoredPosition();
            GameObject* go = MakeElement(name, parent, low - offset, size);
            AddImage(go, 0xFFFFFF, hits);
            // Label goes without a recorder but keeps its hit-testing image, so the press lands on
            // it and has to travel up to A.
            if (recorder) go->AddComponent<PointerRecorder>();
            return go;
        };
        GameObject* a = element("A", canvas, {100, 100}, {200, 100});
        element("Label", a, {110, 110}, {80, 30}, false);
        element("Small", canvas, {400, 100}, {20, 20});
        element("B", canvas, {500, 100}, {200, 100});
        GameObject* parent = element("Parent", canvas, {800, 100}, {300, 300});
        element("Child", parent, {850, 150}, {100, 100});
        element("Under", canvas, {100, 400}, {200, 100});
        // Glass does have a recorder, so an event that reached it would appear in the journal and
        // fail the case.
        element("Glass", canvas, {100, 400}, {200, 100}, true, false);
        element("Back", canvas, {400, 400}, {200, 100});
        element("Front", canvas, {400, 400}, {200, 100});
        GameObject* list = element("List", canvas, {800, 450}, {300, 250});
        // Comes on top of the PointerRecorder that List already has. Item has no drag handler, so
        // a drag started on it goes to List.
        list->AddComponent<DragRecorder>();
        element("Item", list, {850, 500}, {200, 100});
        Step(1);
    }
};

// The whole journal is compared, so an extra, missing or misplaced event fails the case just as a
// wrong one does.
TEST_P(PointerEventTest, Sequence) {
    for (const PointerStep& step : GetParam().steps) {
        switch (step.kind) {
            case PointerStep::move:
                Move(step.at);
                break;
            case PointerStep::down:
                Down(step.at);
                break;
            case PointerStep::up:
                Up(step.at);
                break;
        }
        // One frame per step: without it several steps would share a frame, and the deltas and the
        // enter and exit events of each could not be told apart.
        Step(1);
    }
    EXPECT_EQ(Journal(), GetParam().expected);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, PointerEventTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PointerOverUITest : public UITest {};

// Each element sits under its own probe and differs in one thing: Solid catches the pointer, Glass
// has hit-testing off in the image, Group has it off through its CanvasGroup, and Hidden is
// inactive. The last probe has no element at all.
TEST_F(PointerOverUITest, OnlyGraphicsThatCatchThePointerCount) {
    GameObject* canvas = MakeCanvas()->gameObject();
    AddImage(MakeElement("Solid", canvas, {0, 0}, {100, 100}), 0xFFFFFF);
    AddImage(MakeElement("Glass", canvas, {200, 0}, {100, 100}), 0xFFFFFF, false);
    GameObject* group = MakeElement("Group", canvas, {400, 0}, {100, 100});
    AddImage(group, 0xFFFFFF);
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    GameObject* hidden = MakeElement("Hidden", canvas, {600, 0}, {100, 100});
    AddImage(hidden, 0xFFFFFF);
    hidden->SetActive(false);

    struct Case {
        glm::vec2 at;
        bool over;
    } cases[] = {{{50, 50}, true},
                 {{250, 50}, false},
                 {{450, 50}, false},
                 {{650, 50}, false},
                 {{900, 500}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        Move(c.at);
        Step(1);
        EXPECT_EQ(EventSystem::IsPointerOverUI(), c.over);
    }
}

TEST_F(PointerOverUITest, HigherCanvasesAreHitFirstWhateverTheirObjectOrder) {
    // Top is created first, so an order by creation alone could not be mistaken for the order by
    // sorting value, 5 over 0.
    GameObject* top = MakeCanvas("Top", 5)->gameObject();
    GameObject* bottom = MakeCanvas("Bottom", 0)->gameObject();
    AddImage(MakeElement("OnTop", top, {0, 0}, {100, 100}), 0xFFFFFF);
    AddImage(MakeElement("Below", bottom, {0, 0}, {100, 100}), 0xFFFFFF);
    auto hits = EventSystem::RaycastAll({50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "OnTop");
    // The lower canvas is still reported, behind the higher one: RaycastAll lists all hits and
    // does not stop at the first.
    EXPECT_EQ(hits[1].object->name(), "Below");
}

}  // namespace
