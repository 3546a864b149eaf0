#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "app/EngineSystems.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "stickman/StickmanDemoDriver.h"
#include "stickman/StickmanPhysicsAnimation.h"

// How the frame grows with the number of figures: the "StickmanDemo" scene with 1, 10, 30
// and 100 of the game's figures side by side, each on its own ground block, jumping and
// running its stunts (each its own demo driver), headless without drawing. Prints the frame time
// for each count and the growth from 1 to 100 figures with its target.
//
//   build/bench/scale_bench
namespace {

constexpr int kWarmFrames = 60;
constexpr int kFrames = 600;
constexpr float kSpacing = 10.0f;  // m between figures: they never touch one another
constexpr double kTarget = 110.0;

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Milliseconds of thread CPU time per frame with `figures` figures.
double FrameMs(int figures) {
    std::string error;
    if (!SceneManager::LoadSceneNow("StickmanDemo", &error)) {
        std::fprintf(stderr, "scale_bench: %s\n", error.c_str());
        return -1.0;
    }
    // Each figure on a ground block of its own, as a level is built of blocks: one block
    // under every figure would make Box2D itself look up each new overlap among the contacts
    // of all figures.
    GameObject* ground = GameObject::Find("Ground");
    BoxCollider* box = ground ? ground->GetComponent<BoxCollider>() : nullptr;
    if (box) box->setSize({kSpacing, 3.0f, 1.0f});
    auto* driver = FindObjectOfType<StickmanDemoDriver>();
    GameObject* prefab = Resources::Load("Stickman/Stickman");
    if (!driver || !prefab) {
        std::fprintf(stderr, "scale_bench: the demo scene has no figure and driver\n");
        return -1.0;
    }
    for (int i = 1; i < figures; ++i) {
        const float x = kSpacing * static_cast<float>(i);
        if (box)
            Instantiate(ground, ground->transform()->position() + glm::vec3(x, 0, 0),
                        glm::quat(1, 0, 0, 0));
        GameObject* figure = Instantiate(prefab, glm::vec3(x, 0, 0), glm::quat(1, 0, 0, 0));
        auto* copy = Instantiate(driver);
        copy->physicsAnimation = figure->GetComponent<StickmanPhysicsAnimation>();
        copy->followCamera = Ref<Transform>();
    }
    Engine& engine = Engine::instance();
    for (int i = 0; i < kWarmFrames; ++i) engine.Frame(1.0 / 60.0);
    const double start = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) engine.Frame(1.0 / 60.0);
    return 1e3 * (CpuSeconds() - start) / kFrames;
}

}  // namespace

int main() {
    Assets::setRoot(STICKFALL_BENCH_ASSETS);
    std::string error;
    if (!Layers::Load(Assets::Path("layers.json").string(), &error) ||
        !SceneManager::LoadBuildList(&error)) {
        std::fprintf(stderr, "scale_bench: %s\n", error.c_str());
        return 2;
    }
    RegisterAllComponentTypes();
    if (!InstallEngineSystems(true, &error)) {
        std::fprintf(stderr, "scale_bench: %s\n", error.c_str());
        return 2;
    }
    Engine::instance().GetSystem<RenderSystem>()->setDrawing(false);
    const int counts[] = {1, 10, 30, 100};
    std::vector<double> ms;
    for (int n : counts) {
        double t = FrameMs(n);
        if (t <= 0.0) return 2;
        ms.push_back(t);
        std::printf("%3d figures: %.3f ms a frame\n", n, t);
    }
    std::printf("growth from 1 to 100 figures = %.1fx (target: at most %.0fx)\n",
                ms.back() / ms.front(), kTarget);
    Engine::instance().Reset();
    Engine::instance().RemoveSystems();
    return 0;
}
