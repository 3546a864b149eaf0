#include "platform/storage/JsonFile.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <cmath>
#include <system_error>

namespace {

// Parser messages quote the bytes they stopped at; a binary file must not put control bytes
// into the log.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    return out;
}

}  // namespace

JsonFile::ReadStatus JsonFile::Read(const std::filesystem::path& path, nlohmann::json* document,
                                    std::string* error) {
    std::string readError;
    std::optional<std::string> text = AtomicFile::Read(path, &readError);
    if (!text) {
        std::error_code ec;
        bool present = std::filesystem::exists(path, ec);
        if (!present && !ec) return ReadStatus::missing;
        *error = readError;
        return ReadStatus::broken;
    }
    try {
        *document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        *error = Printable(e.what());
        return ReadStatus::broken;
    }
    return ReadStatus::ok;
}

bool JsonFile::SetAside(const std::filesystem::path& path, std::string_view owner,
                        std::string_view reason) {
    std::string moveError;
    std::optional<std::filesystem::path> moved = AtomicFile::MoveAside(path, &moveError);
    std::string message = std::string(owner) + ": cannot load " + path.string() + " (" +
                          std::string(reason) + "); ";
    if (moved) {
        Log::Error(message + "moved it to " + moved->string() + " and started from defaults");
        return true;
    }
    Log::Error(message + "could not move it aside (" + moveError +
               "); started from defaults and will not save over it");
    return false;
}

bool JsonFile::Write(const std::filesystem::path& path, const nlohmann::json& document,
                     std::string* error) {
    std::string text;
    try {
        text = document.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        *error = e.what();
        return false;
    }
    return AtomicFile::Write(path, text, error);
}

bool JsonFile::Writable(const nlohmann::json& value, std::string* error) {
    // JSON has no NaN or infinity; the writer would turn them into null and lose the value.
    bool finite = true;
    auto check = [&](auto& self, const nlohmann::json& node) -> void {
        if (node.is_number_float() && !std::isfinite(node.get<double>())) finite = false;
        if (node.is_structured())
            for (const nlohmann::json& child : node) self(self, child);
    };
    check(check, value);
    if (!finite) {
        *error = "a number is NaN or infinite, which JSON cannot hold";
        return false;
    }
    try {
        (void)value.dump();
    } catch (const nlohmann::json::exception& e) {
        *error = e.what();
        return false;
    }
    return true;
}
