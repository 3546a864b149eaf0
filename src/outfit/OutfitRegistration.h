#pragma once

// Registers the outfit shop, its buttons and displays, the outfit pieces and the player's
// equipment holder, with the methods the shop's buttons bind, after the heads-up display's
// (RegisterHudComponents).
void RegisterOutfitComponents();
