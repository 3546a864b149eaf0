#pragma once

// Registers the pooled effect objects, the effects manager and the floating icons.
void RegisterEffectsComponents();
