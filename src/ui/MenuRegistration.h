#pragma once

// Registers the menu screen, its two level grids and their buttons, with the methods the
// menu's buttons bind, after the heads-up display's (RegisterHudComponents). With the outfit
// shop's (RegisterOutfitComponents), the top of the game's registration chain.
void RegisterMenuComponents();
