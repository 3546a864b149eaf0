/*
 * Holds at most one exclusive flock per process, with the open descriptor in a single static state
 * standing for the lock. Acquire stores the descriptor only once the lock is taken, and Release
 * closes it, which frees the lock. The lock file stays on disk; its text only names the holder in
 * error messages.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

struct LockState {
    int fd = -1;
    std::filesystem::path folder;
};

LockState& State() {
    static LockState state;
    return state;
}

std::string ReadHolder(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string holder = n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder;
}

}  // namespace

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    LockState& state = State();
    if (state.fd >= 0 && state.folder == folder) return true;
    // The old lock goes first, so a failure below leaves this process holding none.
    Release();
    const std::filesystem::path file = folder / fileName;
    // Not O_TRUNC: the holder's process id in it must survive a second game's open.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        int err = errno;
        if (error)
            *error = "cannot open " + file.string() + ": " + std::generic_category().message(err);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before ReadHolder and close, which may overwrite errno.
        int err = errno;
        std::string holder = ReadHolder(fd);
        close(fd);
        if (error) {
            if (err == EWOULDBLOCK)
                *error = file.string() + " is held by another game" +
                         (holder.empty() ? std::string() : " (process " + holder + ")");
            else
                *error =
                    "cannot lock " + file.string() + ": " + std::generic_category().message(err);
        }
        return false;
    }
    // For a person wondering who holds the folder; the lock itself does not depend on it.
    std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first, or a shorter id would leave old digits behind: 123 written over 98765 would
    // leave a 5 on a second line. A failure here still keeps the lock.
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
    state.fd = fd;
    state.folder = folder;
    return true;
}

void DataFolderLock::Release() {
    LockState& state = State();
    if (state.fd < 0) return;
    close(state.fd);
    state.fd = -1;
    state.folder.clear();
}
