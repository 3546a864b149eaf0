#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

// The game's sprites by name: Get("saw") reads assets/sprites/saw.json, rasterises it and
// keeps it for the rest of the run.
class Sprites {
public:
    // Null, after one error line naming the file, when the file is missing or broken; the
    // failure is remembered so a bad name costs one line, not one per frame.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    // Forgets every sprite (tests that change the assets folder).
    static void Clear();
};
