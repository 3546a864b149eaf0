#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/app/EngineSystem.h"

// The frame driver. Each frame: read input; Start of new components; while the physics
// clock is behind: FixedUpdate, a physics step and its callbacks; Update; routines;
// animators; LateUpdate; drawing; end-of-frame routines; queued destruction; a requested
// scene change.
class Engine {
public:
    static Engine& instance();

    // One system of each kind: a second one of the same type is refused with an error.
    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Whether any system draws the frames (see EngineSystem::drawsFrames).
    bool drawsFrames() const {
        for (const auto& s : systems_)
            if (s->drawsFrames()) return true;
        return false;
    }

    // Runs one frame that took `realSeconds` of real time.
    void Frame(double realSeconds);
    // Destroys every object and resets the clocks, input and scenes (tests, shutdown).
    void Reset();
    void RemoveSystems();

private:
    Engine() = default;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
};

// Process-wide facts and requests of the running game.
class Application {
public:
    static bool isPlaying() { return playing_; }
    static void setPlaying(bool playing) { playing_ = playing; }
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool headless) { headless_ = headless; }
    // Frames per second the window loop aims for (headless runs step a fixed frame time).
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }
    // Fullscreen as the game asks for it; the window applies a request on its next frame and
    // reports what it shows (a headless run keeps the request as its state).
    static void RequestFullscreen(bool on) { fullscreenRequest_ = on ? 1 : 0; }
    static int TakeFullscreenRequest() { return std::exchange(fullscreenRequest_, -1); }
    static bool fullscreen() {
        return fullscreenRequest_ >= 0 ? fullscreenRequest_ == 1 : fullscreen_;
    }
    static void setFullscreenState(bool on) { fullscreen_ = on; }
    static const char* identifier() { return "com.stickfall.game"; }
    static const char* version() { return "0.1.0"; }

private:
    static inline bool playing_ = true;
    static inline bool headless_ = true;
    static inline int targetFrameRate_ = 60;
    static inline bool quitRequested_ = false;
    static inline int fullscreenRequest_ = -1;  // -1 none, 0 windowed, 1 fullscreen
    static inline bool fullscreen_ = false;
};
