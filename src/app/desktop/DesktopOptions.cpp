/*
 * Turns the argument list into DesktopOptions with CLI11, or into a message saying why it cannot.
 * describe() declares the options once for both parse() and helpText(), so the help matches what
 * is read. Number options go through addNumber(), which checks the text against a range before
 * storing it, and frame shots stay text until the whole line is accepted. A refused line comes
 * back in Result::error and does not end the process.
 */
#include "app/desktop/DesktopOptions.h"

#include <CLI/CLI.hpp>  // Required for: CLI::App (options and generated help)
#include <charconv>
#include <cmath>
#include <functional>

#include "platform/ads/AdConfig.h"

namespace velmora::desktop {

namespace {

constexpr const char* kProgram = "velmora";

// A raw string: its line breaks and leading spaces belong to the help text.
constexpr const char* kControls =
    R"(Keys: a / left / 1 left shot, s / up / 2 straight shot, d / right / 3 right shot,
      p / escape pause, f3 the developer overlay; every key also reaches the game (with the
      overlay showing, "b" launches a test shuttle).
Mouse: the left button is a finger (tap, drag, swipe); with the overlay's CAMERA view, left,
       right and middle buttons orbit, pan and zoom the free-look camera.
Gamepad: a left-stick flick swipes the shot control, X / A / B the left, straight and right
         shots, start pauses; in menus the d-pad moves the focus and A presses it.)";

// The whole word must be the number: "12px" or "" is not one.
template <class T>
bool readNumber(const std::string& s, T& out) {
    // On false, a floating-point `out` is untouched, but a whole number may have been written:
    // "12px" leaves 12 there. Callers must go by the result.
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            const double v = std::stod(s, &used);
            // stod stops at the first character it cannot use and accepts "inf" and "nan", so both
            // the length and the value are tested. Text it cannot read or that is out of range
            // throws, which also ends in false.
            if (used != s.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        // from_chars takes no leading space or plus sign, and reports a value too large for T
        // through `ec`.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    }
}

// A bound of a range as people write it: "64", "0.25", "1000000".
std::string bound(double v) {
    // Whole numbers are handled first, since trimming the zeros of "64.000000" would leave "64.".
    // Others lose only trailing zeros: "0.250000" becomes "0.25".
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

// A number option from `min` to `max`: checked every time it is given, then stored.
template <class T>
void addNumber(CLI::App& app, const std::string& name, const std::string& typeName,
               const std::string& description, T min, T max, std::function<void(T)> store) {
    // In CLI11 an empty string from a validator means accepted, and other text is the error. Both
    // ends of the range are allowed: 12 for --width gives "needs a number from 64 to 16384, not
    // '12'".
    const CLI::Validator inRange(
        [min, max](std::string& text) {
            T n{};
            if (readNumber(text, n) && n >= min && n <= max) return std::string();
            return "needs a number from " + bound(static_cast<double>(min)) + " to " +
                   bound(static_cast<double>(max)) + ", not '" + text + "'";
        },
        "");
    // Declared as a text option, so readNumber() decides what a number is, both in the check and
    // when storing.
    app.add_option_function<std::string>(
           name,
           [store](const std::string& text) {
               T n{};
               // The result is not tested because the check has already read this same text
               // successfully.
               readNumber(text, n);
               store(n);
           },
           description)
        ->type_name(typeName)
        ->check(inRange);
}

// FRAME:FILE with a frame number from 1, or nothing when the text is not that.
std::optional<DesktopOptions::FrameShot> frameShot(const std::string& text) {
    // Split at the first colon, so the file name may hold more of them: "12:a:b.png" is frame 12
    // and file "a:b.png". "12:" and ":a.png" are refused, as each lacks one half.
    const auto colon = text.find(':');
    long frame = 0;
    if (colon == std::string::npos || colon + 1 >= text.size() ||
        !readNumber(text.substr(0, colon), frame) || frame < 1)
        return std::nullopt;
    return DesktopOptions::FrameShot{frame, text.substr(colon + 1)};
}

// The program's options over `o`; the frame shots wait in `shots` until the line is read.
void describe(CLI::App& app, DesktopOptions& o, std::vector<std::string>& shots) {
    // Set before any option is added, since CLI11 gives these defaults to options as they are
    // created. With TakeLast, "--width 800 --width 640" means 640; the repeatable options below
    // ask for TakeAll instead.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.get_formatter()->column_width(30);
    app.footer(kControls);

    app.add_option("--script", o.scriptFile,
                   "play a scenario script (the headless runner's language) in the window")
        ->type_name("FILE");
    app.add_option("--screenshot", o.screenshotFile, "write the last frame as a PNG at the end")
        ->type_name("OUT.png");
    app.add_option("--screenshot-at", shots, "write frame N as a PNG (repeatable)")
        ->type_name("N:OUT.png")
        ->expected(1)
        ->allow_extra_args(false)  // one value each time: `--mark A B` is not two marks
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator(
            [](std::string& text) {
                // The same function that parse() uses later to split the text, so check and use
                // agree on what is valid.
                return frameShot(text)
                           ? std::string()
                           : "needs FRAME:FILE with a frame number from 1, not '" + text + "'";
            },
            ""));
    app.add_option("--mark", o.marks,
                   "with each screenshot write OUT.png.json: where object NAME is on\n"
                   "it (a 3D object's screen point, an interface element's rectangle);\n"
                   "repeatable")
        ->type_name("NAME")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--fast", o.fast, "do not pace the frames to real time (scripts and benchmarks)");
    app.add_flag("--stats", o.stats,
                 "print frame times (median, 99th percentile) and draw calls at the end");
    app.add_option("--frame-log", o.frameLogFile,
                   "write each frame's time (engine, drawing, GPU) and what it did\n"
                   "(scene loads, programs linked, uploads) to FILE, a line a frame")
        ->type_name("FILE");
    // The lambdas here hold `o` by reference, so it must live as long as `app` can still parse.
    addNumber<double>(app, "--quit-after", "SECONDS", "end after this much real time", 0.0, 1e6,
                      [&o](double v) { o.quitAfter = v; });
    addNumber<int>(app, "--width", "W", "window width in pixels (default 1280)", 64, 16384,
                   [&o](int v) { o.width = v; });
    addNumber<int>(app, "--height", "H", "window height in pixels (default 720)", 64, 16384,
                   [&o](int v) { o.height = v; });
    app.add_flag("--fullscreen", o.fullscreen, "full screen on the primary monitor");
    app.add_flag("--hidden", o.hidden, "no visible window");
    // The field says what is wanted while the flag says what is not, so a callback stores false.
    app.add_flag_callback(
        "--no-sound", [&o] { o.sound = false; }, "do not open a sound device");
    app.add_flag("--quiet", o.quiet, "no log lines on stderr");
    // Read as a signed number so that the range refuses a negative seed; cast straight to unsigned
    // it would wrap to a huge one.
    addNumber<long long>(app, "--seed", "N", "the random seed (default 1)", 0, 1'000'000'000,
                         [&o](long long v) { o.seed = static_cast<std::uint64_t>(v); });
    addNumber<int>(app, "--memory-mb", "N", "play a device with N MB of memory", 1, 1 << 20,
                   [&o](int v) { o.memoryMB = v; });
    app.add_option("--prefs", o.prefsPath, "the preference file (default: the user's data folder)")
        ->type_name("PATH");
    // Stored in an optional, so a run without the flag leaves the engine's quality setting alone.
    addNumber<int>(app, "--samples", "N", "anti-aliasing samples (default: the quality setting)", 1,
                   16, [&o](int v) { o.samples = v; });
    addNumber<float>(app, "--resolution-scale", "F",
                     "draw the 3D scene at F (0.25..1) of the window's resolution", 0.25f, 1.0f,
                     [&o](float v) { o.resolutionScale = v; });
    app.add_flag("--no-shadows", o.noShadows, "turn shadows off");
    app.add_option("--record", o.recordFile,
                   "write the run's match record to FILE at the end\n"
                   "(velmora-headless replay FILE plays it)")
        ->type_name("FILE");
    app.add_flag("--boot", o.boot,
                 "with --script: start at the start-up scene (playing always does)");
    app.add_option("--ads", o.ads,
                   "the local test ad networks, e.g. fill=0.5,latency=2,fail=No fill,\n"
                   "countdown=5,analytics=available (playing: fill=1 unless set; a script:\n"
                   "fill=0)")
        ->type_name("SETTINGS")
        ->check(CLI::Validator(
            [](std::string& text) { return engine::AdConfig::problemWith(text); }, ""));
    // The smallest count is 1, so a bareWindow of 0 can only mean that the option was not given.
    addNumber<int>(app, "--bare-window", "N",
                   "show N empty frames in the window and end, no game (memory baseline)", 1,
                   1'000'000, [&o](int v) { o.bareWindow = v; });
}

// The message for a line CLI11 refused.
std::string whyNotRead(const CLI::App& app, const CLI::ParseError& e) {
    // CLI11's own words serve for other errors. Left-over words get a message of their own, such
    // as "unknown options or arguments: --foo bar (see velmora --help)".
    std::string what = e.what();
    // CLI11 lists left-over words in reverse; name them in the order they were given.
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const std::vector<std::string> extra = app.remaining();
        what = (extra.size() == 1 ? "unknown option or argument: "
                                  : "unknown options or arguments: ") +
               CLI::detail::join(extra, " ");
    }
    return what + " (see " + kProgram + " --help)";
}

}  // namespace

DesktopCommandLine::Result DesktopCommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    std::vector<std::string> shots;
    CLI::App app("velmora: Velmora Court Legends 3d in a window.", kProgram);
    describe(app, r.options, shots);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
    // CallForHelp is itself a ParseError, so its handler must come first; the other way round,
    // --help would be reported as an error.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        r.options.help = true;
        return r;
    } catch (const CLI::ParseError& e) {
        // The options may be partly filled by now, so a caller has to look at `error` before using
        // them.
        r.error = whyNotRead(app, e);
        return r;
    }
    // The optional is read without a test because describe()'s check let only texts through that
    // frameShot() can split. The shots keep the order in which they were given.
    for (const std::string& shot : shots) r.options.frameShots.push_back(*frameShot(shot));
    return r;
}

// Builds the same table as parse() but reads no arguments. The two locals exist only because
// describe() binds its options to them, and they must outlive the help() call.
std::string DesktopCommandLine::helpText() {
    DesktopOptions unused;
    std::vector<std::string> shots;
    CLI::App app("velmora: Velmora Court Legends 3d in a window.", kProgram);
    describe(app, unused, shots);
    return app.help();
}

}  // namespace velmora::desktop
