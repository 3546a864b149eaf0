#include "stickman/HingeJointSettingsHolder.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/LoadContext.h"

std::shared_ptr<HingeJointSettingsHolder> ResourceTraits<HingeJointSettingsHolder>::Load(
    const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        Log::Error(file.string() + ": not valid JSON");
        return nullptr;
    }
    auto holder = std::make_shared<HingeJointSettingsHolder>();
    LoadContext ctx(file.string());
    try {
        if (data.contains("connectedBody") && !data["connectedBody"].is_null())
            ctx.Fail("a stored hinge cannot name a connected body");
        ReadFields(*holder, data, ctx);
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    return holder;
}
