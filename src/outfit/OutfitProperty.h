#pragma once

#include <string>

// A named value of an outfit item.
template <class T>
class OutfitProperty {
public:
    virtual ~OutfitProperty() = default;
    virtual T GetValue() const = 0;
    virtual std::string GetPropertyName() const = 0;
};
