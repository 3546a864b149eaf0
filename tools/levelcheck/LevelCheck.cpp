#include "LevelCheck.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "PlanRunner.h"

namespace {

bool SaysRun(const nlohmann::json& node) {
    if (node.is_object()) {
        if (auto it = node.find("motionStartType"); it != node.end() && *it == "run") return true;
        for (const auto& [key, value] : node.items())
            if (SaysRun(value)) return true;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (SaysRun(value)) return true;
    }
    return false;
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

}  // namespace

PlanSampler::Start LevelCheck::StartOf(const std::filesystem::path& sceneFile) {
    std::ifstream in(sceneFile);
    if (!in) throw std::runtime_error(sceneFile.string() + ": no such scene file");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) throw std::runtime_error(sceneFile.string() + ": not JSON");
    return SaysRun(scene) ? PlanSampler::Start::run : PlanSampler::Start::jump;
}

LevelCheck::Verdict LevelCheck::Check(const std::string& scene) const {
    PlanSampler sampler(StartOf(settings_.assetsDir / "scenes" / (scene + ".json")), settings_.seed);
    std::vector<Plan> plans;
    for (int i = 0; i < settings_.plans; ++i) plans.push_back(sampler.Next());

    PlanRunner runner(scene, settings_.assetsDir, settings_.jobs);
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

    // A winning plan may carry presses that did not matter (a spin after the landing); the
    // same plan without them is tried too, since those presses can only make it less steady.
    int tried = 0;
    for (std::size_t index : winners) {
        if (tried == settings_.steadyTries) break;
        ++tried;
        for (const Plan& candidate : Simplified(plans[index])) {
            std::vector<Plan> single{candidate};
            if (candidate.presses.size() != plans[index].presses.size() &&
                !runner.Play(single).front().won)
                continue;
            std::vector<Plan> shifted;
            for (int event = 0; event < candidate.eventCount(); ++event)
                for (int delta : {-settings_.shiftFrames, settings_.shiftFrames})
                    shifted.push_back(candidate.WithEventShifted(event, delta));
            const std::vector<PlanRunner::Outcome> results = runner.Play(shifted);
            int lost = 0;
            for (const auto& result : results) lost += result.won ? 0 : 1;
            if (settings_.verbose)
                std::cout << "  steadiness of plan " << index << " (" << candidate.Describe()
                          << "): " << results.size() - lost << " of " << results.size()
                          << " shifted plans win\n";
            if (lost == 0) {
                std::vector<Plan> again{candidate};
                verdict.steadyFigure = runner.Play(again).front().figure;
                verdict.steadyPlan = again.front();
                return verdict;
            }
        }
    }
    verdict.reason = "wins only frame-perfect (none of the first " + std::to_string(tried) +
                     " winning plans survives moving a press by " +
                     std::to_string(settings_.shiftFrames) + " frames)";
    return verdict;
}
