#pragma once

#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"

class Component;

// Runs every started routine once per frame (after Update) and the end-of-frame waits after
// drawing. One per engine.
class RoutineScheduler {
public:
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t count() const;

    // Resumes the routines whose next-frame, time or condition wait is over.
    void RunFrame();
    // Resumes the routines waiting for the end of the frame.
    void RunEndOfFrame();
    // Drops every routine without resuming it.
    void Clear();

private:
    struct Entry {
        RoutineHandle id;
        Component* owner;
        Routine::Handle coroutine;
        bool stopped = false;
        bool running = false;
    };

    void Resume(std::size_t index);
    bool Due(const Entry& entry, bool endOfFrame) const;
    void Compact();

    std::vector<Entry> entries_;
    RoutineHandle nextId_ = 1;
    std::uint64_t pass_ = 0;
    int depth_ = 0;
};
