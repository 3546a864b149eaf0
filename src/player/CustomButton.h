#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/PointerEventData.h"

enum class CustomButtonState { none = 0, hovered = 1, pressed = 2 };
STICKFALL_ENUM_NAMES(CustomButtonState, "none", "hovered", "pressed");

enum class CustomButtonPressureState { released = 0, pressed = 1 };
STICKFALL_ENUM_NAMES(CustomButtonPressureState, "released", "pressed");

enum class CustomButtonEventType {
    click = 0,
    pointer_down = 1,
    pointer_enter = 2,
    pointer_exit = 3,
    pointer_up = 4
};
STICKFALL_ENUM_NAMES(CustomButtonEventType, "click", "pointer_down", "pointer_enter",
                     "pointer_exit", "pointer_up");

using PointerEventAction = Callback<PointerEventData&>;

// An on-screen control that keeps track of whether the pointer hovers it and whether it is
// held. The event system calls the handlers; derived controls override them and call these
// first, so the states are already up to date when they react.
class CustomButton : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
public:
    Event<PointerEventData&> OnPointerClickEvent;
    Event<PointerEventData&> OnPointerDownEvent;
    Event<PointerEventData&> OnPointerEnterEvent;
    Event<PointerEventData&> OnPointerExitEvent;
    Event<PointerEventData&> OnPointerUpEvent;

    // Every action added, with the list it went to; an action can be in one list only.
    std::vector<std::pair<PointerEventAction, CustomButtonEventType>> cachedEventActions;

    CustomButtonState customButtonState = CustomButtonState::none;
    CustomButtonPressureState customButtonPressureState = CustomButtonPressureState::released;

    // The states are runtime only; derived controls list their own designer fields.
    template <class V>
    void Fields(V&) {}

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void AddEvent(CustomButtonEventType eventType, PointerEventAction action);
    void RemoveEvent(PointerEventAction action);

private:
    Event<PointerEventData&>* EventOfType(CustomButtonEventType eventType);
};
