#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Plan.h"
#include "PlanRunner.h"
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
        // Where the levels' own winning replays are (replays/<scene>.json); each is tried for
        // steadiness before the sample's winners.
        std::filesystem::path replaysDir;
    };

    struct Verdict {
        int wins = 0;
        int plans = 0;
        std::optional<Plan> steadyPlan;   // the first winning plan that survives the shifts
        bool steadyPlanIsReplay = false;  // it is the level's own replay
        std::string steadyFigure;         // its "Figure at ..." line
        std::string reason;               // why the level is not won, when it is not

        double fraction() const { return plans ? static_cast<double>(wins) / plans : 0.0; }
        bool won() const { return steadyPlan.has_value(); }
    };

    explicit LevelCheck(Settings settings) : settings_(std::move(settings)) {}

    // How the level's figure starts, from the scene file: a run when its player says so.
    static PlanSampler::Start StartOf(const std::filesystem::path& sceneFile);

    // True when the scene's killer controller lets the figure use the gun.
    static bool OffersWeaponOf(const std::filesystem::path& sceneFile);

    // The height of the surface the scene's "Finish" stands on (its position); nothing when the
    // scene has no finish.
    static std::optional<float> FinishSurfaceOf(const std::filesystem::path& sceneFile);

    Verdict Check(const std::string& scene) const;

private:
    // True, with the plan as played and its final line, when `plan` wins and still wins with
    // any one event moved by the shift.
    bool Steady(PlanRunner& runner, Plan& plan, std::string& figure) const;

    Settings settings_;
};
