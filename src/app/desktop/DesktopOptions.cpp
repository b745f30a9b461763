#include "app/desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>

namespace velmora::desktop {

namespace {

template <class T>
bool readNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            const double v = std::stod(s, &used);
            if (used != s.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    }
}

}  // namespace

DesktopCommandLine::Result DesktopCommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    DesktopOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](auto& out, auto min, auto max) {
            const std::string* v = value();
            if (!v) return false;
            using T = std::remove_reference_t<decltype(out)>;
            T n{};
            if (!readNumber(*v, n) || n < static_cast<T>(min) || n > static_cast<T>(max)) {
                r.error = a + " needs a number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", not '" + *v + "'";
                return false;
            }
            out = n;
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            const std::string* v = value();
            if (!v) return r;
            o.scriptFile = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v) return r;
            o.screenshotFile = *v;
        } else if (a == "--screenshot-at") {
            const std::string* v = value();
            if (!v) return r;
            const auto colon = v->find(':');
            long frame = 0;
            if (colon == std::string::npos || colon + 1 >= v->size() ||
                !readNumber(v->substr(0, colon), frame) || frame < 1) {
                r.error =
                    "--screenshot-at needs FRAME:FILE with a frame number from 1, not '" + *v + "'";
                return r;
            }
            o.frameShots.push_back({frame, v->substr(colon + 1)});
        } else if (a == "--mark") {
            const std::string* v = value();
            if (!v) return r;
            o.marks.push_back(*v);
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--quit-after") {
            if (!number(o.quitAfter, 0.0, 1e6)) return r;
        } else if (a == "--width") {
            if (!number(o.width, 64, 16384)) return r;
        } else if (a == "--height") {
            if (!number(o.height, 64, 16384)) return r;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--hidden") {
            o.hidden = true;
        } else if (a == "--no-sound") {
            o.sound = false;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--seed") {
            long long seed = 0;
            if (!number(seed, 0, 1000000000)) return r;
            o.seed = static_cast<std::uint64_t>(seed);
        } else if (a == "--memory-mb") {
            int mb = 0;
            if (!number(mb, 1, 1 << 20)) return r;
            o.memoryMB = mb;
        } else if (a == "--prefs") {
            const std::string* v = value();
            if (!v) return r;
            o.prefsPath = *v;
        } else if (a == "--samples") {
            int n = 0;
            if (!number(n, 1, 16)) return r;
            o.samples = n;
        } else if (a == "--resolution-scale") {
            float f = 0.0f;
            if (!number(f, 0.25, 1.0)) return r;
            o.resolutionScale = f;
        } else if (a == "--no-shadows") {
            o.noShadows = true;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    return r;
}

std::string DesktopCommandLine::helpText() {
    return R"(velmora: Velmora Court Legends 3d in a window.

Usage: velmora [options]
  --script FILE             play a scenario script (the headless runner's language) in the window
  --screenshot OUT.png      write the last frame as a PNG at the end
  --screenshot-at N:OUT.png write frame N as a PNG (repeatable)
  --mark NAME               with each screenshot write OUT.png.json: where object NAME is on it
                            (a 3D object's screen point, an interface element's rectangle)
  --fast                    do not pace the frames to real time (scripts and benchmarks)
  --stats                   print frame times (median, 99th percentile) and draw calls at the end
  --quit-after SECONDS      end after this much real time
  --width W --height H      window size in pixels (default 1280 x 720)
  --fullscreen              full screen on the primary monitor
  --hidden                  no visible window
  --no-sound                do not open a sound device
  --quiet                   no log lines on stderr
  --seed N                  the random seed (default 1)
  --memory-mb N             play a device with N MB of memory
  --prefs PATH              the preference file (default: the user's data folder)
  --samples N               anti-aliasing samples (default: the quality setting)
  --resolution-scale F      draw the 3D scene at F (0.25..1) of the window's resolution
  --no-shadows              turn shadows off

Keys: a / left / 1 left shot, s / up / 2 straight shot, d / right / 3 right shot,
      p / escape pause; every key also reaches the game ("b" launches the test shuttle).
Mouse: the left button is a finger (tap, drag, swipe); left, right and middle buttons drive
       the free-look camera where the scene has one.
)";
}

}  // namespace velmora::desktop
