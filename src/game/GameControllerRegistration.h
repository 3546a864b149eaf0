#pragma once

// Registers the level controllers ParkourGC, KillerGC and MainMenuGC with their designer
// fields and the commands that the heads-up display's buttons call by name: RestartLevel,
// RestartLevelHard, NextLevel, SkipLevel, GotoMainMenu.
// Part of RegisterGameComponents.
void RegisterGameControllers();
