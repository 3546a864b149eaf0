/*
 * Drives coroutines that suspend on a wait record kept in their own promise. An awaiter fills in
 * the record, and a later pass reads it through Due to decide whether to resume. Start runs a
 * routine's first step at once; RunFrame and RunEndOfFrame run the later ones. Stopping only marks
 * an entry, and Compact frees its coroutine frame once no Resume is on the stack.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace {
// Each pass raises this on entry and again on exit. The first pass is 1 and leaves 2 behind, so a
// wait set between passes carries 2 and is older than the next pass, 3.
std::uint64_t g_currentPass = 0;
}

void BeginRoutineWait(RoutineWait& wait, RoutineWait::Kind kind) {
    wait.kind = kind;
    wait.setInPass = g_currentPass;
    wait.setInFrame = Time::frameCount();
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) {
    RoutineWait& wait = handle.promise().wait;
    BeginRoutineWait(wait, kind);
    // Deadlines are absolute on the clock of their kind. Other kinds leave wakeAt as it was, and
    // Due does not read it for them.
    if (kind == RoutineWait::Kind::game_time) wait.wakeAt = Time::timeAsDouble() + seconds;
    if (kind == RoutineWait::Kind::real_time) wait.wakeAt = Time::realtimeAsDouble() + seconds;
    if (kind == RoutineWait::Kind::play_time) wait.wakeAt = Time::playTimeAsDouble() + seconds;
    wait.condition = condition;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return 0;
    RoutineHandle id = nextId_++;
    entries_.push_back({id, owner, coroutine});
    Resume(entries_.size() - 1);
    Compact();
    // A routine that ended or was stopped during its first step gives 0, even if an outer Resume
    // kept Compact from removing its entry.
    return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle) e.stopped = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle == 0) return false;
    for (const Entry& e : entries_)
        if (e.id == handle) return !e.stopped && !e.coroutine.done();
    return false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += !e.stopped && !e.coroutine.done();
    return n;
}

bool RoutineScheduler::Due(const Entry& entry, bool endOfFrame) const {
    const RoutineWait& wait = entry.coroutine.promise().wait;
    if (wait.setInPass >= pass_) return false;  // began during this very pass
    using Kind = RoutineWait::Kind;
    if (endOfFrame) return wait.kind == Kind::end_of_frame;
    if (wait.kind == Kind::end_of_frame) return false;
    // A wait set this frame, even for zero seconds, lasts until a later frame. End-of-frame waits
    // are settled above, so they can end in the frame that set them.
    if (wait.setInFrame >= Time::frameCount() && wait.kind != Kind::none) return false;
    switch (wait.kind) {
        case Kind::none:
        case Kind::next_frame: return true;
        // The slack absorbs rounding: with wakeAt 1.0, a clock at 0.9999999999999999 is already
        // due.
        case Kind::game_time: return Time::timeAsDouble() >= wait.wakeAt - 1e-9;
        case Kind::real_time: return Time::realtimeAsDouble() >= wait.wakeAt - 1e-9;
        case Kind::play_time:
            return Time::playTimeAsDouble() >= wait.wakeAt - 1e-9;
        case Kind::until: return !wait.condition || wait.condition();
        default: return false;
    }
}

void RoutineScheduler::Resume(std::size_t index) {
    Entry& e = entries_[index];
    Routine::Handle coroutine = e.coroutine;
    e.running = true;
    // Counts nested resumes, since a routine may call Start. Above 0, Compact does nothing.
    ++depth_;
    coroutine.resume();
    --depth_;
    // The vector may have grown while the routine ran: find the entry again.
    for (Entry& again : entries_)
        if (again.coroutine == coroutine) again.running = false;
}

void RoutineScheduler::RunFrame() {
    pass_ = ++g_currentPass;
    // Taken before the loop, so routines started during the pass are not visited until the next
    // one.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.coroutine.done()) continue;
        // An inactive object ends the routine for good instead of pausing it.
        if (!e.owner->alive() || !e.owner->gameObject()->activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (Due(e, false)) Resume(i);
    }
    ++g_currentPass;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    pass_ = ++g_currentPass;
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.coroutine.done()) continue;
        if (Due(e, true)) Resume(i);
    }
    ++g_currentPass;
    Compact();
}

void RoutineScheduler::Clear() {
    for (Entry& e : entries_) e.stopped = true;
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ > 0) return;  // a pass or a routine is running: indices must stay put
    // A routine that stops itself is still on the stack: its frame is freed once it yields.
    for (Entry& e : entries_) {
        if (e.running || !(e.stopped || e.coroutine.done())) continue;
        e.coroutine.destroy();
        // The null handle is what erase_if looks for below.
        e.coroutine = {};
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
}
