#pragma once

// The level editor's component types, after those of every folder it builds on.
void RegisterEditorComponents();
