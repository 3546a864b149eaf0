#pragma once

// Adds the engine's subsystems (physics, animation, drawing, audio) to the frame driver, in
// the order their hooks must run. `headless`: no window and a silent sound device.
void InstallEngineSystems(bool headless);
