#include "platform/storage/JsonFile.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <cmath>
#include <system_error>

namespace {

// Parser messages quote the bytes they stopped at, which for a cut-off string can be the
// whole rest of the file; a log line gets the start of it, without control bytes.
std::string Printable(std::string_view text) {
    constexpr size_t longest = 200;
    std::string out;
    for (char c : text.substr(0, longest)) {
        auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    if (text.size() > longest) out += "...";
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
    std::string message =
        std::string(owner) + ": cannot load " + path.string() + " (" + std::string(reason) + "); ";
    if (moved) {
        Log::Error(message + "moved it to " + moved->string() + " and started from defaults");
        return true;
    }
    Log::Error(message + "could not move it aside (" + moveError +
               "); started from defaults and will not save over it");
    return false;
}

bool JsonFile::Serialize(const nlohmann::json& document, std::string* text, std::string* error) {
    bool finite = true;
    auto check = [&](auto& self, const nlohmann::json& node) -> void {
        if (node.is_number_float() && !std::isfinite(node.get<double>())) finite = false;
        if (node.is_structured())
            for (const nlohmann::json& child : node) self(self, child);
    };
    check(check, document);
    if (!finite) {
        *error = "a number is NaN or infinite, which JSON cannot hold";
        return false;
    }
    try {
        *text = document.dump(2);
    } catch (const nlohmann::json::exception& e) {
        *error = e.what();
        return false;
    }
    *text += '\n';
    return true;
}

bool JsonFile::ValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
        unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        // The second byte's range also rules out overlong forms, surrogates and code points
        // beyond U+10FFFF.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        if (byte(i + 1) < low || byte(i + 1) > high) return false;
        for (size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return false;
        i += length;
    }
    return true;
}
