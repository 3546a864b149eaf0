/*
 * Loads and saves the list of worlds while carrying along the records it could not read. Load
 * sorts each record into the returned worlds or `keptWorlds_`, and Save writes the caller's worlds
 * followed by those kept records. Call Load before Save on the same object: without it
 * `keptWorlds_` is empty and unreadable worlds in the file would be overwritten.
 */
#include "editor/WorldListFile.h"

#include "platform/log/Log.h"
#include "platform/log/Printable.h"

WorldListFile::WorldListFile(std::string fileName) : file_(std::move(fileName)) {}

std::vector<std::shared_ptr<SaveWorld>> WorldListFile::Load() {
    // Without this a second Load would add the same kept records again, and the next Save would
    // store them twice.
    keptWorlds_.clear();
    std::vector<std::shared_ptr<SaveWorld>> worlds;
    nlohmann::json list = file_.Load<nlohmann::json>(listKey, nlohmann::json::array());
    const std::string where = file_.fileName() + ": " + listKey;
    if (!list.is_array()) {
        Log::Error(where + ": expected a list of worlds, found " + list.type_name() +
                   "; kept under \"" + unreadableListKey + "\" and started with no worlds");
        // An earlier copy under this key is not replaced. The move must come after the log line,
        // which still reads the type of `list`.
        if (!file_.KeyExists(unreadableListKey)) file_.Save(unreadableListKey, std::move(list));
        return worlds;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::vector<RecordProblem> problems;
        std::shared_ptr<SaveWorld> world = SaveWorld::FromJson(list[i], &problems);
        const std::string record = where + "[" + std::to_string(i) + "]";
        for (const RecordProblem& problem : problems)
            Log::Error(record + (problem.field.empty() ? "" : "." + problem.field) + ": " +
                       Printable(problem.reason) +
                       (world ? "; the item is kept in the file, not shown"
                              : "; the world is kept in the file, not shown"));
        if (world)
            worlds.push_back(std::move(world));
        else
            keptWorlds_.push_back(list[i]);
    }
    return worlds;
}

bool WorldListFile::Save(const std::vector<std::shared_ptr<SaveWorld>>& worlds) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& world : worlds)
        if (world) list.push_back(world->ToJson());
    for (const nlohmann::json& kept : keptWorlds_) list.push_back(kept);
    return file_.Save(listKey, std::move(list));
}
