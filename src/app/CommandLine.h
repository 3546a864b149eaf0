#pragma once

#include <optional>
#include <string>
#include <vector>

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
    // Headless runs draw only the frame a screenshot keeps, unless told to draw them all.
    bool drawEveryFrame = false;
    bool listScenes = false;
    // Frame-time percentiles and peak memory printed when the run ends.
    bool stats = false;
};

// Parses argv. Returns the exit code to stop with (0 after --help, 2 for a bad flag, with
// one line on standard error naming the flag), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);
