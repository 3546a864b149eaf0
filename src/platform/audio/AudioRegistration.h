#pragma once

// Registers the audio components with their designer fields.
void RegisterAudioComponents();
