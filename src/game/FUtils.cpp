/*
 * Supplies the data path, application identifier and a file test, and keeps the first awakened
 * component as the shared instance.
 */
#include "game/FUtils.h"

#include <filesystem>

#include "platform/app/Engine.h"
#include "platform/storage/DataFolder.h"

std::string FUtils::DATA_PATH() {
    std::string path = DataFolder::Path().string();
    if (path.empty() || path.back() != '/') path += "/";
    return path;
}

std::string FUtils::BUNDLE_ID() { return Application::identifier(); }

bool FUtils::FileExists(const std::string& path) {
    // With an error code a failed lookup gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void FUtils::Awake() {
    if (!instance_) instance_ = this;
}

void FUtils::OnDestroy() {
    // A duplicate being destroyed must not clear the real instance.
    if (instance_.get() == this) instance_ = nullptr;
}
