#include "platform/ui/PersistentEvent.h"

void PersistentEvent::Invoke() const {
    // A call may destroy the event's owner at once; everything runs from copies.
    std::vector<PersistentCall> calls = calls_;
    Event<> listeners = listeners_;
    for (const PersistentCall& call : calls) call.Invoke();
    listeners.Invoke();
}
