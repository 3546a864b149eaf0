#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"

// One entry of the hub's icon table: the picture the shops show for a stunt of the catalogue.
struct StuntIcon {
    std::string stuntName;
    std::shared_ptr<Sprite> stuntSprite;

    template <class V>
    void Fields(V& v) {
        v("stuntName", stuntName);
        v("stuntSprite", stuntSprite);
    }
};
