#pragma once
// The command line of `velmora`, the desktop program, read with CLI11 (help generated from
// the same table). Parsing never exits; it returns what was asked for or why the line
// cannot be read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::desktop {

struct DesktopOptions {
    bool help = false;
    std::string scriptFile;      // --script FILE: run a scenario script in the window
    std::string screenshotFile;  // --screenshot OUT.png: the last frame, at the end
    struct FrameShot {
        long frame = 0;
        std::string file;
    };
    std::vector<FrameShot> frameShots;  // --screenshot-at FRAME:OUT.png (repeatable)
    // --mark NAME (repeatable): with each screenshot, OUT.png.json tells where these
    // objects are on it (tests check pixels there).
    std::vector<std::string> marks;
    bool fast = false;         // --fast: no pacing to real time
    bool stats = false;        // --stats: frame times and draw calls at the end
    std::string frameLogFile;  // --frame-log FILE: each frame's time and what it did
    double quitAfter = 0.0;    // --quit-after SECONDS (0: never)
    int width = 1280;          // --width, --height: window size
    int height = 720;
    bool fullscreen = false;               // --fullscreen
    bool hidden = false;                   // --hidden: no visible window (tests)
    bool sound = true;                     // --no-sound
    bool quiet = false;                    // --quiet: no log lines on stderr
    std::uint64_t seed = 1;                // --seed N
    std::optional<int> memoryMB;           // --memory-mb N
    std::string prefsPath;                 // --prefs PATH
    std::optional<int> samples;            // --samples N: anti-aliasing samples
    std::optional<float> resolutionScale;  // --resolution-scale F (0.25..1)
    bool noShadows = false;                // --no-shadows
    bool boot = false;                     // --boot: a script starts at the start-up scene
    std::string ads;                       // --ads SETTINGS: the local test ad networks
    int bareWindow = 0;                    // --bare-window N: N empty frames, no game
    std::string recordFile;                // --record FILE: the run's match record
};

class DesktopCommandLine {
public:
    struct Result {
        DesktopOptions options;
        std::string error;  // empty when the line was read
    };
    static Result parse(const std::vector<std::string>& args);
    static std::string helpText();
};

}  // namespace velmora::desktop
