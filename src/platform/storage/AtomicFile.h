#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file beside
// the target, is flushed to the disk, renamed over the target and the folder is flushed, so
// a crash or power cut at any moment leaves either the old or the new file, never a mix.
// Every `error` argument may be null; when given, it receives the reason of a failure.
class AtomicFile {
public:
    // Replaces `path` with `content`; an existing target's permission bits are kept. A failure
    // up to the rename leaves the target untouched and removes the temporary. A failure to
    // flush the folder after the rename is reported as well: the new file is then in place but
    // might not survive a power cut.
    static bool Write(const std::filesystem::path& path, std::string_view content,
                      std::string* error);

    // The whole file, or nothing when it is missing, cannot be read or is not a regular file
    // (a FIFO or device is refused before it is opened: opening one can block forever).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error);

    // Renames a file that cannot be used to `<name>.broken-<UTC yyyymmdd-hhmmss>` (with `-1`,
    // `-2`, ... when that name is taken) so that nothing ever writes over it. Returns the new
    // path, or nothing when the rename failed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string* error);

    // Removes temporaries of `path` left by writers that died mid-write (their process is
    // gone). Read and Write call it; a temporary of a live process is left alone.
    static void RemoveStaleTemporaries(const std::filesystem::path& path);

    // The name prefix of the temporaries of `path` (`.<name>.tmp-`), followed by
    // `<pid>-<sequence>`. Never read as data.
    static std::string TemporaryPrefix(const std::filesystem::path& path);

    // The steps that a full disk, a read-only folder or a dying disk make fail.
    enum class Step { write, rename, moveAside };
    // Test seam: while set, every step first calls `fault` with the file it is about to
    // replace or move; a non-zero errno returned makes the step fail with it, as the disk
    // would. Returning 0 lets the step run (a hook may just count). Null removes it.
    using Fault = std::function<int(Step, const std::filesystem::path&)>;
    static void SetFault(Fault fault);
};
