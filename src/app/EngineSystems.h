#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/RendererChoice.h"

// Adds the engine's subsystems (physics, animation, drawing, audio) to the frame driver, in
// the order their hooks must run, and lets replays find user-interface elements by name.
// `headless`: an off-screen target instead of a window and a silent sound device. `size`: the
// window's or the target's pixels. False, with the reason in `error`, when the window cannot be
// opened. `renderer`: how the window picks SDL's renderer.
inline constexpr glm::ivec2 kDefaultScreenSize{1280, 720};
bool InstallEngineSystems(bool headless, std::string* error = nullptr,
                          glm::ivec2 size = kDefaultScreenSize,
                          RendererChoice::Mode renderer = RendererChoice::Mode::automatic);
