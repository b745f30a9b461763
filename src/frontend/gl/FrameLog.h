#pragma once
// One line per frame for `velmora --frame-log FILE`: the frame's time split into the
// engine's step, the drawing calls and the wait for the GPU (swap and finish), its draw
// calls, and the rarer costly work done in it (a scene loaded, programs linked, the shadow
// map drawn, batches rebuilt, textures, atlas areas and glyphs sent), so the slow frames
// can be found with `sort -k4 -n -r FILE | head`.
#include <cstdio>
#include <string>

#include "frontend/gl/DrawStats.h"

namespace velmora::frontend {

class FrameLog {
public:
    struct Frame {
        long number = 0;
        double stepSeconds = 0.0;    // the engine's frame: scripts, game, physics
        double drawSeconds = 0.0;    // the renderer's calls, until the swap
        double finishSeconds = 0.0;  // screenshots, swap and glFinish: the GPU's share
        // CPU time of all the program's threads (a software GL's too) in the frame: beside
        // the wall clock it tells work from waiting for cores other programs hold.
        double cpuSeconds = 0.0;
        std::string sceneLoaded;  // the scene that came in this frame; empty: none
    };

    FrameLog() = default;
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;
    ~FrameLog();

    // Starts the file (a header line naming the columns); false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void add(const Frame& frame, const DrawStats& draw);

    // "frame 12 ms 31.20 step 1.10 draw 4.00 finish 26.10 cpu 40.20 calls 22 triangles 41996" and
    // the notes after " | ", comma separated.
    static std::string line(const Frame& frame, const DrawStats& draw);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace velmora::frontend
