#pragma once
// What one frame of drawing cost: draw calls issued and triangles sent, for the frame
// statistics, the benchmark and the tests' budget checks.
namespace velmora::frontend {

struct DrawStats {
    int drawCalls = 0;
    long triangles = 0;
    int rebuiltBatches = 0;

    void count(long indexCount) {
        ++drawCalls;
        triangles += indexCount / 3;
    }
};

}  // namespace velmora::frontend
