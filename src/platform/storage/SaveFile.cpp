#include "platform/storage/SaveFile.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonFile.h"

#include <map>

struct SaveFile::Document {
    std::filesystem::path file;
    bool loaded = false;
    // Why nothing may be written: a broken file that could not be moved aside, or a bad name.
    std::string blockedReason;
    // A write failed; memory holds values the file does not.
    bool unwritten = false;
    nlohmann::json values = nlohmann::json::object();
};

namespace {

constexpr int fileVersion = 1;

bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

std::string Parse(const nlohmann::json& document, nlohmann::json* values) {
    if (!document.is_object()) return "expected an object at the top";
    for (const auto& [name, entry] : document.items())
        if (name != "version" && name != "values") return "unknown entry \"" + name + "\"";
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() ||
        version->get<long long>() != fileVersion)
        return "\"version\" is missing or not " + std::to_string(fileVersion);
    auto found = document.find("values");
    if (found == document.end() || !found->is_object()) return "\"values\" is not an object";
    *values = *found;
    return "";
}

}  // namespace

SaveFile::SaveFile(std::string fileName) : fileName_(std::move(fileName)) {}

// One Document per file while any SaveFile uses it.
std::shared_ptr<SaveFile::Document> SaveFile::DocumentFor(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::weak_ptr<Document>> documents;
    for (auto it = documents.begin(); it != documents.end();)
        it = it->second.expired() ? documents.erase(it) : std::next(it);
    if (auto existing = documents[file].lock()) return existing;
    auto created = std::make_shared<Document>();
    created->file = file;
    documents[file] = created;
    return created;
}

SaveFile::Document& SaveFile::Doc() {
    if (!document_) {
        if (!PlainFileName(fileName_)) {
            document_ = std::make_shared<Document>();
            document_->file = fileName_;
            document_->loaded = true;
            document_->blockedReason = "\"" + fileName_ + "\" is not a plain file name";
            Log::Error("SaveFile: " + document_->blockedReason + "; nothing will be saved");
            return *document_;
        }
        document_ = DocumentFor(DataFolder::Path() / fileName_);
        if (reloadPending_) document_->loaded = false;
        reloadPending_ = false;
    }
    Document& doc = *document_;
    if (doc.loaded) return doc;
    doc.loaded = true;
    doc.unwritten = false;
    doc.blockedReason.clear();
    doc.values = nlohmann::json::object();

    nlohmann::json document;
    std::string error;
    switch (JsonFile::Read(doc.file, &document, &error)) {
        case JsonFile::ReadStatus::missing: return doc;
        case JsonFile::ReadStatus::ok: error = Parse(document, &doc.values); break;
        case JsonFile::ReadStatus::broken: break;
    }
    if (!error.empty()) {
        doc.values = nlohmann::json::object();
        if (!JsonFile::SetAside(doc.file, "SaveFile", error))
            doc.blockedReason = "the broken file there could not be moved aside";
    }
    return doc;
}

std::filesystem::path SaveFile::FilePath() { return Doc().file; }

bool SaveFile::KeyExists(std::string_view key) { return Find(key) != nullptr; }

const nlohmann::json* SaveFile::Find(std::string_view key) {
    Document& doc = Doc();
    auto it = doc.values.find(key);
    return it == doc.values.end() ? nullptr : &*it;
}

bool SaveFile::Put(std::string_view key, nlohmann::json value) {
    std::string error;
    if (!JsonFile::Writable(nlohmann::json(key), &error) || !JsonFile::Writable(value, &error)) {
        RefuseValue(key, error);
        return false;
    }
    Doc().values[std::string(key)] = std::move(value);
    Doc().unwritten = true;
    return Flush();
}

bool SaveFile::DeleteKey(std::string_view key) {
    Document& doc = Doc();
    auto it = doc.values.find(key);
    if (it == doc.values.end()) return Flush();
    doc.values.erase(it);
    doc.unwritten = true;
    return Flush();
}

bool SaveFile::Flush() {
    Document& doc = Doc();
    if (!doc.unwritten) return true;
    if (!doc.blockedReason.empty()) {
        Log::Error("SaveFile: not saving " + doc.file.string() + ": " + doc.blockedReason);
        return false;
    }
    nlohmann::json document = {{"version", fileVersion}, {"values", doc.values}};
    std::string error;
    if (!JsonFile::Write(doc.file, document, &error)) {
        Log::Error("SaveFile: cannot save " + doc.file.string() + ": " + error);
        return false;
    }
    doc.unwritten = false;
    return true;
}

void SaveFile::Reload() {
    if (document_) document_->loaded = false;
    document_.reset();
    reloadPending_ = true;
}

void SaveFile::WarnWrongShape(std::string_view key, std::string_view reason) {
    Log::Warning("SaveFile: " + Doc().file.string() + " key \"" + std::string(key) +
                 "\" has the wrong shape (" + std::string(reason) + "); using the fallback");
}

void SaveFile::RefuseValue(std::string_view key, std::string_view reason) {
    Log::Error("SaveFile: cannot store key \"" + std::string(key) + "\" in " +
               Doc().file.string() + " (" + std::string(reason) + "); not stored");
}
