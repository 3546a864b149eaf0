#pragma once

#include <functional>
#include <string>

#include "platform/core/Color.h"

// What one button of the dialog window says and does. Callers always give an action, also
// for buttons that only close the window, so a click never finds nothing to run.
struct DialogButtonSettings {
    std::string buttonText;
    Color buttonColor = Color::White();
    std::function<void()> action;
};
