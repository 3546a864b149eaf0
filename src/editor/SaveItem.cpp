/*
 * Turns an item's record into JSON and back. Kinds are written by name and coordinates as short
 * decimals. FromJson stops at the first bad field, returns null and, if the caller passed a
 * problem, fills in the field and the reason; unknown keys are skipped.
 */
#include "editor/SaveItem.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

double ShortestDecimal(float value) {
    char buffer[64];
    // Gives the shortest text that reads back as the same float. Parsed again as a double, 0.1f
    // becomes 0.1, where plain widening would be written as 0.10000000149011612.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return value;
    double result = value;
    std::from_chars(buffer, end, result);
    return result;
}

nlohmann::json SaveItem::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["itemPosition"] = {ShortestDecimal(itemPosition.x), ShortestDecimal(itemPosition.y),
                         ShortestDecimal(itemPosition.z)};
    j["itemType"] = ItemDataTypeName(itemType);
    return j;
}

namespace {

bool ReadCoordinate(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double value = j.get<double>();
    // Checked before narrowing: 1e39 is finite as a double but beyond a float's limit of about
    // 3.4e38.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

std::shared_ptr<SaveItem> SaveItem::FromJson(const nlohmann::json& j, RecordProblem* problem) {
    // The null it returns becomes an empty shared_ptr at each return below.
    auto fail = [problem](std::string field, std::string reason) {
        if (problem) *problem = {std::move(field), std::move(reason)};
        return nullptr;
    };
    if (!j.is_object()) return fail("", std::string("expected an object, found ") + j.type_name());
    auto item = std::make_shared<SaveItem>();
    // Records that the key was seen, which the item's kind alone cannot show.
    bool typed = false;
    for (const auto& [key, value] : j.items()) {
        if (key == "itemPosition") {
            if (!value.is_array() || value.size() != 3)
                return fail("itemPosition", "expected three numbers [x, y, z]");
            for (int axis = 0; axis < 3; ++axis)
                if (!ReadCoordinate(value[axis], item->itemPosition[axis]))
                    return fail(
                        "itemPosition[" + std::to_string(axis) + "]",
                        "expected a finite number a float can hold, found " + value[axis].dump());
        } else if (key == "itemType") {
            if (!value.is_string())
                return fail("itemType", std::string("expected a name, found ") + value.type_name());
            std::optional<ItemDataType> type = ItemDataTypeFromName(value.get<std::string>());
            if (!type)
                return fail("itemType", "unknown item type " + value.dump() +
                                            " (known: Box, CircularSaw, ExplosionGasolin)");
            item->itemType = *type;
            typed = true;
        }
    }
    // An item of no kind has nothing to show or play.
    if (!typed) return fail("itemType", "missing");
    // A record without itemPosition is accepted and keeps the position a new SaveItem starts with.
    return item;
}
