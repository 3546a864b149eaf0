/*
 * Converts one world to a JSON object and back, leaving each item's own fields to SaveItem. Damage
 * is handled at two levels on reading: a wrong shape for the world, its name or its list gives
 * null, while one bad item is set aside as raw JSON and reading goes on. Writing joins both lists
 * again under one key.
 */
#include "editor/SaveWorld.h"

nlohmann::json SaveWorld::ToJson() const {
    nlohmann::json items = nlohmann::json::array();
    // Null entries are skipped, so the stored list can be shorter than `saveItems`.
    for (const auto& item : saveItems)
        if (item) items.push_back(item->ToJson());
    for (const nlohmann::json& kept : keptItems) items.push_back(kept);
    nlohmann::json j = nlohmann::json::object();
    j["worldName"] = worldName;
    j["saveItems"] = std::move(items);
    return j;
}

// Success is told by the returned pointer, not by `problems`: a world with unreadable items is
// still returned, with one problem for each.
std::shared_ptr<SaveWorld> SaveWorld::FromJson(const nlohmann::json& j,
                                               std::vector<RecordProblem>* problems) {
    auto fail = [problems](std::string field, std::string reason) {
        if (problems) problems->push_back({std::move(field), std::move(reason)});
        return nullptr;
    };
    if (!j.is_object()) return fail("", std::string("expected an object, found ") + j.type_name());
    auto world = std::make_shared<SaveWorld>();
    for (const auto& [key, value] : j.items()) {
        if (key == "worldName") {
            if (!value.is_string())
                return fail("worldName",
                            std::string("expected a text, found ") + value.type_name());
            world->worldName = value.get<std::string>();
        } else if (key == "saveItems") {
            if (!value.is_array())
                return fail("saveItems",
                            std::string("expected a list, found ") + value.type_name());
            for (std::size_t i = 0; i < value.size(); ++i) {
                RecordProblem problem;
                if (auto item = SaveItem::FromJson(value[i], &problem)) {
                    world->saveItems.push_back(std::move(item));
                    continue;
                }
                // The list [good, bad, good] gives two entries in `saveItems`, one here, and a
                // problem whose field starts with "saveItems[1]": the index counts stored records,
                // not readable ones.
                world->keptItems.push_back(value[i]);
                if (problems) {
                    std::string field = "saveItems[" + std::to_string(i) + "]";
                    if (!problem.field.empty()) field += "." + problem.field;
                    problems->push_back({std::move(field), std::move(problem.reason)});
                }
            }
        }
    }
    return world;
}
