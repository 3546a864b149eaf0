/*
 * Times frames and keeps the history behind the displayed numbers. BeginFrame must open a frame
 * and EndFrame close it; the header's Add calls in between build up current_. EndFrame hands the
 * result to Record, which updates the last frame, the sums, the list of totals and the ring of end
 * times that the queries read.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>

FrameStats& FrameStats::instance() {
    static FrameStats stats;
    return stats;
}

double FrameStats::Now() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void FrameStats::BeginFrame() {
    current_ = Frame{};
    frameStart_ = Now();
}

void FrameStats::EndFrame() {
    const double end = Now();
    current_.total = end - frameStart_;
    Record(current_, end);
}

void FrameStats::Record(const Frame& frame, double end) {
    last_ = frame;
    totals_.push_back(static_cast<float>(frame.total));
    // Only times are summed; bodies and contacts stay 0 in the result of Sum.
    sum_.total += frame.total;
    sum_.physics += frame.physics;
    sum_.solver += frame.solver;
    sum_.draw += frame.draw;
    recentEnds_[ended_ % kRecentFrames] = end;
    ++ended_;
}

double FrameStats::framesPerSecond() const {
    // Two end times are needed to measure one interval, and n ends enclose n - 1 intervals: 60
    // ends spanning 0.983 s give 59 / 0.983, about 60 fps.
    const std::size_t held = std::min(ended_, kRecentFrames);
    if (held < 2) return 0.0;
    const double newest = recentEnds_[(ended_ - 1) % kRecentFrames];
    const double oldest = recentEnds_[(ended_ - held) % kRecentFrames];
    const double span = newest - oldest;
    return span > 0.0 ? static_cast<double>(held - 1) / span : 0.0;
}

double FrameStats::FrameTimePercentile(double p) const {
    if (totals_.empty()) return 0.0;
    std::vector<float> sorted = totals_;
    std::sort(sorted.begin(), sorted.end());
    // With 10 frames, p = 95 gives ceil(9.5) = 10, so index 9, the slowest; p = 0 gives rank 0,
    // which is held at index 0.
    const double rank =
        std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

FrameStats::Frame FrameStats::Sum() const {
    return sum_;
}

void FrameStats::Clear() {
    current_ = last_ = sum_ = Frame{};
    totals_.clear();
    recentEnds_ = {};
    ended_ = 0;
}
