/*
 * Turns a JSON data file into a shared hinge record, with reading, parsing and field filling
 * chained so that the first failure is logged and null returned.
 */
#include "stickman/HingeJointSettingsHolder.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/DataFile.h"
#include "platform/scene/LoadContext.h"

std::shared_ptr<HingeJointSettingsHolder> ResourceTraits<HingeJointSettingsHolder>::Load(
    const std::filesystem::path& file) {
    std::string text, error;
    auto holder = std::make_shared<HingeJointSettingsHolder>();
    LoadContext ctx(file.string());
    bool ok = DataFile::Read(file, file.string(), text, &error) &&
              ctx.Load(
                  text,
                  [&](const nlohmann::json& data) {
                      // An explicit null is accepted, so a record may list the field as long as it
                      // names no body.
                      if (data.contains("connectedBody") && !data["connectedBody"].is_null())
                          ctx.Fail("a stored hinge cannot name a connected body");
                      ReadFields(*holder, data, ctx);
                  },
                  &error);
    if (!ok) {
        Log::Error(error);
        return nullptr;
    }
    return holder;
}
