#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Plan.h"

// Plays plans through the real game: each one in a child process that runs the program's
// headless replay path on the level with a fresh save, several side by side.
class PlanRunner {
public:
    struct Outcome {
        bool won = false;
        std::string result;  // "win", "lose", "none", or the reason there is no verdict
        std::string figure;  // the "Figure at ..." line of the run
        // Set when the run stopped at a press of a button that was not on screen.
        std::string missingElement;
        int missingFrame = 0;
    };

    // `assetsDir` as the game's --assets-dir; `jobs` plans run at once. With `finishSurface`
    // (the height of the surface the finish stands on), a win counts only when the figure
    // ends the run on or above that surface: one that touched the flag and then fell into
    // the pit did not reach it.
    PlanRunner(std::string scene, std::filesystem::path assetsDir, int jobs,
               std::optional<float> finishSurface = std::nullopt);
    ~PlanRunner();
    PlanRunner(const PlanRunner&) = delete;
    PlanRunner& operator=(const PlanRunner&) = delete;

    // One outcome per plan, in the plans' order. A press of a button that is not on screen
    // does nothing, as a tap on an empty spot: such a press leaves its plan (a release of a
    // button that has gone ends the press a frame earlier) and the plan is played again, so
    // the plans come back as they were really played.
    std::vector<Outcome> Play(std::vector<Plan>& plans);

private:
    std::vector<Outcome> PlayOnce(const std::vector<Plan>& plans);
    // False when the plan has no event at that frame and button (nothing left to take out).
    static bool DropHiddenPress(Plan& plan, const std::string& element, int frame);
    int Start(const Plan& plan, const std::filesystem::path& folder);
    Outcome Collect(const std::filesystem::path& folder, int status) const;

    std::string scene_;
    std::filesystem::path assetsDir_;
    int jobs_;
    std::optional<float> finishSurface_;
    std::filesystem::path scratch_;
};
