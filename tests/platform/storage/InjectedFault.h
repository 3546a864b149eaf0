#pragma once

#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <filesystem>

// Makes one step of AtomicFile fail with `err` for the files named `name`, as a read-only
// folder or a full disk would, while it lives. Works for every user, root included.
class InjectedFault {
public:
    InjectedFault(AtomicFile::Step step, std::string name, int err = EROFS) {
        AtomicFile::SetFault(
            [step, name, err](AtomicFile::Step at, const std::filesystem::path& path) {
                return at == step && path.filename() == name ? err : 0;
            });
    }
    ~InjectedFault() { AtomicFile::SetFault(nullptr); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};
