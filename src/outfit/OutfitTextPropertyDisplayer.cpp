/*
 * Formats a property value with two decimals, so 0.5 becomes "0.50", and writes it to the text if
 * set.
 */
#include "outfit/OutfitTextPropertyDisplayer.h"

#include <cstdio>

std::string OutfitTextPropertyDisplayer::FormatValue(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void OutfitTextPropertyDisplayer::SetPropertyValue(float value) {
    if (propertyValueText) propertyValueText->setText(FormatValue(value));
}
