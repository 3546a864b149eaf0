#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/SaveWorld.h"
#include "platform/storage/SaveFile.h"

// The editor's worlds in the data folder: the whole list under "worldList" of `worlds.json`
// (a SaveFile: written atomically, set aside when it cannot be read at all).
//
// Records are read one by one. A world or item that cannot be understood is logged with the
// file and field, left out of the editor and written back untouched on every save, so one
// bad record never costs the others, nor itself.
class WorldListFile {
public:
    static constexpr const char* defaultFileName = "worlds.json";
    static constexpr const char* listKey = "worldList";
    // Where a "worldList" value that is not a list at all is kept before a new list is saved.
    static constexpr const char* unreadableListKey = "unreadableWorldList";

    explicit WorldListFile(std::string fileName = defaultFileName);

    bool HasList() { return file_.KeyExists(listKey); }
    // The readable worlds, in list order.
    std::vector<std::shared_ptr<SaveWorld>> Load();
    // Writes `worlds` (then the records kept unread) at once. False when the write failed.
    bool Save(const std::vector<std::shared_ptr<SaveWorld>>& worlds);

    SaveFile& file() { return file_; }
    std::size_t keptWorldsCount() const { return keptWorlds_.size(); }

private:
    SaveFile file_;
    std::vector<nlohmann::json> keptWorlds_;
};
