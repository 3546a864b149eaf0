/*
 * Draws a shaded text box of frame statistics on top of the rendered picture. Install hooks Draw
 * into the render system's top overlays, and from then on each call of Draw reads the toggle key,
 * takes its text from Lines, sizes the box to that text and draws the shade before the words.
 * Whether the box shows is one static flag, shared by the whole program.
 */
#include "app/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/FrameStats.h"
#include "platform/input/Input.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr float kFontSize = 18.0f;
constexpr float kMargin = 8.0f;
constexpr float kLineHeight = kFontSize * 1.25f;

// Takes doubles only, so counts are printed with %.0f. A format with one placeholder ignores `b`,
// and text beyond 95 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

void FrameTimeOverlay::Install(RenderSystem& render) {
    static const Callback<RenderContext&> handler =
        Callback<RenderContext&>::From([](RenderContext& context) { Draw(context); });
    // Keeps a repeated Install from hooking Draw in twice, where one key press would toggle the
    // flag twice and change nothing.
    render.topOverlays().Unsubscribe(handler);
    render.topOverlays().Subscribe(handler);
}

std::vector<std::string> FrameTimeOverlay::Lines(const FrameStats& stats) {
    const FrameStats::Frame& f = stats.last();
    return {Format("%.1f fps  frame %.2f ms", stats.framesPerSecond(), 1e3 * f.total),
            Format("physics %.2f ms  draw %.2f ms", 1e3 * f.physics, 1e3 * f.draw),
            Format("bodies %.0f  contacts %.0f", f.bodies, f.contacts)};
}

void FrameTimeOverlay::Draw(RenderContext& context) {
    // Read before the visibility test, or a hidden box could not be brought back.
    if (Input::GetKeyDown(KeyCode::F3)) visible_ = !visible_;
    if (!visible_) return;
    // The frame being drawn has not ended yet: the box shows the one before it.
    const std::vector<std::string> lines = Lines(FrameStats::instance());
    TextStyle style;
    style.fontSize = kFontSize;
    style.anchor = TextAnchor::upper_left;
    style.color = Color::White();
    float width = 0.0f;
    for (const std::string& line : lines)
        width = std::max(width, context.MeasureText(line, style).x);
    // The bottom-left corner: the game's own display keeps to the top and the right.
    const float height = kLineHeight * static_cast<float>(lines.size()) + kMargin;
    const float bottom = kMargin;
    const float top = bottom + height;
    const float left = kMargin;
    const float right = left + width + 2.0f * kMargin;
    const Color shade(0.0f, 0.0f, 0.0f, 0.6f);
    const RenderVertex box[] = {{{left, bottom}, shade, {}},
                                {{right, bottom}, shade, {}},
                                {{right, top}, shade, {}},
                                {{left, top}, shade, {}}};
    const int corners[] = {0, 1, 2, 0, 2, 3};
    context.DrawTriangles(nullptr, box, corners);
    float y = top - kMargin * 0.5f;
    for (const std::string& line : lines) {
        context.DrawText(line, style, {left + kMargin, y});
        y -= kLineHeight;
    }
    context.Flush();
}
