#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The one way the game reads a data file from disk. Only regular files of at most kMaxBytes
// are read: a path that names a device, a pipe or a folder, or a file far larger than any data
// the game ships, is refused before a byte is read instead of being read until memory runs out.
class DataFile {
public:
    // Far above the largest scene, prefab or replay (a few hundred kilobytes).
    static constexpr std::uintmax_t kMaxBytes = 16u * 1024u * 1024u;

    // Checks type and size only, for files that a library opens by name (images, fonts).
    // False with `error` naming `shown` (the name the messages use for the file); a missing
    // file is reported as `missing` ("no such clip").
    static bool Check(const std::filesystem::path& path, const std::string& shown,
                      std::string* error, const std::string& missing = "no such file");
    // Reads the whole file into `text` after the same checks.
    static bool Read(const std::filesystem::path& path, const std::string& shown, std::string& text,
                     std::string* error, const std::string& missing = "no such file");
};
