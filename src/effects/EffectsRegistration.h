#pragma once

// Registers the pooled effect objects, the effects manager and the floating icons,
// after the game flow's types (RegisterGameComponents).
void RegisterEffectsComponents();
