/*
 * Keeps one sample per frame in three vectors that grow together, and works out each figure from
 * the full history when asked. Times are stored in seconds and become milliseconds only on the way
 * out, and a run with no frames gives zeros.
 */
#include "frontend/gl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace velmora::frontend {

void FrameStats::add(double frameSeconds, int drawCalls, long triangles) {
    seconds_.push_back(frameSeconds);
    drawCalls_.push_back(drawCalls);
    triangles_.push_back(triangles);
}

// The by-value parameter lets the sort run on a copy, so the recorded frames stay in order of
// arrival.
double FrameStats::percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank =
        std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
    // Ranks count from 1: p 50 of four values gives rank 2, index 1, the lower middle one. The
    // floor of 1 keeps p 0 from wrapping the unsigned index.
    const auto index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return values[std::min(index, values.size() - 1)];
}

double FrameStats::frameMilliseconds(double p) const { return percentile(seconds_, p) * 1000.0; }

int FrameStats::maxDrawCalls() const {
    return drawCalls_.empty() ? 0 : *std::max_element(drawCalls_.begin(), drawCalls_.end());
}

double FrameStats::meanDrawCalls() const {
    if (drawCalls_.empty()) return 0.0;
    return std::accumulate(drawCalls_.begin(), drawCalls_.end(), 0.0) /
           static_cast<double>(drawCalls_.size());
}

long FrameStats::maxTriangles() const {
    return triangles_.empty() ? 0 : *std::max_element(triangles_.begin(), triangles_.end());
}

std::string FrameStats::summary() const {
    const double median = frameMilliseconds(50.0);
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames %zu frame-ms median %.2f p99 %.2f fps-median %.1f draw-calls mean %.1f "
                  "max %d triangles max %ld",
                  frames(), median, frameMilliseconds(99.0), median > 0.0 ? 1000.0 / median : 0.0,
                  meanDrawCalls(), maxDrawCalls(), maxTriangles());
    return line;
}

}  // namespace velmora::frontend
