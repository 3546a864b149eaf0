#pragma once

#include <string>
#include <utility>

#include "outfit/OutfitProperty.h"

// A float property as the item data stores it: "bulletProtection", "protection", "weight" or
// "agility" with its value.
class OutfitSerializableFloatProperty : public OutfitProperty<float> {
public:
    OutfitSerializableFloatProperty() = default;
    OutfitSerializableFloatProperty(std::string propertyName, float propertyValue)
        : name(std::move(propertyName)), value(propertyValue) {}

    std::string name;
    float value = 0.0f;

    float GetValue() const override { return value; }
    std::string GetPropertyName() const override { return name; }

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};
