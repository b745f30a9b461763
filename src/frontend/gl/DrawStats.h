#pragma once
// What one frame of drawing cost: draw calls issued and triangles sent, for the frame
// statistics, the benchmark and the tests' budget checks; and the rarer costly work done
// in it (programs linked, the shadow map drawn, geometry and pictures sent to the GPU),
// which the frame log names beside each frame's time.
namespace velmora::frontend {

struct DrawStats {
    int drawCalls = 0;
    long triangles = 0;
    int rebuiltBatches = 0;

    int programsLinked = 0;
    bool shadowMapDrawn = false;
    long meshBytes = 0;  // vertices and indices of the batches rebuilt
    int texturesUploaded = 0;
    long atlasBytes = 0;  // areas of the interface atlas sent
    int glyphsMade = 0;

    void count(long indexCount) {
        ++drawCalls;
        triangles += indexCount / 3;
    }
};

}  // namespace velmora::frontend
