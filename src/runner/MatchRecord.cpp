/*
 * Keeps a run as a header, preferences and a list of events, and turns it into line-based text and
 * back. The add methods append events in the order they are called; write prints them after the
 * header, and parse reads the same layout in strict order, refusing a bad line with its number.
 * Both directions rest on one rule: a line is words parted by single spaces, so free text goes
 * through escape on the way out and unescape on the way in. A change to what write prints needs
 * the matching change in parse.
 */
#include "runner/MatchRecord.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

#include "runner/ScriptError.h"
#include "runner/ScriptParser.h"

namespace velmora::headless {

namespace {

// The order must follow engine::TouchPhase: write uses the phase's value as an index here, and
// parse casts the index it finds back to a phase.
constexpr const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};

// The shortest text that reads back as the same float, so a replay queues the very value.
std::string floatText(float v) {
    // The result is not null-terminated, so the string is built up to done.ptr. For example 0.1f
    // gives "0.1" and 1.0f gives "1".
    char buffer[32] = {};
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, done.ptr);
}

// Splits at each single space and keeps empty words: "a  b" gives "a", "" and "b", so a doubled or
// trailing space shows up as a wrong word count. An empty line gives one empty word, so word 0
// exists in any case. The words are views into the line and must not outlive its text.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(at, end - at));
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
    return words;
}

// Reads one line's words; every failure names the line.
class Words {
public:
    Words(int line, std::string_view text) : line_(line), words_(splitWords(text)) {}

    std::size_t size() const { return words_.size(); }
    // Does not check the index. Callers go past word 0 only after expectCount or a look at size().
    std::string_view operator[](std::size_t i) const { return words_[i]; }
    [[noreturn]] void fail(const std::string& message) const { throw RecordError(line_, message); }

    void expectCount(std::size_t n, const std::string& shape) const {
        if (words_.size() != n) fail("expected '" + shape + "'");
    }
    // Both limits are inclusive. Callers that cast the result to int pass limits that fit an int,
    // so the cast loses nothing.
    std::int64_t integer(std::size_t i, const char* what, std::int64_t min,
                         std::int64_t max) const {
        const auto v = ScriptParser::toInteger(words_[i]);
        if (!v || *v < min || *v > max)
            fail(std::string(what) + " must be an integer from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", got '" + std::string(words_[i]) + "'");
        return *v;
    }
    float number(std::size_t i, const char* what, double min, double max) const {
        float v = 0.0f;
        const std::string_view w = words_[i];
        // The whole word has to be used up, so "1.5x" is refused although its start is a number.
        // The isfinite test is needed as well, because from_chars accepts "inf" and "nan".
        const auto done = std::from_chars(w.data(), w.data() + w.size(), v);
        if (w.empty() || done.ec != std::errc() || done.ptr != w.data() + w.size() ||
            !std::isfinite(v) || v < min || v > max)
            fail(std::string(what) + " must be a number from " +
                 floatText(static_cast<float>(min)) + " to " + floatText(static_cast<float>(max)) +
                 ", got '" + std::string(w) + "'");
        return v;
    }
    std::string text(std::size_t i) const {
        // unescape knows nothing of lines, so its exception is turned into a RecordError that
        // carries this line's number. fail does not return, which is why nothing follows the
        // catch.
        try {
            return MatchRecord::unescape(words_[i]);
        } catch (const std::invalid_argument& e) {
            fail(e.what());
        }
    }
    bool downUp(std::size_t i) const {
        if (words_[i] == "down") return true;
        if (words_[i] != "up")
            fail("expected 'down' or 'up', got '" + std::string(words_[i]) + "'");
        return false;
    }

private:
    int line_ = 0;
    std::vector<std::string_view> words_;
};

// A recorded command acts on the game at once: one that ran frames or queued input would
// come twice, since those are in the record on their own.
void checkScriptLine(int line, const std::string& text) {
    std::optional<ScriptCommand> cmd;
    // The script parser's own error is passed on as a RecordError, so a caller of parse has one
    // kind of exception to handle for a bad script line.
    try {
        cmd = ScriptParser::parseLine(line, text);
    } catch (const ScriptError& e) {
        throw RecordError(line, e.what());
    }
    if (!cmd) throw RecordError(line, "a recorded command is empty");
    if (!actsOutsideInput(cmd->verb)) {
        throw RecordError(line, "a recorded command runs no frames and queues no input: '" + text +
                                    "' is not one (call, place, set-memory, seed, load, "
                                    "spawn, set-pref, set-ads, restart)");
    }
}

}  // namespace

// Makes any text a single word without line breaks, so "a b" becomes "a\sb". The backslash is
// doubled so that unescape can tell a written one from the start of an escape. The carriage return
// is escaped too, because parse drops one at the end of a line.
std::string MatchRecord::escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ' ':
                out += "\\s";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    // "-" stands for the empty text, so a text that is a dash is written escaped.
    if (out.empty()) return "-";
    return out == "-" ? "\\-" : out;
}

// Reverses escape. Only a word that is exactly "-" means the empty text; a dash inside a longer
// word, as in "a-b", is copied as it is, and "\-" gives back a lone dash.
std::string MatchRecord::unescape(std::string_view text) {
    if (text == "-") return {};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; the test has to come before the switch
        // reads it, or a text ending in a backslash would be read past its end.
        if (++i == text.size()) throw std::invalid_argument("a backslash ends the text");
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 's':
                out += ' ';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '-':
                out += '-';
                break;
            default:
                throw std::invalid_argument(std::string("unknown escape '\\") + text[i] + "'");
        }
    }
    return out;
}

// Copies the fields without regard to the kind; write later prints only those that the kind uses,
// so a button's position, for example, does not reach the file.
void MatchRecord::addInput(std::int64_t frame, const engine::Input::Queued& q) {
    using K = engine::Input::Queued::Kind;
    Event e;
    e.frame = frame;
    e.id = q.id;
    e.down = q.down;
    e.phase = q.phase;
    e.x = q.position.x;
    e.y = q.position.y;
    e.text = q.text;
    switch (q.kind) {
        case K::Touch:
            e.kind = Kind::Touch;
            break;
        case K::Button:
            e.kind = Kind::Button;
            break;
        case K::Position:
            e.kind = Kind::Pointer;
            break;
        case K::Key:
            e.kind = Kind::Key;
            break;
        case K::Text:
            e.kind = Kind::Text;
            break;
    }
    events.push_back(std::move(e));
}

void MatchRecord::addStep(std::int64_t frame, float seconds) {
    Event e;
    e.frame = frame;
    e.kind = Kind::Step;
    // A step has no position, so its length travels in x, and parse puts it back there.
    e.x = seconds;
    events.push_back(std::move(e));
}

void MatchRecord::addScreen(std::int64_t frame, int width, int height,
                            const std::string& platformName) {
    Event e;
    e.frame = frame;
    e.kind = Kind::Screen;
    // The width and height use the two integer fields, id and other, and the platform's name uses
    // text.
    e.id = width;
    e.other = height;
    e.text = platformName;
    events.push_back(std::move(e));
}

void MatchRecord::addScript(std::int64_t frame, const std::string& line) {
    Event e;
    e.frame = frame;
    e.kind = Kind::Script;
    // Holds the whole command with its spaces; write escapes them so that it stays one word, as in
    // "set-memory\s512".
    e.text = line;
    events.push_back(std::move(e));
}

void MatchRecord::addClick(std::int64_t frame, const std::string& name) {
    Event e;
    e.frame = frame;
    e.kind = Kind::Click;
    e.text = name;
    events.push_back(std::move(e));
}

// The seven header items must come in the order of parse's header list, which accepts no other.
// The events go out as they were added, without sorting.
void MatchRecord::write(std::ostream& out) const {
    out << kMagic << ' ' << kVersion << '\n'
        << "seed " << seed << '\n'
        << "tuning " << tuning << '\n'
        << "memory-mb " << memoryMB << '\n'
        << "screen " << screenWidth << ' ' << screenHeight << '\n'
        << "platform " << escape(platform) << '\n'
        << "boot " << (boot ? 1 : 0) << '\n'
        << "ads " << escape(ads) << '\n';
    for (const auto& [key, value] : prefs) {
        // The type is written out because the value alone would not tell it: int 1 and float 1
        // both print as "1".
        out << "pref " << escape(key) << ' ';
        if (const int* i = std::get_if<int>(&value))
            out << "int " << *i;
        else if (const float* f = std::get_if<float>(&value))
            out << "float " << floatText(*f);
        else
            out << "string " << escape(std::get<std::string>(value));
        out << '\n';
    }
    out << "events\n";
    for (const Event& e : events) {
        out << e.frame << ' ';
        switch (e.kind) {
            case Kind::Touch:
                out << "touch " << e.id << ' ' << kPhases[static_cast<int>(e.phase)] << ' '
                    << floatText(e.x) << ' ' << floatText(e.y);
                break;
            case Kind::Button:
                out << "button " << e.id << ' ' << (e.down ? "down" : "up");
                break;
            case Kind::Pointer:
                out << "pointer " << floatText(e.x) << ' ' << floatText(e.y);
                break;
            case Kind::Key:
                out << "key " << escape(e.text) << ' ' << (e.down ? "down" : "up");
                break;
            case Kind::Text:
                out << "text " << escape(e.text);
                break;
            case Kind::Step:
                out << "step " << floatText(e.x);
                break;
            case Kind::Screen:
                out << "screen " << e.id << ' ' << e.other << ' ' << escape(e.text);
                break;
            case Kind::Script:
                out << "script " << escape(e.text);
                break;
            case Kind::Click:
                out << "click " << escape(e.text);
                break;
        }
        out << '\n';
    }
    // The line break matters here: parse refuses an end line without one, since its number might
    // be cut off.
    out << "end " << endFrame << '\n';
}

bool MatchRecord::save(const std::string& path, std::string& error) const {
    // Binary mode keeps each line break a single '\n' on every platform; trunc replaces an earlier
    // record at this path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) write(out);
    // Flushed before the test, so a failure to write out buffered text is reported too. A file
    // that could not be opened ends at the same test, because its stream is already in a failed
    // state.
    out.flush();
    if (!out) {
        error = "cannot write the record file '" + path + "'";
        return false;
    }
    return true;
}

MatchRecord MatchRecord::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecordError(0, "cannot read the record file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

// Walks the source line by line through fixed stages: the version line, the seven header items,
// the preferences, "events", the events and "end". Each line is handled by the stage reached so
// far, and the first one that does not fit throws, so a caller gets a complete record or none.
MatchRecord MatchRecord::parse(std::string_view source) {
    MatchRecord r;
    // The header's items in their order; each once.
    const char* const header[] = {"seed",     "tuning", "memory-mb", "screen",
                                  "platform", "boot",   "ads"};
    // Counts the header items read and so is also the index of the next one expected.
    std::size_t headerSeen = 0;
    bool inEvents = false;
    bool ended = false;
    bool sawMagic = false;
    std::int64_t lastFrame = 0;
    // True just after a recorded restart, when the next frame number may be lower because the new
    // engine counts from 0 again.
    bool restartPending = false;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < source.size()) {
        std::size_t next = source.find('\n', at);
        if (next == std::string_view::npos) next = source.size();
        std::string_view line = source.substr(at, next - at);
        const bool broken = next < source.size();  // the line ends with its line break
        // For a last line without a line break this goes one past the end, which also stops the
        // loop.
        at = next + 1;
        ++lineNumber;
        // Lets a record whose line ends were changed to "\r\n" still be read.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!sawMagic) {
            const std::string first = std::string(kMagic) + " " + std::to_string(kVersion);
            // The name is tested apart from the version, so that another kind of file and a record
            // of another version get different messages.
            if (line.substr(0, std::string_view(kMagic).size()) != kMagic)
                throw RecordError(lineNumber,
                                  "not a match record (the first line must be '" + first + "')");
            if (line != first)
                throw RecordError(lineNumber, "record version '" + std::string(line) +
                                                  "' is not known (this program reads '" + first +
                                                  "')");
            sawMagic = true;
            continue;
        }
        // Blank lines and lines starting with '#' may stand anywhere after the first line, even
        // after "end"; they still count in the line numbers.
        if (line.empty() || line.front() == '#') continue;
        if (ended) throw RecordError(lineNumber, "nothing may follow 'end'");
        const Words w(lineNumber, line);
        if (!inEvents) {
            if (w[0] == "events") {
                w.expectCount(1, "events");
                // headerSeen is below the list's size here, so it safely names the first item that
                // is missing.
                if (headerSeen < std::size(header))
                    w.fail(std::string("the header lacks '") + header[headerSeen] + "'");
                inEvents = true;
                continue;
            }
            if (w[0] == "pref") {
                // Preferences may start only when the header is complete. They are kept in file
                // order, and a repeated key is not merged.
                if (headerSeen < std::size(header))
                    w.fail(std::string("the header lacks '") + header[headerSeen] + "'");
                w.expectCount(4, "pref KEY int|float|string VALUE");
                const std::string key = w.text(1);
                if (w[2] == "int")
                    r.prefs.emplace_back(key, static_cast<int>(w.integer(3, "an int preference",
                                                                         INT32_MIN, INT32_MAX)));
                else if (w[2] == "float")
                    r.prefs.emplace_back(
                        key, w.number(3, "a float preference", -std::numeric_limits<float>::max(),
                                      std::numeric_limits<float>::max()));
                else if (w[2] == "string")
                    r.prefs.emplace_back(key, w.text(3));
                else
                    w.fail("a preference's type is int, float or string, got '" +
                           std::string(w[2]) + "'");
                continue;
            }
            // Enforces order, presence and no repeats in one test: after "seed", a line "boot 1"
            // fails with "expected 'tuning', got 'boot'". Once all seven are read, only "pref" and
            // "events" are left, and both were handled above.
            if (headerSeen == std::size(header) || w[0] != header[headerSeen])
                w.fail("expected '" +
                       std::string(headerSeen < std::size(header) ? header[headerSeen] : "events") +
                       "', got '" + std::string(w[0]) + "'");
            // Switches on the index before the increment, so the case numbers are positions in the
            // header list: 0 is "seed" and the default is "ads". Changing the list means
            // renumbering the cases.
            switch (headerSeen++) {
                case 0:
                    w.expectCount(2, "seed N");
                    r.seed = static_cast<std::uint64_t>(
                        w.integer(1, "seed", 0, std::numeric_limits<std::int64_t>::max()));
                    break;
                case 1:
                    w.expectCount(2, "tuning HEX16");
                    if (w[1].size() != 16 ||
                        w[1].find_first_not_of("0123456789abcdef") != std::string_view::npos)
                        w.fail("tuning must be 16 lower-case hex digits");
                    r.tuning = std::string(w[1]);
                    break;
                case 2:
                    w.expectCount(2, "memory-mb N");
                    r.memoryMB =
                        static_cast<int>(w.integer(1, "memory-mb", 1, ScriptParser::kMaxMemoryMB));
                    break;
                case 3:
                    w.expectCount(3, "screen W H");
                    r.screenWidth = static_cast<int>(w.integer(1, "screen width", 1, kMaxScreen));
                    r.screenHeight = static_cast<int>(w.integer(2, "screen height", 1, kMaxScreen));
                    break;
                case 4:
                    w.expectCount(2, "platform NAME");
                    r.platform = w.text(1);
                    break;
                case 5:
                    w.expectCount(2, "boot 0|1");
                    r.boot = w.integer(1, "boot", 0, 1) == 1;
                    break;
                default:
                    w.expectCount(2, "ads SETTINGS");
                    r.ads = w.text(1);
                    break;
            }
            continue;
        }
        // Tested before the frame number is read, because this is the one line after "events" that
        // does not begin with a frame.
        if (w[0] == "end") {
            w.expectCount(2, "end F");
            // Without its line break the number itself may be cut ("end 1" of "end 12").
            if (!broken) w.fail("the 'end' line has no line break (cut short?)");
            r.endFrame = w.integer(1, "the end frame", 0, kMaxFrame);
            // The end may lie before the last event's frame only when that event is a restart: a
            // restart at frame 300 followed by "end 20" is accepted.
            if (!restartPending && r.endFrame < lastFrame)
                w.fail("the end frame " + std::to_string(r.endFrame) + " is before frame " +
                       std::to_string(lastFrame));
            ended = true;
            continue;
        }
        // Makes w[1] valid for the event name below; each branch then checks the exact count for
        // its own words.
        if (w.size() < 2) w.fail("expected 'FRAME WHAT ...' or 'end FRAME'");
        if (r.events.size() >= kMaxEvents)
            w.fail("more than " + std::to_string(kMaxEvents) + " events");
        Event e;
        e.line = lineNumber;
        e.frame = w.integer(0, "the frame", 0, kMaxFrame);
        // Equal frames are fine, as several events can fall in one frame. With a restart at 300, a
        // next event at 5 passes, and one at 4 after that fails.
        if (e.frame < lastFrame && !restartPending)
            w.fail("frame " + std::to_string(e.frame) + " comes after frame " +
                   std::to_string(lastFrame) + " (frames never go back but after a restart)");
        // The allowance covers a single event; from there on the order is checked against the new
        // run's frames.
        restartPending = false;
        lastFrame = e.frame;
        const std::string_view what = w[1];
        const double c = ScriptParser::kMaxCoordinate;
        if (what == "touch") {
            w.expectCount(6, "F touch ID PHASE X Y");
            e.kind = Kind::Touch;
            // Any int: a browser's touch identifiers are its own numbers.
            e.id = static_cast<int>(w.integer(2, "the finger", INT32_MIN, INT32_MAX));
            bool known = false;
            // Runs over all five entries of kPhases, so a phase added there needs this limit
            // raised as well.
            for (int p = 0; p < 5; ++p)
                if (w[3] == kPhases[p]) {
                    e.phase = static_cast<engine::TouchPhase>(p);
                    known = true;
                }
            if (!known)
                w.fail("a touch's phase is began, moved, stationary, ended or canceled, got '" +
                       std::string(w[3]) + "'");
            // Coordinates have the script parser's limit in both directions, so negative positions
            // are allowed.
            e.x = w.number(4, "x", -c, c);
            e.y = w.number(5, "y", -c, c);
        } else if (what == "button") {
            w.expectCount(4, "F button B down|up");
            e.kind = Kind::Button;
            e.id = static_cast<int>(w.integer(2, "the button", 0, engine::Input::kButtons - 1));
            e.down = w.downUp(3);
        } else if (what == "pointer") {
            w.expectCount(4, "F pointer X Y");
            e.kind = Kind::Pointer;
            e.x = w.number(2, "x", -c, c);
            e.y = w.number(3, "y", -c, c);
        } else if (what == "key") {
            w.expectCount(4, "F key NAME down|up");
            e.kind = Kind::Key;
            e.text = w.text(2);
            e.down = w.downUp(3);
        } else if (what == "text") {
            w.expectCount(3, "F text TEXT");
            e.kind = Kind::Text;
            e.text = w.text(2);
        } else if (what == "step") {
            w.expectCount(3, "F step SECONDS");
            e.kind = Kind::Step;
            e.x = w.number(2, "a step's seconds", 0.0, kMaxStepSeconds);
        } else if (what == "screen") {
            w.expectCount(5, "F screen W H PLATFORM");
            e.kind = Kind::Screen;
            e.id = static_cast<int>(w.integer(2, "screen width", 1, kMaxScreen));
            e.other = static_cast<int>(w.integer(3, "screen height", 1, kMaxScreen));
            e.text = w.text(4);
        } else if (what == "script") {
            w.expectCount(3, "F script LINE");
            e.kind = Kind::Script;
            e.text = w.text(2);
            // Checked while reading, so a command that does not belong in a record stops the load
            // with its line number, before any replay begins.
            checkScriptLine(lineNumber, e.text);
            // Only this exact text counts as a restart; any other command leaves the frame order
            // in force.
            restartPending = e.text == "restart";
        } else if (what == "click") {
            w.expectCount(3, "F click NAME");
            e.kind = Kind::Click;
            e.text = w.text(2);
        } else {
            w.fail("unknown event '" + std::string(what) +
                   "' (events: touch, button, pointer, key, text, step, screen, script, click)");
        }
        r.events.push_back(std::move(e));
    }
    if (!sawMagic) throw RecordError(1, "the record is empty");
    if (!inEvents) throw RecordError(lineNumber, "the record has no 'events' line");
    if (!ended)
        throw RecordError(lineNumber, "the record ends without its 'end' line (cut short?)");
    return r;
}

}  // namespace velmora::headless
