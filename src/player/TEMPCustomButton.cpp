/*
 * Passes each pointer event to CustomButton first and then logs one word for it, so the log line
 * appears after the base button has reacted.
 */
#include "player/TEMPCustomButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace {

// Climbs from `object` through its parents until it meets `self`, so the button itself counts as
// well as anything nested in it. A null object skips the loop and gives false.
bool IsSelfOrChild(const GameObject* self, const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == self) return true;
    return false;
}

}  // namespace

void TEMPCustomButton::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    Log::Info("DOWN");
}

void TEMPCustomButton::OnPointerUp(PointerEventData& eventData) {
    CustomButton::OnPointerUp(eventData);
    Log::Info("UP");
}

void TEMPCustomButton::OnPointerEnter(PointerEventData& eventData) {
    CustomButton::OnPointerEnter(eventData);
    Log::Info("ENTER");
}

void TEMPCustomButton::OnPointerExit(PointerEventData& eventData) {
    CustomButton::OnPointerExit(eventData);
    // An exit while the pointer is still on the button is the press being taken away.
    Log::Info(IsSelfOrChild(gameObject(), eventData.pointerEnter.get()) ? "UP" : "EXIT");
}
