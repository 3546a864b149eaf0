#pragma once

class GameObject;

// Water is known by its tag or, in older pieces, by its object's name.
class WaterTag {
public:
    static constexpr const char* kName = "Water";
    static bool IsWater(const GameObject& object);
};
