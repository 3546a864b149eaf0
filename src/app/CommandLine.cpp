/*
 * Turns the program's arguments into a CommandLine, using CLI11 for the flags and local validators
 * for the values. Options write into the caller's struct, so a flag that is not given leaves its
 * default there. Bad values, whether found by a validator or by a callback, end in the same
 * handler, which prints one line and gives exit code 2. Help gives 0, and an empty result lets the
 * program go on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>

#include "platform/log/Printable.h"

namespace {

// The longest --seconds: about eleven and a half days, far past any run anyone waits for, and
// small enough that its count of headless frames fits an int.
constexpr double kMaxSeconds = 1e6;

// A positive number up to `max`, with a message that names the value instead of the type's
// range. Infinity and numbers too large to run are refused here, not run as zero frames.
CLI::Validator Positive(double max) {
    // In a CLI11 validator an empty string means accepted, and other text is the error message.
    return CLI::Validator(
        [max](std::string& value) -> std::string {
            try {
                std::size_t used = 0;
                double v = std::stod(value, &used);
                // std::stod stops at the first character it can't use, so "12x" gives used 2 of 3
                // and is refused. NaN fails v > 0, and text with no number throws and falls
                // through to the message.
                if (used == value.size() && v > 0 && v <= max) return "";
            } catch (const std::exception&) {
            }
            return Quoted(value) + " is not a positive number up to " +
                   std::to_string(static_cast<long long>(max));
        },
        "POSITIVE");
}

// An empty folder or file name would quietly mean "the default" further on.
CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& value) -> std::string { return value.empty() ? "must not be empty" : ""; },
        "NOT EMPTY");
}

}  // namespace

std::optional<glm::ivec2> ParseScreenSize(const std::string& text, std::string* error) {
    auto side = [](const std::string& digits) -> int {
        // Five digits reach at most 99999, so std::stoi can't overflow. The -1 falls below the
        // smallest side, so the range check below refuses it.
        if (digits.empty() || digits.size() > 5) return -1;
        for (char c : digits)
            if (c < '0' || c > '9') return -1;
        return std::stoi(digits);
    };
    // Splits at the first x of either case. "800x600x2" leaves "600x2" for the height, which fails
    // on its second x; with no x at all, both sides become -1.
    const std::size_t x = text.find_first_of("xX");
    const int width = x == std::string::npos ? -1 : side(text.substr(0, x));
    const int height = x == std::string::npos ? -1 : side(text.substr(x + 1));
    if (width < kMinScreenSide || width > kMaxScreenSide || height < kMinScreenSide ||
        height > kMaxScreenSide) {
        // The caller may pass null when it needs no reason.
        if (error)
            *error = Quoted(text) + " is not WIDTHxHEIGHT in pixels (for example 800x600), each " +
                     "side from " + std::to_string(kMinScreenSide) + " to " +
                     std::to_string(kMaxScreenSide);
        return std::nullopt;
    }
    return glm::ivec2(width, height);
}

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Stickfall: a physics stick-figure action game", "stickfall"};
    auto* headless =
        app.add_flag("--headless", out.headless,
                     "Run without a window or sound device, at a fixed 1/60 s per frame");
    app.add_option("--scene", out.scene, "Scene to start in (default: the start-up scene)");
    auto* frames = app.add_option("--frames", out.frames, "Stop after N frames")
                       ->check(Positive(std::numeric_limits<int>::max()));
    auto* seconds = app.add_option("--seconds", out.seconds,
                                   "Stop after S seconds (headless: of 1/60 s frames; in the "
                                   "window: of real time)")
                        ->check(Positive(kMaxSeconds));
    // Both flags set the end of the run, so giving the two together is an error.
    frames->excludes(seconds);
    seconds->excludes(frames);
    app.add_option("--seed", out.seed, "Seed of the random generator (default 1)");
    app.add_option("--data-dir", out.dataDir,
                   "Folder for saves instead of $XDG_DATA_HOME/stickfall")
        ->check(NotEmpty());
    app.add_option("--assets-dir", out.assetsDir,
                   "Folder of the game's data (default: found "
                   "beside the program)")
        ->check(NotEmpty());
    app.add_option("--replay", out.replay,
                   "Play the input events of a replay file; headless, then run a second more "
                   "(unless --frames or --seconds say how long)")
        ->check(NotEmpty());
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE")
        ->check(NotEmpty());
    app.add_option_function<std::string>(
           "--size",
           [&out](const std::string& text) {
               std::string error;
               out.size = ParseScreenSize(text, &error);
               // ValidationError is a ParseError, so throwing it here reaches the handler at the
               // end like any other bad flag.
               if (!out.size) throw CLI::ValidationError("--size", error);
           },
           "Window (or headless picture) size WIDTHxHEIGHT, e.g. 800x600 (default 1280x720; "
           "overrides a replay's screen)")
        ->type_name("WxH");
    app.add_flag("--draw-every-frame", out.drawEveryFrame,
                 "Headless: draw every frame off-screen, not only the last one for --screenshot")
        ->needs(headless);
    app.add_flag("--list-scenes", out.listScenes, "Print the scene build list and exit");
    // Takes exactly two values, so the vector holds NAME and then FILE whenever the flag is given.
    auto* exportWorld = app.add_option("--export-world", out.exportWorld,
                                       "Write the editor world NAME to FILE as JSON and exit")
                            ->expected(2)
                            ->type_name("NAME FILE");
    auto* importWorld = app.add_option("--import-world", out.importWorld,
                                       "Add the editor world in FILE to the saved worlds and exit")
                            ->check(NotEmpty());
    exportWorld->excludes(importWorld);
    app.add_flag("--stats", out.stats,
                 "Print the frame-time median, 95th and 99th percentiles and the peak memory "
                 "when the run ends");
    // The callback dereferences the parse result without a test. That relies on the check below,
    // which CLI11 runs first and which refuses every word that Parse doesn't know.
    app.add_option_function<std::string>(
           "--renderer",
           [&out](const std::string& word) { out.renderer = *RendererChoice::Parse(word); },
           "Which SDL renderer draws the window: auto (software where OpenGL could only "
           "rasterise on the processor), software or accelerated (default auto)")
        ->check(CLI::Validator(
            [](std::string& word) -> std::string {
                return RendererChoice::Parse(word)
                           ? ""
                           : Quoted(word) + " is not one of auto, software, accelerated";
            },
            "RENDERER"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stay ahead of the general one,
        // or --help would end with code 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        // Line breaks become spaces so that the report stays on one line.
        for (char& c : message)
            if (c == '\n') c = ' ';
        // Values in the message are the user's own; keep the line short and printable.
        std::cerr << "stickfall: " << Printable(message, 2 * kPrintableLimit) << "\n";
        return 2;
    }
    return std::nullopt;
}
