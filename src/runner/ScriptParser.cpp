/*
 * Turns scenario text into ScriptCommand values, rejecting a malformed line with a ScriptError
 * that carries its number. The whole-script entry cuts the source at line breaks and passes each
 * piece to the single-line entry, which builds a throwaway reader over that text. The reader
 * splits the line into words with offsets, finds the verb in a shared table, then checks the word
 * count before it touches any argument. Words and helper results are views into the caller's text;
 * a finished command owns its strings, so it may outlive the source. The strict number readers
 * underneath are public and keep no state.
 */
#include "runner/ScriptParser.h"

#include <charconv>  // Required for: std::from_chars
#include <cmath>
#include <limits>
#include <map>

#include "platform/ads/AdConfig.h"
#include "runner/ScriptError.h"

namespace velmora::headless {

namespace {

// A word of a line and where it sits, so names can be cut from the original text.
struct Word {
    std::string_view text;
    // Offsets into the line, half-open: `begin` is the first character and `end` is one past the
    // last.
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks count as one separator and no empty word is ever produced: "tap  Ball" gives
// "tap" at 0..3 and "Ball" at 5..9.
std::vector<Word> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // Trailing blanks end here; without this check "dump " would gain an empty second word and
        // fail its word count.
        if (i >= line.size()) break;
        const std::size_t begin = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        words.push_back({line.substr(begin, i - begin), begin, i});
    }
    return words;
}

// For error messages: whole numbers as written ("1000000"), others as the shortest text that
// reads back as the same value ("1e+308", "3600.5").
template <typename T>
std::string show(T v) {
    // The size test comes first so the cast to a 64-bit integer cannot overflow. Below 1e15 a
    // double still holds whole numbers exactly, so no digit is lost.
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return std::to_string(static_cast<std::int64_t>(v));
    char buffer[32] = {};
    // to_chars writes no terminating zero, so the string is built from the returned end. Keeping T
    // as float matters: the largest float prints as "3.4028235e+38", while the same value as a
    // double would need more digits.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Overload resolution prefers this to the template for an exact std::int64_t, so integer limits
// skip the floating-point test.
std::string show(std::int64_t v) { return std::to_string(v); }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The transparent comparator std::less<> lets a string_view be looked up without building a
// std::string. The map's sorted order is also the order in which commandWords() lists the words.
const std::map<std::string, Verb, std::less<>>& verbTable() {
    static const std::map<std::string, Verb, std::less<>> table = {
        {"wait", Verb::Wait},
        {"frames", Verb::Frames},
        {"call", Verb::Call},
        {"press", Verb::Press},
        {"tap", Verb::Tap},
        {"swipe", Verb::Swipe},
        {"touch", Verb::Touch},
        {"key", Verb::Key},
        {"type", Verb::Type},
        {"place", Verb::Place},
        {"set-memory", Verb::SetMemory},
        {"seed", Verb::Seed},
        {"log", Verb::Log},
        {"load", Verb::Load},
        {"spawn", Verb::Spawn},
        {"dump", Verb::Dump},
        {"expect", Verb::Expect},
        {"expect-log", Verb::ExpectLog},
        {"set-pref", Verb::SetPref},
        {"restart", Verb::Restart},
        {"set-ads", Verb::SetAds},
        {"state-hash", Verb::StateHash},
    };
    return table;
}

// Reads the words of one line into a command; `fail` throws with the line number.
class LineReader {
public:
    LineReader(int line, std::string_view text)
        : line_(line), text_(text), words_(splitWords(text)) {}

    // Call once per reader: the cases append to cmd_.numbers, so a second call would add the same
    // numbers again. Returns nullopt for a blank or comment line and throws for a bad one.
    std::optional<ScriptCommand> read() {
        // Taking the first character is fine because splitWords never yields an empty word.
        // Leading blanks are already gone, so an indented '#' also marks a comment.
        if (words_.empty() || words_.front().text.front() == '#') return std::nullopt;
        const std::string_view word = words_.front().text;
        const auto it = verbTable().find(word);
        if (it == verbTable().end()) {
            std::string known;
            for (const std::string& w : ScriptParser::commandWords())
                known += (known.empty() ? "" : ", ") + w;
            fail("unknown command '" + std::string(word) + "' (commands: " + known + ")");
        }
        cmd_.line = line_;
        cmd_.verb = it->second;
        // Set before the switch because the checking helpers start their messages with it.
        word_ = std::string(word);
        // Each case checks the number of words before indexing words_. A verb added to the table
        // without a case here would come back with only its line and verb filled in.
        switch (cmd_.verb) {
            case Verb::Wait:
                expectWords(2, "SECONDS");
                cmd_.numbers.push_back(
                    numberWithin(1, "SECONDS", 0.0, ScriptParser::kMaxWaitSeconds));
                break;
            case Verb::Frames:
                expectWords(2, "N");
                cmd_.count = integerWithin(1, "N", 0, ScriptParser::kMaxFrames);
                break;
            case Verb::SetMemory:
                expectWords(2, "MB");
                cmd_.count = integerWithin(1, "MB", 1, ScriptParser::kMaxMemoryMB);
                break;
            case Verb::Seed:
                expectWords(2, "N");
                cmd_.count = integerWithin(1, "N", 0, ScriptParser::kMaxSeed);
                break;
            case Verb::Log:
                expectWords(2, "on|off");
                if (words_[1].text != "on" && words_[1].text != "off")
                    fail("log: expected 'on' or 'off', got '" + std::string(words_[1].text) + "'");
                cmd_.count = words_[1].text == "on" ? 1 : 0;
                break;
            case Verb::Key:
                expectWords(2, "NAME");
                cmd_.name = std::string(words_[1].text);
                break;
            case Verb::Dump:
            case Verb::Restart:
            case Verb::StateHash:
                expectWords(1, "");
                break;
            case Verb::SetPref:
                readSetPref();
                break;
            case Verb::Touch:
                expectWords(4, "down|move|up X Y");
                cmd_.name = std::string(words_[1].text);
                if (cmd_.name != "down" && cmd_.name != "move" && cmd_.name != "up")
                    fail("touch: expected down, move or up, got '" + cmd_.name + "'");
                // A braced list is evaluated left to right, so when both coordinates are bad the
                // message names X.
                cmd_.numbers = {coordinate(2, "X"), coordinate(3, "Y")};
                break;
            case Verb::Press:
            case Verb::Tap:
            case Verb::Spawn:
            case Verb::Load:
                if (words_.size() < 2)
                    fail(word_ + ": missing " + (cmd_.verb == Verb::Load ? "SCENE" : "OBJECT"));
                // Cut from the original line, so a name keeps its inner blanks: "press Play
                // Button" gives "Play Button".
                cmd_.object = std::string(restFrom(1));
                break;
            case Verb::Place:
                readTrailingNumbers(3, "OBJECT X Y Z");
                // Limits are checked only after all three numbers have been read, so a word that
                // is not a number is reported before a value out of range.
                for (std::size_t i = 0; i < 3; ++i)
                    checkWithin(cmd_.numbers[i], std::string(1, "XYZ"[i]),
                                -ScriptParser::kMaxCoordinate, ScriptParser::kMaxCoordinate);
                break;
            case Verb::Swipe:
                // The angle needs only be finite: the swipe's direction wraps around.
                readTrailingNumbers(3, "OBJECT ANGLE_DEG LENGTH_PX SECONDS");
                // numbers holds angle, length and seconds in that order, so indices 1 and 2 are
                // the limited ones.
                checkWithin(cmd_.numbers[1], "LENGTH_PX", 0.0, ScriptParser::kMaxSwipeLength);
                checkWithin(cmd_.numbers[2], "SECONDS", 0.0, ScriptParser::kMaxSwipeSeconds);
                break;
            case Verb::Expect:
                // A minimum rather than an exact count, since VALUE runs to the end of the line
                // and may hold blanks.
                if (words_.size() < 3) fail("expect: usage: expect PATH VALUE");
                cmd_.name = std::string(words_[1].text);
                cmd_.text = std::string(restFrom(2));
                break;
            case Verb::ExpectLog:
                if (words_.size() < 2) fail("expect-log: missing TEXT");
                cmd_.text = std::string(restFrom(1));
                break;
            case Verb::Type:
                if (words_.size() < 2) fail("type: missing TEXT");
                cmd_.text = std::string(restFrom(1));
                break;
            case Verb::Call:
                readCall();
                break;
            case Verb::SetAds:
                // Checked now, like every number of a script: a bad setting is exit 2.
                expectWords(2, "SETTINGS");
                cmd_.text = std::string(words_[1].text);
                // The parsed settings are thrown away; the command keeps only the text. Catching
                // the error here gives it the script's line number.
                try {
                    (void)engine::AdConfig::parse(cmd_.text);
                } catch (const engine::AdConfigError& e) {
                    fail(std::string("set-ads: ") + e.what());
                }
                break;
        }
        return cmd_;
    }

private:
    // Being noreturn, it lets callers use an iterator or optional right after the check that
    // guards it.
    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

    // `n` includes the command word. A lone "wait" has one word where two are needed, giving
    // "wait: missing arguments (usage: wait SECONDS)".
    void expectWords(std::size_t n, const char* usage) const {
        if (words_.size() == n) return;
        const std::string use = word_ + (*usage ? std::string(" ") + usage : std::string());
        fail(word_ + ": " + (words_.size() < n ? "missing arguments" : "too many arguments") +
             " (usage: " + use + ")");
    }

    double number(std::size_t i, const char* what) const {
        const auto v = ScriptParser::toNumber(words_[i].text);
        if (!v)
            fail(word_ + ": " + what + " is not a number: '" + std::string(words_[i].text) + "'");
        return *v;
    }

    // A number of word `i` in [lo, hi]; the message names the limits and the value.
    double numberWithin(std::size_t i, const char* what, double lo, double hi) const {
        const double v = number(i, what);
        checkWithin(v, what, lo, hi);
        return v;
    }

    // Both limits are allowed values. A NaN would slip through these comparisons, so the value
    // must come from toNumber, which refuses it.
    void checkWithin(double v, const std::string& what, double lo, double hi) const {
        if (v < lo || v > hi)
            fail(word_ + ": " + what + " must be between " + show(lo) + " and " + show(hi) +
                 ", got " + show(v));
    }

    // A touch's screen pixels or a place's world units.
    double coordinate(std::size_t i, const char* what) const {
        return numberWithin(i, what, -ScriptParser::kMaxCoordinate, ScriptParser::kMaxCoordinate);
    }

    std::int64_t integerWithin(std::size_t i, const char* what, std::int64_t lo,
                               std::int64_t hi) const {
        const std::int64_t v = integer(i, what);
        if (v < lo || v > hi)
            fail(word_ + ": " + what + " must be between " + show(lo) + " and " + show(hi) +
                 ", got " + show(v));
        return v;
    }

    std::int64_t integer(std::size_t i, const char* what) const {
        const auto v = ScriptParser::toInteger(words_[i].text);
        if (!v)
            fail(word_ + ": " + what + " is not an integer: '" + std::string(words_[i].text) + "'");
        return *v;
    }

    // The text from word `i` to the end of the line, trailing blanks removed.
    std::string_view restFrom(std::size_t i) const {
        // Uses the original text instead of joining words, so blanks inside a name or value
        // survive as typed.
        return trimmed(text_.substr(words_[i].begin));
    }

    // OBJECT followed by `n` numbers; the object is all words before the numbers.
    void readTrailingNumbers(std::size_t n, const char* usage) {
        // The smallest valid line has the command, one object word and `n` numbers, hence n + 2.
        if (words_.size() < n + 2)
            fail(word_ + ": missing arguments (usage: " + word_ + " " + usage + ")");
        // Counting from the end lets the object span several words. For "place Red Ball 1 2 3"
        // there are six words, so first is 3 and the object runs from "Red" to the end of "Ball".
        const std::size_t first = words_.size() - n;
        cmd_.object =
            std::string(text_.substr(words_[1].begin, words_[first - 1].end - words_[1].begin));
        static const char* const names[] = {"first number", "second number", "third number"};
        for (std::size_t i = first; i < words_.size(); ++i)
            cmd_.numbers.push_back(number(i, names[i - first]));
    }

    // KEY TYPE VALUE; a string VALUE is the rest of the line (it may hold blanks).
    void readSetPref() {
        // Four words is the minimum; a string VALUE may add more, while int and float insist on
        // exactly four.
        if (words_.size() < 4) fail("set-pref: usage: set-pref KEY int|float|string VALUE");
        cmd_.name = std::string(words_[1].text);
        cmd_.valueType = std::string(words_[2].text);
        if (cmd_.valueType == "int") {
            if (words_.size() != 4) fail("set-pref: an int VALUE is one word");
            // Read only to check it: the command carries VALUE as text together with its type.
            const std::int64_t v = integer(3, "VALUE");
            constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
            constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
            if (v < lo || v > hi)
                fail("set-pref: VALUE does not fit a 32-bit int (between " + show(lo) + " and " +
                     show(hi) + "), got " + show(v));
        } else if (cmd_.valueType == "float") {
            if (words_.size() != 4) fail("set-pref: a float VALUE is one word");
            // Past the largest float the stored value would be infinite, which no dump can show.
            const double v = number(3, "VALUE");
            const float most = std::numeric_limits<float>::max();
            // Compared as doubles, since narrowing first could already have turned the value into
            // infinity.
            if (std::fabs(v) > static_cast<double>(most))
                fail("set-pref: VALUE does not fit a float (between " + show(-most) + " and " +
                     show(most) + "), got " + show(v));
        } else if (cmd_.valueType != "string") {
            fail("set-pref: TYPE must be int, float or string, got '" + cmd_.valueType + "'");
        }
        cmd_.text = std::string(restFrom(3));
    }

    void readCall() {
        if (words_.size() < 2) fail("call: usage: call OBJECT.OPERATION [ARG]");
        const std::size_t start = words_[1].begin;
        std::size_t targetEnd = words_[1].end;
        // A quoted name may hold blanks, so words_[1] may be only its first piece. The scan
        // therefore works on the line itself and moves targetEnd past the operation.
        if (text_[start] == '"') {
            const std::size_t close = text_.find('"', start + 1);
            if (close == std::string_view::npos) fail("call: unclosed quote in the object name");
            cmd_.object = std::string(text_.substr(start + 1, close - start - 1));
            targetEnd = close + 1;
            while (targetEnd < text_.size() && !isBlank(text_[targetEnd])) ++targetEnd;
            // For call "Shot Control".reset 5 the tail is ".reset", giving operation "reset" and
            // leaving 5 as ARG. Fewer than two characters means the dot or the operation is
            // absent.
            const std::string_view tail = text_.substr(close + 1, targetEnd - close - 1);
            if (tail.size() < 2 || tail.front() != '.')
                fail("call: expected .OPERATION after the quoted object name");
            cmd_.name = std::string(tail.substr(1));
        } else {
            const std::string_view target = words_[1].text;
            // Splitting at the last dot allows dots in the object: "A.B.reset" gives "A.B" and
            // "reset". A dot at either end is refused because one half would be empty.
            const std::size_t dot = target.rfind('.');
            if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size())
                fail("call: expected OBJECT.OPERATION, got '" + std::string(target) + "'");
            cmd_.object = std::string(target.substr(0, dot));
            cmd_.name = std::string(target.substr(dot + 1));
        }
        // ARG: everything after the blanks that follow OBJECT.OPERATION.
        std::size_t argBegin = targetEnd;
        while (argBegin < text_.size() && isBlank(text_[argBegin])) ++argBegin;
        // Stays empty when no ARG follows. Unlike restFrom, this keeps trailing blanks.
        cmd_.text = std::string(text_.substr(argBegin));
    }

    int line_ = 0;
    // A view of the caller's line, as are the words; the reader must not outlive that text.
    std::string_view text_;
    std::vector<Word> words_;
    ScriptCommand cmd_{};
    std::string word_;
};

}  // namespace

std::vector<ScriptCommand> ScriptParser::parse(std::string_view source) {
    std::vector<ScriptCommand> commands;
    // Counts blank and comment lines too, so reported numbers match the script as seen in an
    // editor.
    int line = 0;
    std::size_t pos = 0;
    while (pos <= source.size()) {
        // Without a further line break find returns npos, and min turns that into the end of the
        // source.
        const std::size_t end = std::min(source.find('\n', pos), source.size());
        ++line;
        if (auto cmd = parseLine(line, source.substr(pos, end - pos)))
            commands.push_back(std::move(*cmd));
        // Ends the loop after the last piece. A source ending in a line break yields one final
        // empty piece, which is read as a blank line.
        if (end == source.size()) break;
        pos = end + 1;
    }
    return commands;
}

std::optional<ScriptCommand> ScriptParser::parseLine(int line, std::string_view text) {
    // Removed before splitting, because isBlank does not count a carriage return and it would
    // stick to the last word.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::optional<ScriptCommand> cmd = LineReader(line, text).read();
    // Keeps the line as written, indentation included, but without the carriage return.
    if (cmd) cmd->source = std::string(text);
    return cmd;
}

std::optional<std::int64_t> ScriptParser::toInteger(std::string_view text) {
    // from_chars does not accept a leading plus, so one is dropped here. "+5" reads as 5, while
    // "+-5" keeps its plus and is refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer rejects leftovers such as the "px" in "12px"; a value too large
    // for 64 bits shows up in ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ScriptParser::toNumber(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0.0;
    // from_chars ignores the locale, so the decimal separator is a dot on every machine. It does
    // accept "inf" and "nan", which is why isfinite is tested below.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

const std::vector<std::string>& ScriptParser::commandWords() {
    // Built from the verb table on first use, so a newly added command appears in the error
    // message without a second list to maintain.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        for (const auto& [word, verb] : verbTable()) out.push_back(word);
        return out;
    }();
    return words;
}

}  // namespace velmora::headless
