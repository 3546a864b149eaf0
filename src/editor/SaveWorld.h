#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/SaveItem.h"

// One saved world: its name as typed (may be empty) and its items in placing order.
struct SaveWorld {
    std::string worldName;
    std::vector<std::shared_ptr<SaveItem>> saveItems;
    // Stored items this game could not read (an item kind of a newer version, a hand-edit
    // gone wrong): written back as they were, after the readable ones, so no save loses them.
    std::vector<nlohmann::json> keptItems;

    // {"worldName": "...", "saveItems": [ ... ]}
    nlohmann::json ToJson() const;
    // Properties in any order, unknown ones skipped, a missing one left empty. Items that
    // cannot be read go to `keptItems`, each with a problem in `problems`. Null (with one
    // problem) for a record that is not an object or whose name or item list has the wrong
    // shape.
    static std::shared_ptr<SaveWorld> FromJson(const nlohmann::json& j,
                                               std::vector<RecordProblem>* problems);
};
