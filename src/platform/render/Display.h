#pragma once

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/render/Image.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/WindowInput.h"

// Where frames are drawn: the game's window, or an off-screen surface of the same kind for
// headless runs (an SDL software renderer), so drawing needs no display and a headless frame
// is the same picture the window would show.
class Display {
public:
    // A resizable window (F11 toggles fullscreen); null with the reason in `error` when there
    // is no video device. `rendererMode` picks SDL's renderer for it (see RendererChoice);
    // the log says which one drew and why.
    static std::unique_ptr<Display> OpenWindow(
        const std::string& title, int width, int height, std::string* error,
        RendererChoice::Mode rendererMode = RendererChoice::Mode::automatic);
    static std::unique_ptr<Display> OpenHeadless(int width, int height, std::string* error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool headless() const { return window_ == nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Size of the drawing target, pixels.
    int width() const;
    int height() const;

    // Window: hands the pending SDL events to Input, resizes the screen, toggles fullscreen
    // on F11 and asks the application to quit when the window is closed. Headless: nothing.
    void PumpEvents();
    // Shows the finished frame (headless: nothing to show; the surface keeps it).
    void Present();
    // The target's pixels as they are now, before Present. Nothing (with an error line) when
    // the renderer cannot read them.
    std::optional<Image> ReadPixels() const;

    void ToggleFullscreen();
    bool fullscreen() const;

    // Headless only: a new surface of that size, and with it a new renderer (everything made
    // with the old one is gone). Returns false, keeping the old surface, when it cannot.
    bool ResizeHeadless(int width, int height, std::string* error);

private:
    Display() = default;
    void QueueScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    WindowInput input_;
};
