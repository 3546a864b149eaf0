#pragma once

// Registers the drawing components (cameras, renderers, particles, text), after the
// animation components (sprites and particles are animated).
void RegisterRenderComponents();
