/*
 * Recognises water by comparing an object's tag and name with kName.
 */
#include "level/WaterTag.h"

#include "platform/core/GameObject.h"

bool WaterTag::IsWater(const GameObject& object) {
    return object.CompareTag(kName) || object.name() == kName;
}
