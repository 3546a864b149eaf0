#pragma once

// Registers the menu screen, its two level grids and their buttons, with the methods the
// menu's buttons bind.
void RegisterMenuComponents();
