#pragma once

class RenderContext;

// Draws the canvases over the world: RenderSystem calls it after its cameras, in screen
// space. Each graphic is drawn with the clip of the masks above it.
class UIOverlay {
public:
    // Makes the engine's drawing system (if there is one) draw the canvases; calling it
    // again changes nothing.
    static void Attach();
    // Attaches when the drawing system is not the one attached to last (cheap, every frame).
    static void AttachIfNew();
    static void Draw(RenderContext& context);
};
