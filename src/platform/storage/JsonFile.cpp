#include "platform/storage/JsonFile.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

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

// The deepest nesting of the brackets outside strings, without recursion.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

bool JsonFile::Parse(std::string_view text, nlohmann::json* document, std::string* error) {
    // The parser stops at a NUL as if the text ended there, so valid JSON followed by a NUL
    // and garbage would pass. JSON text never holds a raw NUL (in a string it is \u0000).
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        *error = "a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    if (NestingDepth(text) > maxDepth) {
        *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    try {
        *document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        *error = Printable(e.what());
        return false;
    }
    return true;
}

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
    return Parse(*text, document, error) ? ReadStatus::ok : ReadStatus::broken;
}

bool JsonFile::SetAside(const std::filesystem::path& path, std::string_view owner,
                        std::string_view reason) {
    std::string message =
        std::string(owner) + ": cannot load " + path.string() + " (" + std::string(reason) + "); ";
    if (!DataFolder::SavingAllowed()) {
        Log::Error(message +
                   "left it in place (another game is using the data folder) and "
                   "started from defaults");
        return false;
    }
    std::string moveError;
    std::optional<std::filesystem::path> moved = AtomicFile::MoveAside(path, &moveError);
    if (moved) {
        Log::Error(message + "moved it to " + moved->string() + " and started from defaults");
        return true;
    }
    Log::Error(message + "could not move it aside (" + moveError +
               "); started from defaults and will not save over it");
    return false;
}

bool JsonFile::Serialize(const nlohmann::json& document, std::string* text, std::string* error) {
    // Walked with a stack of its own: the document may be too deep for recursion.
    std::vector<std::pair<const nlohmann::json*, int>> pending = {{&document, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->is_number_float() && !std::isfinite(node->get<double>())) {
            *error = "a number is NaN or infinite, which JSON cannot hold";
            return false;
        }
        if (!node->is_structured()) continue;
        if (depth + 1 > maxDepth) {
            *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
            return false;
        }
        for (const nlohmann::json& child : *node) pending.emplace_back(&child, depth + 1);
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
