#pragma once

// Registers the drawing components (cameras, renderers, particles, text).
void RegisterRenderComponents();
