#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Shows one property value of the outfit screen, matched by the property's name.
class OutfitPropertyDisplayer : public Component {
public:
    virtual std::string PropertyName() const = 0;
    virtual void ShowProperty(bool show) { gameObject()->SetActive(show); }
    virtual void SetPropertyValue(float value) = 0;
};
