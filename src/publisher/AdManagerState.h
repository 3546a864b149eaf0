#pragma once

// Whether the ad manager may show advertisements. Rewarded requests go through only while it
// is `active` or `restrictedByGDPR` (shown without personalised targeting).
enum class AdManagerState { notInitialized = 0, active = 1, disabled = 2, restrictedByGDPR = 3 };
