#pragma once

// The stunt shop's component types, after those of the heads-up display it builds on.
void RegisterShopComponents();
