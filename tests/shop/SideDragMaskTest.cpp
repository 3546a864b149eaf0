#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shop/SideDragMask.h"
#include "support/EngineTest.h"

namespace {

using SideDragMaskTest = EngineTest;

// A press that leaves the area lets go only if the pointer is still on it (a touch that ended
// there), not when it slid off.
TEST_F(SideDragMaskTest, APointerLeavingWhileStillOverTheAreaReleasesIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* side = GameObject::Create("Side");
    side->transform()->SetParent(canvas->transform(), false);
    side->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {100, 100}, {200, 200});
    auto* mask = side->AddComponent<SideDragMask>();
    Step();
    for (auto [at, released] :
         {std::pair{glm::vec2(100, 100), true}, {glm::vec2(600, 100), false}}) {
        PointerEventData data;
        data.position = at;
        mask->OnPointerDown(data);
        ASSERT_EQ(mask->customButtonPressureState, CustomButtonPressureState::pressed);
        mask->OnPointerExit(data);
        EXPECT_EQ(mask->customButtonPressureState == CustomButtonPressureState::released, released)
            << at.x;
        mask->OnPointerUp(data);
    }
}

}  // namespace
