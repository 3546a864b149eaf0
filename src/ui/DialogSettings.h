#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/DialogButtonSettings.h"

// A whole question of the dialog window: its text and one settings entry per button.
class DialogSettings {
public:
    DialogSettings(std::string text, std::vector<DialogButtonSettings> buttons)
        : dialogText(std::move(text)), buttonsSettings(std::move(buttons)) {}

    std::string dialogText;
    std::vector<DialogButtonSettings> buttonsSettings;
};
