/*
 * Turns pointer callbacks into two states and passes each callback on to its event's subscribers.
 * The handlers that change a state do so before invoking their event, so subscribers read the new
 * one. Actions added through AddEvent are also cached with their event type, which is how
 * RemoveEvent finds the right list from the action alone.
 */
#include "player/CustomButton.h"

#include <algorithm>

#include "platform/log/Log.h"

void CustomButton::OnPointerDown(PointerEventData& eventData) {
    customButtonState = CustomButtonState::pressed;
    customButtonPressureState = CustomButtonPressureState::pressed;
    OnPointerDownEvent.Invoke(eventData);
}

void CustomButton::OnPointerUp(PointerEventData& eventData) {
    // The pointer counts as still over the control after a release; now that the pressure is
    // released, a following exit can set the state to none.
    customButtonState = CustomButtonState::hovered;
    customButtonPressureState = CustomButtonPressureState::released;
    OnPointerUpEvent.Invoke(eventData);
}

void CustomButton::OnPointerEnter(PointerEventData& eventData) {
    // A held button stays pressed while the finger wanders on and off it.
    if (customButtonPressureState == CustomButtonPressureState::released)
        customButtonState = CustomButtonState::hovered;
    OnPointerEnterEvent.Invoke(eventData);
}

void CustomButton::OnPointerExit(PointerEventData& eventData) {
    if (customButtonPressureState == CustomButtonPressureState::released)
        customButtonState = CustomButtonState::none;
    OnPointerExitEvent.Invoke(eventData);
}

void CustomButton::OnPointerClick(PointerEventData& eventData) {
    OnPointerClickEvent.Invoke(eventData);
}

void CustomButton::AddEvent(CustomButtonEventType eventType, PointerEventAction action) {
    // The search ignores the event type: an action added for click and then for pointer_up is
    // logged and stays on click only.
    auto known = std::find_if(cachedEventActions.begin(), cachedEventActions.end(),
                              [&](const auto& entry) { return entry.first == action; });
    if (known != cachedEventActions.end()) {
        Log::Error("Same event action added!");
        return;
    }
    // Subscribing comes before the move below, which would leave nothing usable to subscribe.
    if (Event<PointerEventData&>* list = EventOfType(eventType)) list->Subscribe(action);
    cachedEventActions.emplace_back(std::move(action), eventType);
}

void CustomButton::RemoveEvent(PointerEventAction action) {
    auto known = std::find_if(cachedEventActions.begin(), cachedEventActions.end(),
                              [&](const auto& entry) { return entry.first == action; });
    if (known == cachedEventActions.end()) return;
    // The recorded type must be read before the entry is erased.
    if (Event<PointerEventData&>* list = EventOfType(known->second)) list->Unsubscribe(action);
    cachedEventActions.erase(known);
}

Event<PointerEventData&>* CustomButton::EventOfType(CustomButtonEventType eventType) {
    switch (eventType) {
        case CustomButtonEventType::click:
            return &OnPointerClickEvent;
        case CustomButtonEventType::pointer_down:
            return &OnPointerDownEvent;
        case CustomButtonEventType::pointer_enter:
            return &OnPointerEnterEvent;
        case CustomButtonEventType::pointer_exit:
            return &OnPointerExitEvent;
        case CustomButtonEventType::pointer_up:
            return &OnPointerUpEvent;
    }
    // Reached only by a value outside the enum; both callers check for null.
    return nullptr;
}
