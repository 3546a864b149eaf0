#include "LevelCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

// True when `test` holds for `node` or for some object anywhere inside it.
bool AnyObject(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& test) {
    if (node.is_object()) {
        if (test(node)) return true;
        for (const auto& [name, child] : node.items())
            if (AnyObject(child, test)) return true;
    } else if (node.is_array()) {
        for (const auto& child : node)
            if (AnyObject(child, test)) return true;
    }
    return false;
}

// True when some object anywhere in `node` holds `key` with `value`.
bool Holds(const nlohmann::json& node, const char* key, const nlohmann::json& value) {
    return AnyObject(node, [&](const nlohmann::json& object) {
        auto it = object.find(key);
        return it != object.end() && *it == value;
    });
}

// True when a component of type `type` anywhere in the scene holds `key` with `value`.
bool ComponentHolds(const nlohmann::json& node, const char* type, const char* key,
                    const nlohmann::json& value) {
    return AnyObject(node, [&](const nlohmann::json& object) {
        return object.value("type", "") == type && Holds(object, key, value);
    });
}

// The plan, then the plan without each kind of button it presses besides the first (the start).
std::vector<Plan> Simplified(const Plan& plan) {
    std::vector<Plan> variants{plan};
    std::vector<std::string> seen;
    for (std::size_t i = 1; i < plan.presses.size(); ++i) {
        const std::string& element = plan.presses[i].element;
        if (std::find(seen.begin(), seen.end(), element) != seen.end()) continue;
        seen.push_back(element);
        Plan without = plan;
        std::erase_if(without.presses, [&](const Plan::Press& p) { return p.element == element; });
        variants.push_back(without);
    }
    return variants;
}

nlohmann::json ReadScene(const std::filesystem::path& sceneFile) {
    std::ifstream in(sceneFile);
    if (!in) throw std::runtime_error(sceneFile.string() + ": no such scene file");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) throw std::runtime_error(sceneFile.string() + ": not JSON");
    return scene;
}

}  // namespace

PlanSampler::Start LevelCheck::StartOf(const std::filesystem::path& sceneFile) {
    return Holds(ReadScene(sceneFile), "motionStartType", "run") ? PlanSampler::Start::run
                                                                 : PlanSampler::Start::jump;
}

bool LevelCheck::OffersWeaponOf(const std::filesystem::path& sceneFile) {
    return ComponentHolds(ReadScene(sceneFile), "KillerGC", "canUseWeapon", true);
}

std::optional<float> LevelCheck::FinishSurfaceOf(const std::filesystem::path& sceneFile) {
    // Depth first through the objects and their children; a finish may ride on a moving
    // platform, so its height adds up along the parents (levels do not scale or turn them).
    std::function<std::optional<float>(const nlohmann::json&, float)> find =
        [&](const nlohmann::json& objects, float parentY) -> std::optional<float> {
        if (!objects.is_array()) return std::nullopt;
        for (const nlohmann::json& object : objects) {
            if (!object.is_object()) continue;
            float y = parentY;
            const nlohmann::json position = object.value("transform", nlohmann::json::object())
                                                .value("position", nlohmann::json());
            if (position.is_array() && position.size() >= 2 && position[1].is_number())
                y += position[1].get<float>();
            if (object.value("name", "") == "Finish") return y;
            if (auto found = find(object.value("children", nlohmann::json()), y)) return found;
        }
        return std::nullopt;
    };
    return find(ReadScene(sceneFile).value("objects", nlohmann::json()), 0.0f);
}

LevelCheck::Verdict LevelCheck::Check(const std::string& scene) const {
    const std::filesystem::path sceneFile = settings_.assetsDir / "scenes" / (scene + ".json");
    PlanSampler::Extras extras;
    extras.weapon = OffersWeaponOf(sceneFile);
    PlanSampler sampler(StartOf(sceneFile), settings_.seed, extras);
    std::vector<Plan> plans;
    for (int i = 0; i < settings_.plans; ++i) plans.push_back(sampler.Next());

    PlanRunner runner(scene, settings_.assetsDir, settings_.jobs, FinishSurfaceOf(sceneFile));
    const std::vector<PlanRunner::Outcome> outcomes = runner.Play(plans);
    Verdict verdict;
    verdict.plans = settings_.plans;
    std::vector<std::size_t> winners;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (settings_.verbose)
            std::cout << "  plan " << i << ": " << outcomes[i].result << "  " << plans[i].Describe()
                      << "  " << outcomes[i].figure << "\n";
        if (outcomes[i].won) winners.push_back(i);
    }
    verdict.wins = static_cast<int>(winners.size());
    if (winners.empty()) {
        verdict.reason = "no sampled plan wins";
        return verdict;
    }

    // The level's own replay first, when there is one: the plan it was proven with.
    if (!settings_.replaysDir.empty()) {
        std::ifstream in(settings_.replaysDir / (scene + ".json"));
        const nlohmann::json replay = nlohmann::json::parse(in, nullptr, false);
        if (std::optional<Plan> plan = in ? Plan::FromReplay(replay) : std::nullopt) {
            if (Steady(runner, *plan, verdict.steadyFigure)) {
                verdict.steadyPlan = *plan;
                verdict.steadyPlanIsReplay = true;
                return verdict;
            }
        }
    }
    // A winning plan may carry presses that did not matter (a spin after the landing); the
    // same plan without them is tried too, since those presses can only make it less steady.
    int tried = 0;
    for (std::size_t index : winners) {
        if (tried == settings_.steadyTries) break;
        ++tried;
        for (Plan candidate : Simplified(plans[index])) {
            if (Steady(runner, candidate, verdict.steadyFigure)) {
                verdict.steadyPlan = candidate;
                return verdict;
            }
        }
    }
    verdict.reason = "wins only frame-perfect (none of the first " + std::to_string(tried) +
                     " winning plans survives moving a press by " +
                     std::to_string(settings_.shiftFrames) + " frames)";
    return verdict;
}

bool LevelCheck::Steady(PlanRunner& runner, Plan& plan, std::string& figure) const {
    std::vector<Plan> single{plan};
    const PlanRunner::Outcome outcome = runner.Play(single).front();
    if (!outcome.won) return false;
    plan = single.front();
    std::vector<Plan> shifted;
    for (int event = 0; event < plan.eventCount(); ++event)
        for (int delta : {-settings_.shiftFrames, settings_.shiftFrames})
            shifted.push_back(plan.WithEventShifted(event, delta));
    const std::vector<PlanRunner::Outcome> results = runner.Play(shifted);
    const auto won = std::count_if(results.begin(), results.end(),
                                   [](const PlanRunner::Outcome& r) { return r.won; });
    if (settings_.verbose)
        std::cout << "  steadiness of " << plan.Describe() << ": " << won << " of "
                  << results.size() << " shifted plans win\n";
    if (won != static_cast<long>(results.size())) return false;
    figure = outcome.figure;
    return true;
}
