#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/PersistentCall.h"

// A designer-and-code event, such as a button's click: the calls set up in the data file
// (a list of PersistentCall) run first, in order, then the listeners code added. Copies made
// by Instantiate keep the calls (retargeted into the copy) but not the code's listeners.
class PersistentEvent {
public:
    void AddListener(Callback<> listener) { listeners_.Subscribe(std::move(listener)); }
    bool RemoveListener(const Callback<>& listener) { return listeners_.Unsubscribe(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    std::vector<PersistentCall>& persistentCalls() { return calls_; }

    void Invoke() const;

private:
    std::vector<PersistentCall> calls_;
    Event<> listeners_;
};

template <>
struct FieldCodec<PersistentEvent> {
    static void Read(const nlohmann::json& j, PersistentEvent& v, LoadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Read(j, v.persistentCalls(), ctx);
    }
    static nlohmann::json Write(const PersistentEvent& v) {
        return FieldCodec<std::vector<PersistentCall>>::Write(v.persistentCalls());
    }
    static void Copy(PersistentEvent& dst, const PersistentEvent& src, const RemapTable& remap) {
        FieldCodec<std::vector<PersistentCall>>::Copy(dst.persistentCalls(), src.persistentCalls(),
                                                      remap);
    }
};
