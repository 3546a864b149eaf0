#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "editor/SaveWorld.h"

// Moves one editor world between machines as a readable JSON file:
//
//     { "version": 1, "world": { "worldName": "Test", "saveItems": [ ... ] } }
//
// An import is checked whole before anything is stored: a file with an unknown item kind, a
// number out of range or too many items is refused with one line naming the file and field,
// and `worlds.json` stays as it was.
class WorldTransfer {
public:
    static constexpr int formatVersion = 1;
    static constexpr std::size_t maxItems = 1000;
    // Far beyond any world a finger builds; keeps physics and the camera in sane numbers.
    static constexpr float maxCoordinate = 100000.0f;
    static constexpr std::size_t maxNameBytes = 200;

    // Writes the first stored world called `name` to `file`. Exit code: 0, 1 when there is no
    // such world or the file cannot be written (a line on `err` says which).
    static int Export(const std::string& name, const std::filesystem::path& file,
                      std::ostream& err);
    // Appends the world in `file` to the stored list. Exit code: 0, 2 for a file that is
    // refused, 1 when the list cannot be saved.
    static int Import(const std::filesystem::path& file, std::ostream& err);

    // The world of an exported document, or null with `error` as "field: reason".
    static std::shared_ptr<SaveWorld> Check(const nlohmann::json& document, std::string* error);
    static nlohmann::json Document(const SaveWorld& world);
};
