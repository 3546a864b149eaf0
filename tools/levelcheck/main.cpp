// stickfall_levelcheck: plays many input plans on levels through the real game and reports
// each level's win fraction, its difficulty figure. See tools/levelcheck/README.md.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "CurvePlot.h"
#include "LevelCheck.h"

namespace {

// A small sample for every build (CI), the full one for the published table.
constexpr int kQuickPlans = 60;

// Three decimals, so 3 wins of 8 print as "0.375". The output and the table share this text, and
// snprintf cuts the text short rather than write past the 16 bytes.
std::string Figure(double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", fraction);
    return text;
}

// "Parkour_12" -> ("Parkour", 12); nothing for other names.
bool SplitLevel(const std::string& scene, std::string& mode, int& number) {
    // The last underscore splits the name, so a mode that has underscores of its own stays whole:
    // "Free_Run_3" gives "Free_Run" and 3.
    const auto underscore = scene.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == scene.size()) return false;
    try {
        std::size_t used = 0;
        number = std::stoi(scene.substr(underscore + 1), &used);
        // stoi stops quietly at the first character that is not a digit. For "Parkour_12b" it
        // reads 2 characters of a 3-character tail, so the name is refused instead of passing as
        // level 12.
        if (used != scene.size() - underscore - 1) return false;
    } catch (const std::exception&) {
        // stoi throws both for a tail without a number and for one too large for an int. Either
        // way the name just has no level number.
        return false;
    }
    // Set only on success, while `number` may already have been overwritten when the function
    // returns false.
    mode = scene.substr(0, underscore);
    return true;
}

}  // namespace

// Exit codes once the options are parsed: 0 when every level was won, 1 when at least one was not,
// 2 when a level, a recording or the plot failed with an error.
int main(int argc, char** argv) {
    CLI::App app{"Plays sampled input plans on levels and reports how many of them win."};
    LevelCheck::Settings settings;
    settings.assetsDir = LEVELCHECK_DEFAULT_ASSETS;
    std::vector<std::string> scenes;
    bool quick = false;
    std::string record, plot, markdown;
    app.add_option("scenes", scenes, "level scenes to check, e.g. Parkour_0")->required();
    app.add_option("--assets-dir", settings.assetsDir, "the game's data folder");
    app.add_option("-n,--plans", settings.plans, "plans sampled per level")
        ->check(CLI::Range(1, 100000));
    app.add_flag("--quick", quick,
                 "a small sample (" + std::to_string(kQuickPlans) + " plans) for CI");
    app.add_option("--seed", settings.seed, "seed of the plan sample");
    app.add_option("-j,--jobs", settings.jobs, "plans played at once")->check(CLI::Range(1, 64));
    app.add_option("--shift", settings.shiftFrames, "frames a press may move and still win")
        ->check(CLI::Range(0, 30));
    app.add_option(
        "--record", record,
        "write the first steady winning plan as a replay (one scene; a folder for several)");
    app.add_option("--plot", plot, "draw the win fractions per mode into this PNG");
    app.add_option("--markdown", markdown, "write the table of figures as Markdown to this file");
    app.add_flag("-v,--verbose", settings.verbose, "print every plan and its result");
    app.add_option("--replays", settings.replaysDir,
                   "folder of the levels' replays, tried for steadiness first");
    // The macro returns from main itself on a bad option or on --help, so nothing below runs with
    // half-read settings.
    CLI11_PARSE(app, argc, argv);
    // Applied after parsing, so --quick wins over --plans in whatever order they are given. It
    // must also come before the check and the table header, which both use the settings.
    if (quick) settings.plans = kQuickPlans;

    const LevelCheck check(settings);
    CurvePlot curve;
    std::ofstream table;
    if (!markdown.empty()) {
        table.open(markdown);
        table << "| level | start | won of " << settings.plans
              << " plans | figure |\n|---|---|---|---|\n";
    }
    int failed = 0;
    for (const std::string& scene : scenes) {
        LevelCheck::Verdict verdict;
        std::string start;
        try {
            // Only the Markdown table shows the start, but it is worked out for every scene. It
            // sits inside the try so that a level file that cannot be read is reported with its
            // scene name.
            start = LevelCheck::StartOf(settings.assetsDir / "scenes" / (scene + ".json")) ==
                            PlanSampler::Start::run
                        ? "run"
                        : "jump";
            verdict = check.Check(scene);
        } catch (const std::exception& e) {
            std::cerr << "levelcheck: " << scene << ": " << e.what() << "\n";
            // An error ends the whole run: later scenes are not played and the plot is not
            // written. A level that is merely not won is counted and the loop goes on.
            return 2;
        }
        const std::string counts =
            "(" + std::to_string(verdict.wins) + " of " + std::to_string(verdict.plans) + " plans)";
        if (verdict.won()) {
            std::cout << "won      " << scene << "  " << Figure(verdict.fraction()) << "  "
                      << counts << (verdict.steadyPlanIsReplay ? ", its replay steady" : "")
                      << "\n";
        } else {
            std::cout << "NOT WON  " << scene << "  " << Figure(verdict.fraction()) << "  "
                      << counts << ": " << verdict.reason << "\n";
            ++failed;
        }
        // Playing the next level can take long, so the finished line is pushed out now, also when
        // the output goes to a pipe or a log.
        std::cout.flush();
        std::string mode;
        int number = 0;
        // Levels that were not won are plotted too. A scene whose name does not split is still
        // checked and counted, but has no place on the curve.
        if (SplitLevel(scene, mode, number)) curve.Add(mode, number, verdict.fraction());
        if (table.is_open())
            table << "| `" << scene << "` | " << start << " | " << verdict.wins << " | "
                  << Figure(verdict.fraction()) << (verdict.won() ? "" : " NOT WON") << " |\n";
        if (!record.empty() && verdict.won()) {
            // With several scenes the path is always taken as a folder, so "out" gives
            // "out/Parkour_0.json" and so on. With one scene it is a folder only if that folder
            // already exists, otherwise it is the file itself.
            const std::filesystem::path file =
                scenes.size() > 1 || std::filesystem::is_directory(record)
                    ? std::filesystem::path(record) / (scene + ".json")
                    : std::filesystem::path(record);
            // The dereference relies on a won verdict carrying a steady plan, which is why the
            // recording is skipped for other verdicts.
            const std::string comment =
                scene + " won by the levelcheck plan: " + verdict.steadyPlan->Describe() +
                " (each press and release may move by " + std::to_string(settings.shiftFrames) +
                " frames). Ends with \"" + verdict.steadyFigure + "\" and \"result: win\".";
            std::ofstream out(file);
            out << verdict.steadyPlan->ReplayText(comment);
            // Also catches a file that could not be opened: the stream is then already in a failed
            // state and the write above did nothing.
            if (!out) {
                std::cerr << "levelcheck: cannot write " << file << "\n";
                return 2;
            }
            std::cout << "         recorded " << file.string() << "\n";
        }
    }
    if (!plot.empty()) {
        std::string error;
        if (!curve.Save(plot, &error)) {
            std::cerr << "levelcheck: " << error << "\n";
            return 2;
        }
    }
    std::cout << scenes.size() << " levels checked, " << failed << " not won\n";
    return failed == 0 ? 0 : 1;
}
