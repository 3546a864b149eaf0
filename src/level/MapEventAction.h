#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/PersistentEvent.h"

class MapEvent;

// What a map event trigger does: the designer's bound calls, at once or after a delay of game
// time. While a delayed action is pending its map event ignores all of its triggers.
class MapEventAction {
public:
    float invokeDelay = 0.0f;  // seconds of game time; 0 runs the calls within the trigger
    PersistentEvent actionEvent;
    // The event that invoked this action last; set on each invocation.
    Ref<MapEvent> mapEvent;

    template <class V>
    void Fields(V& v) {
        v("invokeDelay", invokeDelay);
        v("actionEvent", actionEvent);
        v("mapEvent", mapEvent, Field::hidden | Field::not_saved);
    }

    void InvokeAction(MapEvent* owner);
};

// A trigger's action is optional: null (or absent) in the data means the trigger has none and
// never fires.
template <>
struct FieldCodec<std::optional<MapEventAction>> {
    static void Read(const nlohmann::json& j, std::optional<MapEventAction>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!v) v.emplace();
        ReadFields(*v, j, ctx);
    }
    static nlohmann::json Write(const std::optional<MapEventAction>& v) {
        return v ? WriteFields(*v) : nlohmann::json();
    }
    static void Copy(std::optional<MapEventAction>& dst, const std::optional<MapEventAction>& src,
                     const RemapTable& remap) {
        if (!src) {
            dst.reset();
            return;
        }
        if (!dst) dst.emplace();
        CopyFields(*dst, *src, remap);
    }
};
