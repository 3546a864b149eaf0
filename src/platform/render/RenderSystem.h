#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/app/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/RenderContext.h"

// Draws every frame: each enabled camera in depth order, and for each the enabled renderers
// of the layers it sees, by sorting order and then object order; then the screen-space
// overlays (the user interface); then shows the frame.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<Display> display);
    ~RenderSystem() override;

    Display& display() { return *display_; }
    RenderContext& context() { return *context_; }

    void Render() override;

    // Whether Render draws (default true). A headless run that looks at no frame but the last
    // can turn it off: drawing changes nothing in the game, and in software it costs more than
    // the rest of a frame. LastFrame then draws the frame it is asked for.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }
    bool drawsFrames() const override { return drawing_; }

    // Called after the cameras with the context in screen space (pixels, origin bottom-left).
    Event<RenderContext&>& overlays() { return overlays_; }
    // The same, drawn after every overlay: diagnostics that must stay on top.
    Event<RenderContext&>& topOverlays() { return topOverlays_; }

    // A window's frame is gone once shown, so to keep the last one (for --screenshot) each
    // frame is read back before it is shown. A headless target keeps its frame anyway.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    // The picture of the last frame run. Headless, a frame that was not drawn is drawn now;
    // a window must have been asked to keep its frames (otherwise nothing, with an error line).
    std::optional<Image> LastFrame();
    int framesDrawn() const { return framesDrawn_; }

    // Headless only: draws into a new surface of that size from the next frame on (replays
    // that were recorded at another screen size). A window's size is the player's.
    bool SetTargetSize(int width, int height, std::string* error);

private:
    void DrawFrame();

    std::unique_ptr<Display> display_;
    std::unique_ptr<RenderContext> context_;
    Event<RenderContext&> overlays_;
    Event<RenderContext&> topOverlays_;
    bool drawing_ = true;
    bool keepLastFrame_ = false;
    int drawnAtFrame_ = -1;  // Time::frameCount() of the picture in the target
    std::optional<Image> lastFrame_;
    int framesDrawn_ = 0;
};
