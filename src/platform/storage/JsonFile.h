#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

// The load and save steps that PlayerPrefs and SaveFile share: a JSON document written
// through AtomicFile, and a broken file set aside (never written over) with a logged error.
class JsonFile {
public:
    enum class ReadStatus { ok, missing, broken };

    // Deepest nesting of arrays and objects that is read or written. Our own files nest a
    // handful of levels; the limit keeps a hostile file from exhausting the stack in the
    // recursive parts of the JSON library (copy, compare, dump).
    static constexpr int maxDepth = 128;

    // Reads and parses `path`. `missing` means there is no file (a first start); `broken`
    // fills `error` with the reason (unreadable, not a regular file, not JSON, a NUL byte
    // anywhere, nested deeper than maxDepth, ...).
    static ReadStatus Read(const std::filesystem::path& path, nlohmann::json* document,
                           std::string* error);

    // Moves a file that failed to load aside and logs an error naming it, `owner` (the class
    // that loads it) and `reason`. Returns false when the file could not be moved: the caller
    // must then refuse to save over it.
    static bool SetAside(const std::filesystem::path& path, std::string_view owner,
                         std::string_view reason);

    // Parses `text` as one JSON document with the checks of Read; on failure returns false and
    // fills `error`.
    static bool Parse(std::string_view text, nlohmann::json* document, std::string* error);

    // The text of `document`, or false when JSON cannot hold it: a string that is not UTF-8,
    // a NaN or infinity (the writer would silently turn those into null), or nesting deeper
    // than maxDepth (which Read would refuse).
    static bool Serialize(const nlohmann::json& document, std::string* text, std::string* error);

    // Whether `text` is well-formed UTF-8, as the JSON writer demands of every string.
    static bool ValidUtf8(std::string_view text);
};
