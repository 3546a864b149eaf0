#pragma once

#include <string>

// Adds the engine's subsystems (physics, animation, drawing, audio) to the frame driver, in
// the order their hooks must run, and lets replays find user-interface elements by name.
// `headless`: an off-screen target instead of a window and a silent sound device. False, with the
// reason in `error`, when the window cannot be opened.
bool InstallEngineSystems(bool headless, std::string* error = nullptr);
