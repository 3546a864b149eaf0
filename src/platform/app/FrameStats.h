#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Where the time of each frame went, for the frame-time display and the end-of-run numbers:
// the whole frame, its physics steps (of which the Box2D solver's own share), its drawing,
// and the bodies and touching contacts of the last step. Times are seconds of the steady
// clock, measured whether or not anyone looks.
class FrameStats {
public:
    struct Frame {
        double total = 0.0;
        double physics = 0.0;
        double solver = 0.0;
        double draw = 0.0;
        int bodies = 0;
        int contacts = 0;
    };

    static FrameStats& instance();
    static double Now();

    void BeginFrame();
    void EndFrame();
    // Adds a finished frame ending at `endTime` (EndFrame's work; tests feed frames here).
    void Record(const Frame& frame, double endTime);
    void AddPhysics(double seconds) { current_.physics += seconds; }
    void AddSolver(double seconds) { current_.solver += seconds; }
    void AddDraw(double seconds) { current_.draw += seconds; }
    void SetCounts(int bodies, int contacts) {
        current_.bodies = bodies;
        current_.contacts = contacts;
    }

    // The last finished frame; frames per second over the last kRecentFrames frames.
    const Frame& last() const { return last_; }
    double framesPerSecond() const;
    std::size_t frameCount() const { return totals_.size(); }
    // The p-th percentile (0..100, nearest rank) of the whole-frame times so far; 0 with none.
    double FrameTimePercentile(double p) const;
    // Sums over every frame so far.
    Frame Sum() const;
    void Clear();

private:
    Frame current_;
    Frame last_;
    double frameStart_ = 0.0;
    std::vector<float> totals_;
    Frame sum_;
    static constexpr std::size_t kRecentFrames = 60;
    std::array<double, kRecentFrames> recentEnds_{};  // a ring of the latest frames' ends
    std::size_t ended_ = 0;
};
