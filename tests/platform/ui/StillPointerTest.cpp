#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/UIFixture.h"

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override {
        Journal().push_back(gameObject()->name() + ":enter");
    }
    void OnPointerExit(PointerEventData&) override {
        Journal().push_back(gameObject()->name() + ":exit");
    }
};

// Target [100, 100]-[300, 200] with the pointer resting at (200, 150) from the first frame
// on. Each case changes the user interface under the still pointer, without moving it or
// pressing anything, and the hover has to follow.
struct Scene {
    Canvas* canvas;
    GameObject* target;
    UIImage* image;
    CanvasGroup* group;
    Canvas* other;  // an empty full-screen canvas with an image, below the target's
    GameObject* cover;
};

struct StillCase {
    const char* name;
    bool startsOver;  // whether the pointer is over the target before the change
    std::function<void(Scene&)> change;
    // Hooked on the target and on its canvas; events come innermost first when leaving,
    // outermost first when entering.
    std::vector<std::string> expected;
};

void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class StillPointerTest : public UITest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillPointerTest, HoverFollowsTheInterfaceUnderAStillPointer) {
    const StillCase& c = GetParam();
    Scene s;
    s.other = MakeCanvas("Other", 0);
    s.cover = MakeElement("Cover", s.other->gameObject(), {0, 0}, {1280, 720});
    AddImage(s.cover, 0x333333)->setRaycastTarget(false);
    s.canvas = MakeCanvas("Canvas", 1);
    s.group = s.canvas->gameObject()->AddComponent<CanvasGroup>();
    s.target = MakeElement("Target", s.canvas->gameObject(), {100, 100}, {200, 100});
    s.image = AddImage(s.target, 0xFF0000);
    // Anchored to the canvas's right edge: 100 px from the left on a 1280 px screen.
    s.target->GetComponent<RectTransform>()->Set({1, 0}, {1, 0}, {-1180, 100}, {200, 100}, {0, 0});
    s.target->AddComponent<HoverRecorder>();
    s.canvas->gameObject()->AddComponent<HoverRecorder>();
    s.cover->AddComponent<HoverRecorder>();
    if (!c.startsOver) s.target->GetComponent<RectTransform>()->setAnchoredPosition({-680, 100});
    Move({200, 150});
    Step(2);
    Journal().clear();

    c.change(s);
    Step(2);
    EXPECT_EQ(Journal(), c.expected);
    Journal().clear();
}

const std::vector<std::string> kLeft{"Target:exit", "Canvas:exit"};

const StillCase kStillCases[] = {
    {"MovedUnderThePointer",
     false,
     [](Scene& s) {
         s.target->GetComponent<RectTransform>()->setAnchoredPosition({-1180, 100});
     },
     {"Canvas:enter", "Target:enter"}},
    {"MovedAway", true,
     [](Scene& s) {
         s.target->GetComponent<RectTransform>()->setAnchoredPosition({-680, 100});
     },
     kLeft},
    {"ShrunkByItsTransform", true,
     [](Scene& s) {
         s.target->transform()->setLocalScale({0.2f, 0.2f, 1.0f});
     },
     kLeft},
    // An inactive object hears nothing more; its canvas still hears the pointer leave.
    {"HiddenBySetActive", true, [](Scene& s) { s.target->SetActive(false); }, {"Canvas:exit"}},
    {"GroupStopsBlockingRaycasts", true, [](Scene& s) { s.group->blocksRaycasts = false; }, kLeft},
    {"GraphicStopsCatchingThePointer", true, [](Scene& s) { s.image->setRaycastTarget(false); },
     kLeft},
    {"ImageDisabled", true, [](Scene& s) { s.image->setEnabled(false); }, kLeft},
    {"AnotherCanvasComesOnTop",
     true,
     [](Scene& s) {
         s.cover->GetComponent<UIImage>()->setRaycastTarget(true);
         s.other->setSortingOrder(2);
     },
     {"Target:exit", "Canvas:exit", "Cover:enter"}},
    {"CanvasDisabled", true, [](Scene& s) { s.canvas->setEnabled(false); }, kLeft},
    {"ScreenNarrowedUnderIt", true, [](Scene&) { Screen::SetSize(1000, 720); }, kLeft},
};

INSTANTIATE_TEST_SUITE_P(Changes, StillPointerTest, ::testing::ValuesIn(kStillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With nothing changing, the pointer's answer is the same frame after frame: no enter or exit
// repeats.
TEST_F(UITest, AStillPointerOverAStillInterfaceHearsOneEnter) {
    Canvas* canvas = MakeCanvas();
    GameObject* target = MakeElement("Target", canvas->gameObject(), {100, 100}, {200, 100});
    AddImage(target, 0xFF0000);
    target->AddComponent<HoverRecorder>();
    Journal().clear();
    Move({200, 150});
    Step(30);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Target:enter"}));
}
