/*
 * Takes a frame from the pre-render callbacks through cameras and overlays to the display, and
 * hands back its picture on request. Render draws and presents, while a headless LastFrame may run
 * the same DrawFrame late. The two agree through drawnAtFrame_, which tells whether the target
 * already holds the current frame. The context is built on the display's renderer, so resizing the
 * target means replacing the context too.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/app/FrameStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

// display_ is declared before context_ and so is initialised first; the context needs its renderer
// here.
RenderSystem::RenderSystem(std::unique_ptr<Display> display)
    : display_(std::move(display)),
      context_(std::make_unique<RenderContext>(display_->renderer())) {}

// The context's textures belong to the display's renderer: they go first.
RenderSystem::~RenderSystem() {
    context_.reset();
}

void RenderSystem::Render() {
    if (!drawing_) {
        // With drawing off DrawFrame is not run here, so the display's size is passed on for code
        // that reads Screen.
        if (Screen::width() != display_->width() || Screen::height() != display_->height())
            Screen::SetSize(display_->width(), display_->height());
        return;
    }
    const double start = FrameStats::Now();
    DrawFrame();
    if (keepLastFrame_) lastFrame_ = display_->ReadPixels();
    display_->Present();
    FrameStats::instance().AddDraw(FrameStats::Now() - start);
}

void RenderSystem::DrawFrame() {
    World::instance().RunPreRender();
    RenderContext& context = *context_;
    context.BeginFrame();
    if (Screen::width() != context.targetWidth() || Screen::height() != context.targetHeight())
        Screen::SetSize(context.targetWidth(), context.targetHeight());

    std::vector<Renderer*> renderers;
    for (Renderer* r : FindObjectsOfType<Renderer>())
        if (r->enabled()) renderers.push_back(r);
    // A stable sort keeps the found order among equals: A, B, C with orders 1, 0, 1 become B, A,
    // C.
    std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    std::vector<Renderer*> seen;
    for (Camera* camera : Camera::allCameras()) {
        context.BeginCamera(*camera);
        LayerMask mask = camera->cullingMask();
        seen.clear();
        for (Renderer* r : renderers)
            if (mask.Contains(r->gameObject()->layer())) seen.push_back(r);
        // What opaque pictures will cover is left out: ground blocks hide most of the
        // backdrop's hills, which would otherwise cost most of the frame.
        context.BeginOccluders();
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (seen[i]->mayOcclude()) {
                // The index is the place in seen. The second pass gives each renderer the same
                // index, so the list must not change between the passes.
                context.setDrawIndex(static_cast<int>(i));
                seen[i]->Draw(context);
            }
        context.EndOccluders();
        for (std::size_t i = 0; i < seen.size(); ++i) {
            context.setDrawIndex(static_cast<int>(i));
            seen[i]->Draw(context);
        }
        context.Flush();
    }
    context.BeginScreen();
    overlays_.Invoke(context);
    topOverlays_.Invoke(context);
    context.EndFrame();
    ++framesDrawn_;
    // Lets a headless LastFrame within the same frame read the target back without drawing again.
    drawnAtFrame_ = Time::frameCount();
}

std::optional<Image> RenderSystem::LastFrame() {
    if (display_->headless()) {
        // A late draw is a full DrawFrame: it runs the pre-render callbacks and overlays and
        // raises framesDrawn_, but is not presented.
        if (drawnAtFrame_ != Time::frameCount()) DrawFrame();
        return display_->ReadPixels();
    }
    if (keepLastFrame_ && lastFrame_) return lastFrame_;
    Log::Error("The window's last frame was not kept (setKeepLastFrame before the frames)");
    return std::nullopt;
}

bool RenderSystem::SetTargetSize(int width, int height, std::string* error) {
    if (!display_->headless()) {
        if (error) *error = "the window's size is the player's to choose";
        return false;
    }
    // The old context must go while the renderer its textures belong to is still there. A new one
    // is made even when the resize fails, so context() keeps working, but references taken from it
    // earlier are dead.
    context_.reset();
    bool resized = display_->ResizeHeadless(width, height, error);
    context_ = std::make_unique<RenderContext>(display_->renderer());
    drawnAtFrame_ = -1;
    return resized;
}
