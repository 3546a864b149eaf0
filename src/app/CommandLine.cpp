#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// A positive number, with a message that names the value instead of the type's range.
CLI::Validator Positive() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            try {
                std::size_t used = 0;
                double v = std::stod(value, &used);
                if (used == value.size() && v > 0) return "";
            } catch (const std::exception&) {
            }
            return "\"" + value + "\" is not a positive number";
        },
        "POSITIVE");
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Stickfall: a physics stick-figure action game", "stickfall"};
    auto* headless =
        app.add_flag("--headless", out.headless,
                     "Run without a window or sound device, at a fixed 1/60 s per frame");
    app.add_option("--scene", out.scene, "Scene to start in (default: the start-up scene)");
    auto* frames = app.add_option("--frames", out.frames, "Stop after N frames")->check(Positive());
    auto* seconds = app.add_option("--seconds", out.seconds,
                                   "Stop after S seconds (headless: of 1/60 s frames; in the "
                                   "window: of real time)")
                        ->check(Positive());
    frames->excludes(seconds);
    seconds->excludes(frames);
    app.add_option("--seed", out.seed, "Seed of the random generator (default 1)");
    app.add_option("--data-dir", out.dataDir,
                   "Folder for saves instead of $XDG_DATA_HOME/stickfall");
    app.add_option("--assets-dir", out.assetsDir,
                   "Folder of the game's data (default: found "
                   "beside the program)");
    app.add_option("--replay", out.replay,
                   "Headless: play the input events of a replay file, then run a second more "
                   "(unless --frames or --seconds say how long)")
        ->needs(headless);
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE");
    app.add_flag("--draw-every-frame", out.drawEveryFrame,
                 "Headless: draw every frame off-screen, not only the last one for --screenshot")
        ->needs(headless);
    app.add_flag("--list-scenes", out.listScenes, "Print the scene build list and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        for (char& c : message)
            if (c == '\n') c = ' ';
        std::cerr << "stickfall: " << message << "\n";
        return 2;
    }
    return std::nullopt;
}
