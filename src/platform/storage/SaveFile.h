#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// A named JSON save file in DataFolder::Path() (the editor's worlds, for instance): typed
// values by key, for any type nlohmann::json converts (numbers, strings, vectors, maps, and
// structs with to_json/from_json).
//
// Every Save and DeleteKey writes the whole file at once, crash-safely, so nothing that was
// saved can be lost to a crash afterwards. A value that must change together with another
// belongs in one struct under one key: two Save calls are two writes. A write that fails keeps
// the value in memory and logs an error; Flush retries.
//
// The file is loaded on first use. A file that cannot be loaded is moved aside with a logged
// error and the values start empty; it is never written over. SaveFile objects naming the same
// file share one set of values, so one cannot erase what another saved. Main thread only.
//
// File format: { "version": 1, "values": { "<key>": <any JSON value>, ... } }
class SaveFile {
public:
    // `fileName` is a plain file name such as "worlds.json"; a name with a folder in it is
    // refused (logged on first use): values then live in memory only and every save fails.
    explicit SaveFile(std::string fileName);

    const std::string& fileName() const { return fileName_; }
    std::filesystem::path FilePath();

    bool KeyExists(std::string_view key);

    // Stores `value` and writes the file. Returns whether it is on disk now; a value that JSON
    // cannot hold (a NaN, a string that is not UTF-8) is refused with an error line.
    template <class T>
    bool Save(std::string_view key, const T& value);
    // A document handed over whole is not copied: a copy recurses once per level of nesting.
    bool Save(std::string_view key, nlohmann::json&& value) { return Put(key, std::move(value)); }

    // The value under `key`, or `fallback` when there is none. A stored value of another shape
    // (a string where an int is asked for, an int that does not fit the type) gives `fallback`
    // and a warning naming the file and key.
    template <class T>
    T Load(std::string_view key, T fallback);

    // Removes `key` and writes the file; false only when the write failed.
    bool DeleteKey(std::string_view key);

    // Writes values whose earlier write failed. True when nothing is left unwritten.
    bool Flush();

    // Forgets the values in memory, for every SaveFile of this file; the next call loads the
    // file of the current data folder.
    void Reload();

private:
    struct Document;

    Document& Doc();
    static std::shared_ptr<Document> DocumentFor(const std::filesystem::path& file);
    bool Put(std::string_view key, nlohmann::json value);
    bool WriteOut(Document& doc, const std::string& text);
    const nlohmann::json* Find(std::string_view key);
    void WarnWrongShape(std::string_view key, std::string_view reason);
    void RefuseValue(std::string_view key, std::string_view reason);

    template <class T>
    static bool FitsNumber(const nlohmann::json& value);

    std::string fileName_;
    std::shared_ptr<Document> document_;
    bool reloadPending_ = false;
};

template <class T>
bool SaveFile::FitsNumber(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        // nlohmann would truncate 2.5 to 2 or wrap 300 into a uint8_t without a word.
        if (!value.is_number_integer()) return false;
        if (value.is_number_unsigned())
            return value.get<unsigned long long>() <=
                   static_cast<unsigned long long>(std::numeric_limits<T>::max());
        long long n = value.get<long long>();
        if constexpr (std::is_unsigned_v<T>)
            return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<T>::max();
        else
            return n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
    } else if constexpr (std::is_same_v<T, float>) {
        // Beyond this a double rounds to infinity as a float.
        return value.is_number() && std::abs(value.get<double>()) < 0x1.ffffffp127;
    } else if constexpr (std::is_floating_point_v<T>) {
        return value.is_number();
    } else {
        return true;
    }
}

template <class T>
bool SaveFile::Save(std::string_view key, const T& value) {
    nlohmann::json converted;
    try {
        converted = value;
    } catch (const std::exception& e) {
        RefuseValue(key, e.what());
        return false;
    }
    return Put(key, std::move(converted));
}

template <class T>
T SaveFile::Load(std::string_view key, T fallback) {
    const nlohmann::json* stored = Find(key);
    if (!stored) return fallback;
    if (!FitsNumber<T>(*stored)) {
        WarnWrongShape(
            key, "stored " + std::string(stored->type_name()) + " does not fit the type asked for");
        return fallback;
    }
    try {
        return stored->get<T>();
    } catch (const std::exception& e) {
        WarnWrongShape(key, e.what());
        return fallback;
    }
}
