#pragma once
// Frame times and draw calls of a run, for `velmora --stats` and the render benchmark:
// the median and the 99th percentile (nearest rank) of the frame time, and the draw calls
// and triangles per frame.
#include <string>
#include <vector>

namespace velmora::frontend {

class FrameStats {
public:
    void add(double frameSeconds, int drawCalls, long triangles);
    std::size_t frames() const { return seconds_.size(); }

    // Nearest-rank percentile (0..100) of the frame time in milliseconds; 0 with no frames.
    double frameMilliseconds(double percentile) const;
    int maxDrawCalls() const;
    double meanDrawCalls() const;
    long maxTriangles() const;
    // One line: "frames 600 frame-ms median 7.10 p99 9.80 fps-median 140.8 draw-calls mean 14.0 max
    // 16 ...".
    std::string summary() const;

    // Nearest-rank percentile of `values` (which it sorts); 0 when empty.
    static double percentile(std::vector<double> values, double p);

private:
    std::vector<double> seconds_;
    std::vector<int> drawCalls_;
    std::vector<long> triangles_;
};

}  // namespace velmora::frontend
