#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/app/FrameStats.h"

// A whole played frame against bare Box2D: the "Parkour_1" replay runs headless through the
// whole engine (input, user interface, animation, physics, game logic; no drawing), and the
// frames' time is set against the time Box2D's own b2World::Step took inside them, which is
// what bare Box2D costs for exactly these bodies, joints and contacts. Several episodes run
// in one process; the median of their ratios is printed with its target.
//
//   build/bench/frame_bench
namespace {

constexpr int kEpisodes = 5;
constexpr int kFrames = 3000;
constexpr double kTarget = 1.6;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

int main() {
    const std::filesystem::path assets = STICKFALL_BENCH_ASSETS;
    const std::string replay = (assets.parent_path() / "replays" / "Parkour_1.json").string();
    std::vector<double> ratios;
    double frameMs = 0.0, solverMs = 0.0;
    for (int episode = 0; episode < kEpisodes; ++episode) {
        char folder[] = "/tmp/stickfall-frame-bench-XXXXXX";
        if (!mkdtemp(folder)) {
            std::fprintf(stderr, "frame_bench: no temporary data folder\n");
            return 2;
        }
        std::string frames = std::to_string(kFrames);
        std::string assetsArg = assets.string();
        std::vector<std::string> args = {"stickfall",    "--headless", "--data-dir", folder,
                                         "--assets-dir", assetsArg,    "--scene",    "Parkour_1",
                                         "--replay",     replay,       "--frames",   frames};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        FrameStats::instance().Clear();
        if (int code = RunStickfall(static_cast<int>(argv.size()), argv.data()); code != 0) {
            std::fprintf(stderr, "frame_bench: the replay run failed with code %d\n", code);
            return 2;
        }
        std::filesystem::remove_all(folder);
        const FrameStats::Frame sum = FrameStats::instance().Sum();
        if (sum.solver <= 0.0) {
            std::fprintf(stderr, "frame_bench: no physics step was timed\n");
            return 2;
        }
        ratios.push_back(sum.total / sum.solver);
        frameMs += 1e3 * sum.total / kFrames;
        solverMs += 1e3 * sum.solver / kFrames;
    }
    std::printf("\nParkour_1 replay, %d frames, %d episodes\n", kFrames, kEpisodes);
    std::printf("per frame: whole engine %.4f ms, Box2D step %.4f ms\n", frameMs / kEpisodes,
                solverMs / kEpisodes);
    const double ratio = Median(ratios);
    std::printf("ratio frame / bare Box2D = %.3f (median of %d episodes; target: at most %.1f)\n",
                ratio, kEpisodes, kTarget);
    return 0;
}
