#pragma once

// Tells when a launched figure has come to rest: every limb slower than restSpeed for
// restSeconds of game time in a row. A figure lying still short of the finish can never
// win, so its attempt ends as a fatal fall's does.
class FigureRest {
public:
    static constexpr float restSpeed = 0.3f;    // m/s, the fastest limb's
    static constexpr float restSeconds = 2.0f;  // scaled game seconds

    // One physics step of `seconds` in which the fastest limb moved at `fastestLimbSpeed`.
    // True once, on the step that completes the rest; false ever after until Reset.
    bool Step(float fastestLimbSpeed, float seconds);
    // Moving again (or a new attempt) starts the count from zero.
    void Reset();
    float restedFor() const { return rested_; }

private:
    float rested_ = 0.0f;
    bool reported_ = false;
};
