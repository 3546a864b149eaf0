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
    last_ = current_;
    totals_.push_back(static_cast<float>(current_.total));
    sum_.total += current_.total;
    sum_.physics += current_.physics;
    sum_.solver += current_.solver;
    sum_.draw += current_.draw;
    recentEnds_.push_back(end);
    auto stale = std::find_if(recentEnds_.begin(), recentEnds_.end(),
                              [end](double t) { return t > end - 1.0; });
    recentEnds_.erase(recentEnds_.begin(), stale);
}

double FrameStats::framesPerSecond() const {
    if (recentEnds_.size() < 2) return 0.0;
    const double span = recentEnds_.back() - recentEnds_.front();
    return span > 0.0 ? static_cast<double>(recentEnds_.size() - 1) / span : 0.0;
}

double FrameStats::FrameTimePercentile(double p) const {
    if (totals_.empty()) return 0.0;
    std::vector<float> sorted = totals_;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 *
                                  static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

FrameStats::Frame FrameStats::Sum() const { return sum_; }

void FrameStats::Clear() {
    current_ = last_ = sum_ = Frame{};
    totals_.clear();
    recentEnds_.clear();
}
