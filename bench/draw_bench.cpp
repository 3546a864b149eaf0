#include <cstdio>
#include <ctime>
#include <string>

#include <SDL.h>

#include "app/ComponentTypes.h"
#include "app/EngineSystems.h"
#include "platform/app/Engine.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"

// Drawing a level frame off-screen at 1280 x 720 ("Parkour_1" after a second of play) against
// the same triangles handed to SDL in one SDL_RenderGeometry call, untextured: what the
// frame's geometry costs the software renderer at the least. Prints both times per frame and
// their ratio with its target.
//
//   build/bench/draw_bench
namespace {

constexpr int kWarmFrames = 60;
constexpr int kFrames = 60;
constexpr double kTarget = 1.5;

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace

int main() {
    Assets::setRoot(STICKFALL_BENCH_ASSETS);
    char folder[] = "/tmp/stickfall-draw-bench-XXXXXX";
    if (!mkdtemp(folder)) return 2;
    DataFolder::SetOverride(folder);
    std::string error;
    if (!Layers::Load(Assets::Path("layers.json").string(), &error) ||
        !SceneManager::LoadBuildList(&error)) {
        std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
        return 2;
    }
    RegisterAllComponentTypes();
    if (!InstallEngineSystems(true, &error)) {
        std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
        return 2;
    }
    Engine& engine = Engine::instance();
    RenderSystem& render = *engine.GetSystem<RenderSystem>();
    if (!render.SetTargetSize(1280, 720, &error) ||
        !SceneManager::LoadSceneNow("Parkour_1", &error)) {
        std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
        return 2;
    }
    render.setDrawing(false);
    for (int i = 0; i < kWarmFrames; ++i) engine.Frame(1.0 / 60.0);

    // The engine's drawing of the same frame, again and again. The first drawing makes the
    // sprites' textures, which the frames after it find cached: it is left out of the timing.
    render.setDrawing(true);
    render.Render();
    double start = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
        render.setDrawing(true);
        render.Render();
    }
    const double engineMs = 1e3 * (CpuSeconds() - start) / kFrames;

    RenderContext::Capture capture;
    render.context().setCapture(&capture);
    render.Render();
    render.context().setCapture(nullptr);
    SDL_Renderer* renderer = render.context().renderer();
    start = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, capture.vertices.data(),
                           static_cast<int>(capture.vertices.size()), capture.indices.data(),
                           static_cast<int>(capture.indices.size()));
        SDL_RenderFlush(renderer);
    }
    const double bareMs = 1e3 * (CpuSeconds() - start) / kFrames;
    std::printf("Parkour_1 at 1280x720: %zu triangles in %d SDL draw calls\n",
                capture.indices.size() / 3, capture.calls);
    std::printf("per frame: engine %.2f ms, one untextured call %.2f ms\n", engineMs, bareMs);
    std::printf("ratio engine / one call = %.2f (target: at most %.1f)\n", engineMs / bareMs,
                kTarget);
    engine.Reset();
    engine.RemoveSystems();
    return 0;
}
