#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace {

AtomicFile::Fault& InstalledFault() {
    static AtomicFile::Fault fault;
    return fault;
}

// Sets errno like the failing call would.
bool Faulted(AtomicFile::Step step, const std::filesystem::path& path) {
    const AtomicFile::Fault& fault = InstalledFault();
    if (!fault) return false;
    int err = fault(step, path);
    if (err == 0) return false;
    errno = err;
    return true;
}

std::string Reason(int err) {
    return std::generic_category().message(err);
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Without this the rename itself may not survive a power cut: the new directory entry lives
// in the folder's own blocks.
bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        SetError(error, "cannot open folder " + folder.string() + ": " + Reason(err));
        return false;
    }
    bool ok = fsync(fd) == 0;
    int err = errno;
    close(fd);
    // Some file systems cannot sync a folder at all and say so with EINVAL; nothing to wait for.
    if (!ok && err != EINVAL) {
        SetError(error, "cannot flush folder " + folder.string() + ": " + Reason(err));
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// rename() that fails with EEXIST instead of replacing an existing file.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // This file system cannot refuse to replace; check first (racy, but only against another
    // game instance moving the same broken file in the same second).
    struct stat existing;
    if (lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

// Parses "<pid>-<sequence>"; anything else is not one of ours.
bool ParseTemporarySuffix(std::string_view suffix, pid_t* pid) {
    size_t dash = suffix.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == suffix.size()) return false;
    long long value = 0;
    auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + dash, value);
    if (ec != std::errc() || end != suffix.data() + dash || value <= 0) return false;
    for (char c : suffix.substr(dash + 1))
        if (c < '0' || c > '9') return false;
    *pid = static_cast<pid_t>(value);
    return true;
}

}  // namespace

std::string AtomicFile::TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(path), ec);
    if (ec) return;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        pid_t pid = 0;
        if (!ParseTemporarySuffix(std::string_view(name).substr(prefix.size()), &pid)) continue;
        // A live writer (another instance, or this process) may be about to rename it.
        if (kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content,
                       std::string* error) {
    if (!path.has_filename()) {
        SetError(error, "cannot write " + path.string() + ": not a file name");
        return false;
    }
    const std::filesystem::path folder = FolderOf(path);
    RemoveStaleTemporaries(path);

    static unsigned sequence = 0;
    const std::string prefix = TemporaryPrefix(path) + std::to_string(getpid()) + "-";
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / (prefix + std::to_string(++sequence));
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        int err = errno;
        SetError(error, "cannot create " + temporary.string() + ": " + Reason(err));
        return false;
    }

    auto fail = [&](const std::string& what, int err) {
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        SetError(error, what + ": " + Reason(err));
        return false;
    };

    struct stat old;
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);

    if (Faulted(Step::write, path) || !WriteAll(fd, content)) {
        int err = errno;
        return fail("cannot write " + temporary.string(), err);
    }
    if (fsync(fd) != 0) {
        int err = errno;
        return fail("cannot flush " + temporary.string(), err);
    }
    int closed = close(fd);
    int closeErr = errno;
    fd = -1;
    // NFS and friends report a failed write-back only here.
    if (closed != 0) return fail("cannot close " + temporary.string(), closeErr);
    if (Faulted(Step::rename, path) || rename(temporary.c_str(), path.c_str()) != 0) {
        int err = errno;
        return fail("cannot rename " + temporary.string() + " to " + path.string(), err);
    }
    // The new file is in place now; only its survival of a power cut is in doubt.
    return SyncFolder(folder, error);
}

void AtomicFile::SetFault(Fault fault) {
    InstalledFault() = std::move(fault);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error) {
    RemoveStaleTemporaries(path);
    struct stat before;
    if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        SetError(error, path.string() + (S_ISDIR(before.st_mode) ? " is a folder, not a file"
                                                                 : " is not a regular file"));
        return std::nullopt;
    }
    // O_NONBLOCK: should a FIFO take the file's place between the check and the open, the
    // open returns at once instead of waiting for a writer; the fstat below then refuses it.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        SetError(error, "cannot open " + path.string() + ": " + Reason(err));
        return std::nullopt;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        int err = errno;
        close(fd);
        SetError(error, "cannot inspect " + path.string() + ": " + Reason(err));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        SetError(error, path.string() + (S_ISDIR(info.st_mode) ? " is a folder, not a file"
                                                               : " is not a regular file"));
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            close(fd);
            SetError(error, "cannot read " + path.string() + ": " + Reason(err));
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return content;
}

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& path,
                                                           std::string* error) {
    const std::string base = path.filename().string() + ".broken-" + UtcStamp();
    const std::filesystem::path folder = FolderOf(path);
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path target = folder / (n == 0 ? base : base + "-" + std::to_string(n));
        if (!Faulted(Step::moveAside, path) && RenameNoReplace(path, target)) {
            // The broken file is kept as evidence; a failed folder flush does not undo the move.
            SyncFolder(folder, nullptr);
            return path.has_parent_path() ? target : target.filename();
        }
        int err = errno;
        if (err != EEXIST) {
            SetError(error, "cannot rename " + path.string() + " to " + target.string() + ": " +
                                Reason(err));
            return std::nullopt;
        }
    }
    SetError(error, "cannot move " + path.string() + " aside: too many broken copies already");
    return std::nullopt;
}
