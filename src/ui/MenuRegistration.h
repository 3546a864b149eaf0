#pragma once

// Registers the menu screen, its two level grids and their buttons, with the methods the
// menu's buttons bind, after the heads-up display's (RegisterHudComponents). The top of the
// game's registration chain: RegisterAllComponentTypes calls only this.
void RegisterMenuComponents();
