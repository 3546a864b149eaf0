/*
 * Converts positions between screen pixels and canvas units with one scale per axis, looked up on
 * first use, and asks the event system about the pointer.
 */
#include "player/InputManager.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"

bool InputManager::PointerIsOverUIElement() const { return EventSystem::IsPointerOverUI(); }

void InputManager::FindDefaultCanvasScaler() {
    if (_defaultCanvasScaler) return;
    _defaultCanvasScaler = FindObjectOfType<CanvasScaler>();
    if (!_defaultCanvasScaler) return;
    const glm::vec2 reference = _defaultCanvasScaler->referenceResolution;
    // A 1920x1080 reference on a 960x540 screen gives (2, 2), so pixel (100, 50) becomes canvas
    // (200, 100).
    _canvasToScreenModifier = {reference.x / static_cast<float>(Screen::width()),
                               reference.y / static_cast<float>(Screen::height())};
}

glm::vec2 InputManager::GetCanvasPositionFromScreenPosition(glm::vec2 screenPos) {
    FindDefaultCanvasScaler();
    return screenPos * _canvasToScreenModifier;
}

glm::vec2 InputManager::GetScreenPositionFromCanvasPosition(glm::vec2 canvasPos) {
    FindDefaultCanvasScaler();
    return canvasPos / _canvasToScreenModifier;
}
