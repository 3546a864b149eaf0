/*
 * Exports a stored world to a JSON file and imports one back. Export takes the world from
 * WorldListFile, wraps it with a version and writes it, without saving the list. Import runs read,
 * parse and Check before it opens the stored list, so a refused file never reaches the save.
 */
#include "editor/WorldTransfer.h"

#include <cmath>
#include <ostream>

#include "editor/WorldListFile.h"
#include "platform/log/Printable.h"
#include "platform/resources/DataFile.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFile.h"

nlohmann::json WorldTransfer::Document(const SaveWorld& world) {
    nlohmann::json document = nlohmann::json::object();
    document["version"] = formatVersion;
    document["world"] = world.ToJson();
    return document;
}

// Goes from the outside in (document, version, item count, records, limits) and stops at the first
// failure, so `error` holds one message.
std::shared_ptr<SaveWorld> WorldTransfer::Check(const nlohmann::json& document,
                                                std::string* error) {
    auto fail = [error](const std::string& field, const std::string& reason) {
        if (error) *error = field + ": " + reason;
        return nullptr;
    };
    if (!document.is_object()) return fail("(document)", "expected an object");
    auto version = document.find("version");
    if (version == document.end()) return fail("version", "missing");
    // The type test must come first, since get() throws on a value that is not a number. A version
    // written as 1.0 is refused too, because it parses as a floating-point number.
    if (!version->is_number_integer() || version->get<long long>() != formatVersion)
        return fail("version", "expected 1, found " + Printable(version->dump()));
    auto stored = document.find("world");
    if (stored == document.end()) return fail("world", "missing");
    // Counting before FromJson avoids building items for an oversized list. A "world" that is not
    // an object passes by here and is refused by FromJson below.
    if (stored->is_object()) {
        auto items = stored->find("saveItems");
        if (items != stored->end() && items->is_array() && items->size() > maxItems)
            return fail("world.saveItems", "too many items (" + std::to_string(items->size()) +
                                               ", at most " + std::to_string(maxItems) + ")");
    }
    std::vector<RecordProblem> problems;
    std::shared_ptr<SaveWorld> world = SaveWorld::FromJson(*stored, &problems);
    // A world file is a copy the player means to keep whole: nothing in it may be dropped.
    if (!problems.empty()) {
        const RecordProblem& first = problems.front();
        return fail(first.field.empty() ? "world" : "world." + first.field,
                    Printable(first.reason));
    }
    // Counts bytes, not characters: in UTF-8 a name of 101 two-byte letters takes 202 bytes and is
    // refused.
    if (world->worldName.size() > maxNameBytes)
        return fail("world.worldName", "longer than " + std::to_string(maxNameBytes) + " bytes");
    for (std::size_t i = 0; i < world->saveItems.size(); ++i) {
        const glm::vec3& position = world->saveItems[i]->itemPosition;
        // The limit itself is allowed on both sides: 100000 and -100000 pass.
        for (int axis = 0; axis < 3; ++axis)
            if (std::abs(position[axis]) > maxCoordinate)
                return fail("world.saveItems[" + std::to_string(i) + "].itemPosition[" +
                                std::to_string(axis) + "]",
                            "out of range (at most " + std::to_string(int(maxCoordinate)) +
                                " from the origin)");
    }
    return world;
}

int WorldTransfer::Export(const std::string& name, const std::filesystem::path& file,
                          std::ostream& err) {
    WorldListFile list;
    for (const auto& world : list.Load()) {
        if (world->worldName != name) continue;
        std::string text, error;
        // The text is built in full before the write starts, so a world that cannot be serialized
        // leaves `file` untouched.
        if (!JsonFile::Serialize(Document(*world), &text, &error) ||
            !AtomicFile::Write(file, text, &error)) {
            err << "stickfall: " << Printable(file.string()) << ": " << error << "\n";
            return 1;
        }
        return 0;
    }
    err << "stickfall: --export-world: no world named " << Quoted(name) << " in "
        << list.file().fileName() << "\n";
    return 1;
}

int WorldTransfer::Import(const std::filesystem::path& file, std::ostream& err) {
    const std::string shown = Printable(file.string());
    std::string text, error;
    nlohmann::json document;
    if (!DataFile::Read(file, shown, text, &error) || !JsonFile::Parse(text, &document, &error)) {
        // Adds the path only when the message does not already start with it, so it is not printed
        // twice.
        err << "stickfall: " << (error.rfind(shown, 0) == 0 ? "" : shown + ": ") << error << "\n";
        return 2;
    }
    std::shared_ptr<SaveWorld> world = Check(document, &error);
    if (!world) {
        err << "stickfall: " << shown << ": " << error << "\n";
        return 2;
    }
    // Save replaces the whole list, so the stored worlds are loaded first and the new one goes at
    // the end. Names are not compared: importing "Test" twice stores two worlds, and Export finds
    // the first.
    WorldListFile list;
    std::vector<std::shared_ptr<SaveWorld>> worlds = list.Load();
    worlds.push_back(world);
    if (!list.Save(worlds)) {
        err << "stickfall: --import-world: " << list.file().fileName()
            << " could not be saved (see the log)\n";
        return 1;
    }
    return 0;
}
