#pragma once

// Registers the canvas hub, the heads-up display, the result screen, the dialog window and
// the health bar, with the methods their buttons bind, after the
// level objects' and the publisher's types.
void RegisterHudComponents();
