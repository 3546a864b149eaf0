/*
 * Passes each request on to SDL, logs a failure and turns it into a false return. The argument is
 * stored before any check, so a refused or failed request can still be read back through the
 * getters.
 */
#include "platform/render/SystemShell.h"

#include <SDL.h>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"

bool SystemShell::OpenURL(const std::string& url) {
    lastURL_ = url;
    // Tested ahead of the headless check, so an empty address logs the same warning in both modes.
    if (url.empty()) {
        Log::Warning("No address to open");
        return false;
    }
    if (Application::isHeadless()) {
        Log::Info("Headless run: not opening " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool SystemShell::SetClipboardText(const std::string& text) {
    lastClipboardText_ = text;
    if (Application::isHeadless()) {
        Log::Info("Headless run: not copying to the clipboard: " + text);
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}
