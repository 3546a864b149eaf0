#pragma once

// The game's clocks, in seconds. Scaled game time slows with the time scale (slow motion),
// which slows animation and physics together; unscaled and real time do not.
class Time {
public:
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    // Scaled frame time, at most maximumDeltaTime × timeScale; inside FixedUpdate and physics
    // callbacks it is fixedDeltaTime.
    static float deltaTime() { return s_.inFixedStep ? fixedDeltaTime() : s_.deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    // Unscaled seconds of play: like unscaledTime, but it stands still while the game is
    // paused, so timed game moments (slow motion, the result's delays) wait for the player.
    static float playTime() { return static_cast<float>(s_.playTime); }
    static double playTimeAsDouble() { return s_.playTime; }
    // A paused game keeps drawing and the user interface keeps its unscaled clock, but game
    // time, physics, animation and play time stop until it is resumed.
    static bool paused() { return s_.paused; }
    static void setPaused(bool paused) { s_.paused = paused; }
    // The frame time of the user interface: scaled game time, except while paused, when
    // menus still have to fade in and out.
    static float uiDeltaTime() { return s_.paused ? s_.unscaledDeltaTime : deltaTime(); }
    static double realtimeAsDouble() { return s_.realtime; }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    // Game-time length of one physics step.
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void setFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static double fixedTimeAsDouble() { return s_.fixedTime; }
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    // Number of the frame being run (1 for the first); between frames, the last one run.
    static int frameCount() { return s_.frameCount; }
    static bool inFixedTimeStep() { return s_.inFixedStep; }

    // Frame driver side. BeginFrame advances the clocks by one frame of `realSeconds`.
    static void BeginFrame(double realSeconds);
    // Whether one more physics step is due; advances the fixed clock when it is.
    static bool NextFixedStep();
    static void SetInFixedStep(bool inside) { s_.inFixedStep = inside; }
    static void Reset();

private:
    struct State {
        double time, unscaledTime, realtime, fixedTime, playTime;
        float deltaTime, unscaledDeltaTime;
        float timeScale, fixedDeltaTime, maximumDeltaTime;
        int frameCount;
        bool inFixedStep;
        bool paused;
    };
    static constexpr State kStart{0, 0, 0, 0, 0, 0, 0, 1, 0.02f, 1.0f / 3.0f, 0, false, false};
    static inline State s_ = kStart;
};
