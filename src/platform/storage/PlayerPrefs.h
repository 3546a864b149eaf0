#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Small settings and progress values by key, kept in `prefs.json` in DataFolder::Path().
//
// Each key holds one typed value: int, float or string. Reading a key as another type returns
// the default (a key set with SetInt is not a float), and setting it with another type
// replaces it. The file is loaded on first use; changes stay in memory until Save. A file that
// cannot be loaded is moved aside with a logged error and play goes on from defaults; it is
// never written over. Main thread only.
//
// File format:
//   { "version": 1, "ints": { "coins": 120 }, "floats": { "volume": 0.8 },
//     "strings": { "name": "Ann" } }
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // NaN and infinity cannot be saved; such a value is refused with an error line.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Strings must be UTF-8; any other bytes are refused with an error line.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to the file, crash-safely. On failure logs an error naming the file,
    // keeps the values in memory (a later Save may succeed) and returns false. Inside
    // SaveTogether it only asks for the one save at the end and returns true.
    static bool Save();

    // Runs `change` with every Save in it held back, then saves once: what belongs together
    // (a win's coins and level keys) reaches the file in one write, so a kill leaves all of
    // it or none. Nested calls join the outermost one. Returns whether that save succeeded
    // (true when nothing in `change` asked for one).
    static bool SaveTogether(const std::function<void()>& change);

    // Forgets the values in memory, saved or not; the next call loads the file of the current
    // data folder. Used after DataFolder::SetOverride.
    static void Reload();

    // The file the values are loaded from and saved to.
    static std::filesystem::path FilePath();
};
