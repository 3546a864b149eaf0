#pragma once

#include <string>

// Requests to the desktop around the game: a page in the system's browser, a text on the
// clipboard. Headless runs (tests, replays, bots) never reach the desktop: the request is
// logged and refused, and remembered for whoever checks what would have happened.
class SystemShell {
public:
    static bool OpenURL(const std::string& url);
    static bool SetClipboardText(const std::string& text);

    // The last address and text asked for, refused or not.
    static const std::string& lastURL() { return lastURL_; }
    static const std::string& lastClipboardText() { return lastClipboardText_; }

private:
    static inline std::string lastURL_;
    static inline std::string lastClipboardText_;
};
