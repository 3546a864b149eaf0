#pragma once

#include <string>
#include <vector>

class RenderSystem;
class RenderContext;
class FrameStats;

// The frame-time display: F3 shows and hides a box in the bottom-left corner with the frames
// per second, the frame time and its physics and drawing shares, and the physics bodies and
// touching contacts. It is drawn over everything else.
class FrameTimeOverlay {
public:
    // Hooks the display into `render`'s frames, hidden.
    static void Install(RenderSystem& render);
    static bool visible() { return visible_; }
    static void setVisible(bool visible) { visible_ = visible; }

    // The lines the box shows for `stats`.
    static std::vector<std::string> Lines(const FrameStats& stats);

private:
    static void Draw(RenderContext& context);
    static inline bool visible_ = false;
};
