#pragma once
// A match's record: what a run started with (seed, the tuning data's hash, the options that
// change the game, the saved values it found) and everything that reached the game from
// outside, frame by frame: the input queued before each frame, the script commands that act
// on the game directly, the bot's button clicks, frames of another length than 1/60 s, and
// changes of the screen. Played on a fresh engine, it ends in the very same state.
//
// The text form, one item a line, words separated by one space; text is escaped (\\, \s for
// a space, \t, \n, \r), so every word is free of spaces and line breaks:
//   velmora-record 1
//   seed N
//   tuning HEX16                  the tuning files' hash (StateHash::tuningHash)
//   memory-mb N
//   screen W H
//   platform NAME
//   boot 0|1
//   ads SETTINGS                  (escaped; "-" for none)
//   pref KEY int|float|string VALUE   (any number; the store before the game started)
//   events
//   F touch ID began|moved|stationary|ended|canceled X Y
//   F button B down|up
//   F pointer X Y
//   F key NAME down|up
//   F text TEXT
//   F step SECONDS                frame F ran for SECONDS instead of 1/60 s
//   F screen W H PLATFORM         the device's screen from frame F on
//   F script LINE                 a script command run before frame F (call, seed, ...)
//   F click NAME                  a showing button clicked by name before frame F
//   end F                         the last frame
// F is the frame count when the item came (the frames run so far); it never goes back,
// except to 0 after `script restart`. Lines starting with '#' are comments.
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Input.h"
#include "platform/prefs/Preferences.h"

namespace velmora::headless {

// A record file that cannot be read: the 1-based line (0 for the file as a whole).
class RecordError : public std::runtime_error {
public:
    RecordError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_ = 0;
};

class MatchRecord {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "velmora-record";
    // Limits of a record's numbers, as a script's (a typo cannot hang a replay).
    static constexpr std::int64_t kMaxFrame = 100'000'000;  // about 19 days at 60 a second
    static constexpr std::size_t kMaxEvents = 10'000'000;   // some 46 hours of a window's frames
    static constexpr double kMaxStepSeconds = 60.0;
    static constexpr int kMaxScreen = 100'000;

    enum class Kind { Touch, Button, Pointer, Key, Text, Step, Screen, Script, Click };
    struct Event {
        std::int64_t frame = 0;
        Kind kind = Kind::Touch;
        int id = 0;     // finger, button; screen width
        int other = 0;  // screen height
        bool down = false;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        float x = 0.0f, y = 0.0f;  // a position; step's seconds in x
        std::string text;          // key name, text typed, script line, button name, platform
        int line = 0;              // line of the file it was read from
    };

    std::uint64_t seed = 1;
    std::string tuning;  // 16 hex digits
    int memoryMB = 2048;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string platform = "headless";
    bool boot = false;
    std::string ads;
    std::vector<std::pair<std::string, engine::PrefValue>> prefs;
    std::vector<Event> events;
    std::int64_t endFrame = 0;

    // Recording.
    void addInput(std::int64_t frame, const engine::Input::Queued& queued);
    void addStep(std::int64_t frame, float seconds);
    void addScreen(std::int64_t frame, int width, int height, const std::string& platformName);
    void addScript(std::int64_t frame, const std::string& line);
    void addClick(std::int64_t frame, const std::string& name);

    void write(std::ostream& out) const;
    // Writes the record file; false (with `error` set) when it cannot be written.
    bool save(const std::string& path, std::string& error) const;
    // Reads a record; throws RecordError naming the line.
    static MatchRecord parse(std::string_view text);
    static MatchRecord load(const std::string& path);

    static std::string escape(std::string_view text);
    // Throws std::invalid_argument on a lone or unknown backslash.
    static std::string unescape(std::string_view text);
};

}  // namespace velmora::headless
