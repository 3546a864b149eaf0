#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "editor/ItemDataType.h"

// Why one stored record could not be read: the field (a path inside the record, such as
// "saveItems[2].itemType") and the reason.
struct RecordProblem {
    std::string field;
    std::string reason;
};

// One placed item of a saved world: where it stands and what kind it is. Shared between the
// world's list and the holder that shows it, so a drag changes the record that is saved.
struct SaveItem {
    glm::vec3 itemPosition{0.0f};
    ItemDataType itemType = ItemDataType::Box;

    // {"itemPosition": [x, y, z], "itemType": "Box"}
    nlohmann::json ToJson() const;
    // Properties in any order, unknown ones skipped. Null, with the field and reason, for a
    // record that is not an object, has no known item type or a position that is not three
    // finite numbers.
    static std::shared_ptr<SaveItem> FromJson(const nlohmann::json& j, RecordProblem* problem);
};

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1).
double ShortestDecimal(float value);
