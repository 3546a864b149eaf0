#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Plan.h"
#include "PlanSampler.h"

// Measures one level: plays a fixed sample of plans, counts the wins, and looks among the
// winning plans for one that still wins when any single press or release moves by a few
// frames (a plan a person can repeat).
class LevelCheck {
public:
    struct Settings {
        std::filesystem::path assetsDir;
        int plans = 200;
        std::uint32_t seed = 1;
        int jobs = 3;
        int shiftFrames = 3;
        // Winning plans tried for steadiness before the level is called frame-perfect only.
        int steadyTries = 12;
        bool verbose = false;
    };

    struct Verdict {
        int wins = 0;
        int plans = 0;
        std::optional<Plan> steadyPlan;  // the first winning plan that survives the shifts
        std::string steadyFigure;        // its "Figure at ..." line
        std::string reason;              // why the level is not won, when it is not

        double fraction() const { return plans ? static_cast<double>(wins) / plans : 0.0; }
        bool won() const { return steadyPlan.has_value(); }
    };

    explicit LevelCheck(Settings settings) : settings_(std::move(settings)) {}

    // How the level's figure starts, from the scene file: a run when its player says so.
    static PlanSampler::Start StartOf(const std::filesystem::path& sceneFile);

    Verdict Check(const std::string& scene) const;

private:
    Settings settings_;
};
