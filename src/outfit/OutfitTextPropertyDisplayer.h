#pragma once

#include <string>

#include "outfit/OutfitPropertyDisplayer.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

// The selected item's own value of one property, as a number with two decimals.
class OutfitTextPropertyDisplayer : public OutfitPropertyDisplayer {
public:
    std::string propertyName;
    Ref<UIText> propertyValueText;
    Ref<UIImage> propertyIcon;

    template <class V>
    void Fields(V& v) {
        v("propertyName", propertyName);
        v("propertyValueText", propertyValueText);
        v("propertyIcon", propertyIcon);
    }

    std::string PropertyName() const override { return propertyName; }
    void SetPropertyValue(float value) override;
    static std::string FormatValue(float value);
};
