/*
 * Stores JSON values by key in a Document that SaveFile objects of the same path share. Doc
 * attaches that Document and loads it if its `loaded` flag is off, so the other methods reach the
 * values through it. Put and DeleteKey change the values in memory, and WriteOut sends the whole
 * file's text to disk. The `unwritten` flag is set before a write and cleared only when it
 * succeeds, which is what lets Flush retry.
 */
#include "platform/storage/SaveFile.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonFile.h"

#include <map>
#include <optional>

namespace {

constexpr int fileVersion = 1;

// Passes CheckShape, so a file saved from an empty start loads again. The braces build an object,
// not an array, because each element is a pair that begins with a string.
nlohmann::json EmptyRoot() {
    return {{"version", fileVersion}, {"values", nlohmann::json::object()}};
}

bool PlainFileName(const std::string& name) {
    // The length 2 is given because a string_view made from the bare literal would end before the
    // NUL. "worlds.json" passes; "a/b.json" and ".." do not.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// Returns what is wrong, or an empty string when the document can be used as a root.
std::string CheckShape(const nlohmann::json& root) {
    if (!root.is_object()) return "expected an object at the top";
    for (const auto& [name, entry] : root.items())
        if (name != "version" && name != "values") return "unknown entry \"" + name + "\"";
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() ||
        version->get<long long>() != fileVersion)
        return "\"version\" is missing or not " + std::to_string(fileVersion);
    auto values = root.find("values");
    if (values == root.end() || !values->is_object()) return "\"values\" is not an object";
    return "";
}

}  // namespace

// The contents of one file in memory. It lives as long as some SaveFile holds it; values still
// unwritten go with the last holder.
struct SaveFile::Document {
    std::filesystem::path file;
    bool loaded = false;
    // Why nothing may be written: a broken file that could not be moved aside, or a bad name.
    std::string blockedReason;
    // A write failed; memory holds values the file does not.
    bool unwritten = false;
    // The whole file as it is written, so that a save serializes it without copying.
    nlohmann::json root = EmptyRoot();

    // operator[] would add a null entry if "values" were absent, so root must come from EmptyRoot
    // or have passed CheckShape.
    nlohmann::json& values() { return root["values"]; }
};

SaveFile::SaveFile(std::string fileName) : fileName_(std::move(fileName)) {}

// One Document per file while any SaveFile uses it.
std::shared_ptr<SaveFile::Document> SaveFile::DocumentFor(const std::filesystem::path& file) {
    // Weak pointers, so that this map does not itself keep a Document alive.
    static std::map<std::filesystem::path, std::weak_ptr<Document>> documents;
    for (auto it = documents.begin(); it != documents.end();)
        it = it->second.expired() ? documents.erase(it) : std::next(it);
    // For a new path, operator[] inserts an empty weak_ptr whose lock gives null, and the code
    // below fills it.
    if (auto existing = documents[file].lock()) return existing;
    auto created = std::make_shared<Document>();
    created->file = file;
    documents[file] = created;
    return created;
}

SaveFile::Document& SaveFile::Doc() {
    if (!document_) {
        if (!PlainFileName(fileName_)) {
            // A bad name gets a Document of its own, outside the shared map. Marked loaded, it is
            // never read from disk, and its blockedReason makes WriteOut refuse.
            document_ = std::make_shared<Document>();
            document_->file = fileName_;
            document_->loaded = true;
            document_->blockedReason = "\"" + fileName_ + "\" is not a plain file name";
            Log::Error("SaveFile: " + document_->blockedReason + "; nothing will be saved");
            return *document_;
        }
        document_ = DocumentFor(DataFolder::Path() / fileName_);
        // The Document found here may have been loaded earlier through another SaveFile, so a
        // Reload asked for on this object still has to force a fresh read.
        if (reloadPending_) document_->loaded = false;
        reloadPending_ = false;
    }
    Document& doc = *document_;
    if (doc.loaded) return doc;
    doc.loaded = true;
    doc.unwritten = false;
    doc.blockedReason.clear();
    doc.root = EmptyRoot();

    nlohmann::json root;
    std::string error;
    switch (JsonFile::Read(doc.file, &root, &error)) {
        case JsonFile::ReadStatus::missing:
            return doc;
        case JsonFile::ReadStatus::ok:
            error = CheckShape(root);
            break;
        case JsonFile::ReadStatus::broken:
            break;
    }
    if (!error.empty()) {
        // Once the file is moved aside the reason stays empty, and the next save may create a new
        // file in its place.
        if (!JsonFile::SetAside(doc.file, "SaveFile", error))
            doc.blockedReason = "the broken file there could not be moved aside";
        return doc;
    }
    // Replaced only after the checks, so each failure above leaves the empty root in place.
    doc.root = std::move(root);
    return doc;
}

std::filesystem::path SaveFile::FilePath() {
    return Doc().file;
}

bool SaveFile::KeyExists(std::string_view key) {
    return Find(key) != nullptr;
}

// The pointer leads into the shared Document, so it must be used before the next change or reload
// of the values.
const nlohmann::json* SaveFile::Find(std::string_view key) {
    nlohmann::json& values = Doc().values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

// Puts the value into the shared root, then serializes all of it to learn whether JSON can hold
// the value. If not, the earlier value is put back, or the new key removed, so that one bad value
// cannot make later saves fail.
bool SaveFile::Put(std::string_view key, nlohmann::json value) {
    if (!JsonFile::ValidUtf8(key)) {
        RefuseValue(key, "the key is not UTF-8");
        return false;
    }
    Document& doc = Doc();
    nlohmann::json& values = doc.values();
    std::optional<nlohmann::json> previous;
    // Moved and not copied, since a copy recurses once per level of nesting; the slot is
    // overwritten on the next line.
    if (auto it = values.find(key); it != values.end()) previous = std::move(*it);
    values[std::string(key)] = std::move(value);

    std::string text;
    std::string error;
    if (!JsonFile::Serialize(doc.root, &text, &error)) {
        if (previous)
            values[std::string(key)] = std::move(*previous);
        else
            values.erase(std::string(key));
        RefuseValue(key, error);
        return false;
    }
    doc.unwritten = true;
    return WriteOut(doc, text);
}

bool SaveFile::DeleteKey(std::string_view key) {
    Document& doc = Doc();
    nlohmann::json& values = doc.values();
    if (auto it = values.find(key); it != values.end()) {
        values.erase(it);
        doc.unwritten = true;
    }
    // Deleting an absent key writes nothing and returns true, unless an earlier write failed; that
    // one is then retried.
    return Flush();
}

bool SaveFile::Flush() {
    Document& doc = Doc();
    if (!doc.unwritten) return true;
    std::string text;
    std::string error;
    if (!JsonFile::Serialize(doc.root, &text, &error)) {
        Log::Error("SaveFile: cannot save " + doc.file.string() + ": " + error);
        DataFolder::ReportSaveFailed();
        return false;
    }
    return WriteOut(doc, text);
}

// Each refusal or failure returns with `unwritten` untouched, so the values stay due for a later
// Flush.
bool SaveFile::WriteOut(Document& doc, const std::string& text) {
    if (!DataFolder::SavingAllowed()) {
        Log::Warning("SaveFile: not saving " + doc.file.string() +
                     ": another game is using the data folder");
        DataFolder::ReportSaveFailed();
        return false;
    }
    if (!doc.blockedReason.empty()) {
        Log::Error("SaveFile: not saving " + doc.file.string() + ": " + doc.blockedReason);
        DataFolder::ReportSaveFailed();
        return false;
    }
    std::string error;
    if (!AtomicFile::Write(doc.file, text, &error)) {
        Log::Error("SaveFile: cannot save " + doc.file.string() + ": " + error);
        DataFolder::ReportSaveFailed();
        return false;
    }
    doc.unwritten = false;
    return true;
}

void SaveFile::Reload() {
    // Clearing the flag makes the other holders read the file again, while dropping the pointer
    // makes this object build its path anew from the current data folder.
    if (document_) document_->loaded = false;
    document_.reset();
    reloadPending_ = true;
}

void SaveFile::WarnWrongShape(std::string_view key, std::string_view reason) {
    Log::Warning("SaveFile: " + Doc().file.string() + " key \"" + std::string(key) +
                 "\" has the wrong shape (" + std::string(reason) + "); using the fallback");
}

void SaveFile::RefuseValue(std::string_view key, std::string_view reason) {
    Log::Error("SaveFile: cannot store key \"" + std::string(key) + "\" in " + Doc().file.string() +
               " (" + std::string(reason) + "); not stored");
}
