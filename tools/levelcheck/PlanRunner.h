#pragma once

#include <filesystem>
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
    };

    // `assetsDir` as the game's --assets-dir; `jobs` plans run at once.
    PlanRunner(std::string scene, std::filesystem::path assetsDir, int jobs);
    ~PlanRunner();
    PlanRunner(const PlanRunner&) = delete;
    PlanRunner& operator=(const PlanRunner&) = delete;

    // One outcome per plan, in the plans' order.
    std::vector<Outcome> Play(const std::vector<Plan>& plans);

private:
    int Start(const Plan& plan, const std::filesystem::path& folder);
    static Outcome Collect(const std::filesystem::path& folder, int status);

    std::string scene_;
    std::filesystem::path assetsDir_;
    int jobs_;
    std::filesystem::path scratch_;
};
