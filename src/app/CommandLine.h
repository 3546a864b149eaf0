#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RendererChoice.h"

// The program's flags.
struct CommandLine {
    bool headless = false;
    std::string scene;  // empty: the start-up scene (build index 0)
    std::optional<int> frames;
    std::optional<double> seconds;
    std::uint32_t seed = 1;
    std::string dataDir;
    std::string assetsDir;
    std::string replay;
    std::string screenshot;
    // The window's (or the headless target's) size in pixels; none: the default 1280 x 720,
    // or the size a replay names.
    std::optional<glm::ivec2> size;
    // Headless runs draw only the frame a screenshot keeps, unless told to draw them all.
    bool drawEveryFrame = false;
    bool listScenes = false;
    // Moving one editor world between data folders: {NAME, FILE} and FILE.
    std::vector<std::string> exportWorld;
    std::string importWorld;
    // Frame-time percentiles and peak memory printed when the run ends.
    bool stats = false;
    // Which of SDL's renderers draws the window.
    RendererChoice::Mode renderer = RendererChoice::Mode::automatic;
};

// Parses argv. Returns the exit code to stop with (0 after --help, 2 for a bad flag, with
// one line on standard error naming the flag), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

// Reads "WIDTHxHEIGHT" (e.g. "800x600"), each side from kMinScreenSide to kMaxScreenSide
// pixels; nothing, with the reason in `error`, for anything else.
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 8192;
std::optional<glm::ivec2> ParseScreenSize(const std::string& text, std::string* error);
