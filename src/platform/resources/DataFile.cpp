/*
 * Vets a path by file type and size before opening it, then reads it in chunks under the same byte
 * cap, reporting failure as false plus a message that starts with the printable name.
 */
#include "platform/resources/DataFile.h"

#include <fstream>
#include <iterator>

#include "platform/log/Printable.h"

bool DataFile::Check(const std::filesystem::path& path, const std::string& shown,
                     std::string* error, const std::string& missing) {
    auto fail = [&](const std::string& why) {
        if (error) *error = Printable(shown) + ": " + why;
        return false;
    };
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Any error from the status query, not just an absent file, is reported with the `missing`
    // text.
    if (ec || !std::filesystem::exists(status)) return fail(missing);
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (size > kMaxBytes)
        return fail("too large: " + std::to_string(size) + " bytes, at most " +
                    std::to_string(kMaxBytes));
    return true;
}

bool DataFile::Read(const std::filesystem::path& path, const std::string& shown, std::string& text,
                    std::string* error, const std::string& missing) {
    if (!Check(path, shown, error, missing)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = Printable(shown) + ": cannot be read";
        return false;
    }
    // The file may have grown since the check; never read more than the cap.
    text.clear();
    char buffer[65536];
    // The last chunk usually falls short and fails the stream, so gcount decides whether it still
    // brought bytes: 70000 bytes arrive as 65536, then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // On this failure `text` keeps what was read so far, so callers must go by the return
        // value.
        if (text.size() > kMaxBytes) {
            if (error)
                *error = Printable(shown) + ": too large, at most " + std::to_string(kMaxBytes) +
                         " bytes";
            return false;
        }
    }
    return true;
}
