#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// What the event system knows of the primary pointer (the left mouse button or the first
// finger), handed to every pointer handler. Points are screen pixels from the bottom-left.
struct PointerEventData {
    glm::vec2 position{0.0f};
    // Movement since the previous frame, pixels.
    glm::vec2 delta{0.0f};
    // Where the current press began.
    glm::vec2 pressPosition{0.0f};

    // The topmost object whose graphic is under the pointer; null over no user interface.
    Ref<GameObject> pointerEnter;
    // The object that took the press (its down handler, or else its click handler); null
    // when no press is on or the press turned into a drag elsewhere.
    Ref<GameObject> pointerPress;
    // The object hit when the press began, whether or not it handles presses.
    Ref<GameObject> rawPointerPress;
    // The object that receives the drag of this press, if the press becomes one.
    Ref<GameObject> pointerDrag;
    // The objects under the pointer that got an enter and have not had their exit yet.
    std::vector<Ref<GameObject>> hovered;

    // The press may still end in a click: it has not moved past the drag threshold.
    bool eligibleForClick = false;
    // The press moved farther than the drag threshold.
    bool dragging = false;
};
