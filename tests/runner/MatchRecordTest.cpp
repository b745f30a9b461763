// The match record's text form: what is written reads back as the same record, floats and
// awkward texts included, and a damaged record is refused naming its line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/Input.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "runner/MatchRecord.h"

namespace {

using velmora::engine::Input;
using velmora::engine::TouchPhase;
using velmora::headless::MatchRecord;
using velmora::headless::RecordError;

// Writes a record to memory instead of a file. The tests compare this text, cut it short and read
// it back.
std::string text(const MatchRecord& r) {
    std::ostringstream out;
    r.write(out);
    return out.str();
}

// A record with one event of every kind, filled through the recording calls.
MatchRecord everyKind() {
    // The values are picked to break a careless writer or reader: limits, floats with no short
    // exact decimal form, and texts with spaces, line breaks and backslashes.
    MatchRecord r;
    // 2 to the power 32, one more than 32 bits can hold, so a seed read into a 32-bit number would
    // come back as 0.
    r.seed = 4'294'967'296ull;
    r.tuning = "0123456789abcdef";
    r.memoryMB = 600;
    r.screenWidth = 800;
    r.screenHeight = 480;
    r.platform = "desktop";
    r.boot = true;
    r.ads = "fill=0.5,fail=No fill";
    // Covers each value type, plus a key with a space, a text with a line break and a backslash,
    // an empty text, and a lone dash as both key and value. Each must still fit on one line of
    // separate words.
    r.prefs = {{"name key", std::string("Ana\nMaria \\ -")},
               {"gold", 17},
               {"volume", 0.1f},
               {"empty", std::string()},
               {"-", std::string("-")}};
    // Listened to at the input itself, as a session records.
    Input input;
    // The listener below captures this by reference, so changing it later changes the frame given
    // to the events queued after that.
    std::int64_t frame = 0;
    input.setQueueListener([&](const Input::Queued& q) { r.addInput(frame, q); });
    // A finger id close to the lowest 32-bit int, and a tiny negative y that a fixed number of
    // decimals would turn into zero.
    input.queueTouch(-2'000'000'000, TouchPhase::Began, {0.1f, -1e-7f});
    input.queueTouch(3, TouchPhase::Canceled, {1090.123f, 190.0f});
    // Frames may only go forward within a run, so the events from here on belong to frame 2 or
    // later.
    frame = 2;
    // 2 is the highest button a record accepts; the ButtonPastThree row shows 3 refused.
    input.queueMouseButton(2, true);
    input.queueMousePosition({640.5f, 459.99997f});
    input.queueKey("escape", true);
    input.queueKey("escape", false);
    // Letters outside ASCII, a space and a tab: the text must be escaped to stay one word and must
    // come back byte for byte.
    input.queueText("é ü\t");
    // Steps, screens, scripts and clicks do not pass through the input queue, so they are added
    // directly with their frame.
    r.addStep(2, 0.035920784f);
    r.addScreen(3, 1920, 1080, "web");
    // The quotes and the doubled spaces are part of the text; a reader that split and rejoined
    // words would lose them.
    r.addScript(3, "call \"Shot Control\".reset  two  spaces");
    r.addClick(3, "friendlyButton");
    r.addScript(3, "restart");
    r.endFrame = 12;  // a restart sets the frames back: the new run's frame 12
    return r;
}

// Writes the record, parses it and compares field by field, so a failure names the field. The last
// check compares the two texts as a whole and catches what the field checks do not cover.
TEST(MatchRecord, EveryEventKindReadsBackAsWritten) {
    const MatchRecord r = everyKind();
    const MatchRecord back = MatchRecord::parse(text(r));
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.tuning, r.tuning);
    EXPECT_EQ(back.memoryMB, 600);
    EXPECT_EQ(back.screenWidth, 800);
    EXPECT_EQ(back.screenHeight, 480);
    EXPECT_EQ(back.platform, "desktop");
    EXPECT_TRUE(back.boot);
    EXPECT_EQ(back.ads, r.ads);
    EXPECT_TRUE(velmora::engine::testing_support::sameSnapshot(back.prefs, r.prefs));
    EXPECT_EQ(back.endFrame, 12);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(back.events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        const MatchRecord::Event& a = r.events[i];
        const MatchRecord::Event& b = back.events[i];
        // Adds the event's index to any failure in this round; the checks themselves do not say
        // which event they are on.
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(b.frame, a.frame);
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.text, a.text);
        // Positions and lengths come back as the very floats, so a replay queues them.
        EXPECT_EQ(b.x, a.x);
        EXPECT_EQ(b.y, a.y);
        // The remaining fields are compared only for the kinds that use them.
        if (a.kind == MatchRecord::Kind::Touch) {
            EXPECT_EQ(b.id, a.id);
            EXPECT_EQ(b.phase, a.phase);
        }
        if (a.kind == MatchRecord::Kind::Button || a.kind == MatchRecord::Kind::Key) {
            EXPECT_EQ(b.down, a.down);
        }
        if (a.kind == MatchRecord::Kind::Screen) {
            EXPECT_EQ(b.id, a.id);
            EXPECT_EQ(b.other, a.other);
        }
        // The line is set by reading, so it has no counterpart in the record built in memory; it
        // only has to point at a real line, counted from 1.
        EXPECT_GT(b.line, 0);
    }
    // Written again, the text is the same: nothing is lost or reworded.
    EXPECT_EQ(text(back), text(r));
}

// A record's line is split at white space, so an escaped text must hold none and must undo
// exactly.
TEST(MatchRecord, EscapedTextsAreOneWordAndComeBack) {
    for (const std::string& s : velmora::engine::testing_support::awkwardStrings()) {
        const std::string word = MatchRecord::escape(s);
        EXPECT_EQ(word.find_first_of(" \t\n\r"), std::string::npos) << word;
        // An empty text must give a word too, or its line would come up one word short.
        EXPECT_FALSE(word.empty());
        EXPECT_EQ(MatchRecord::unescape(word), s);
    }
}

// One damaged record, with the line the error must name and a part of its message.
struct BadRecord {
    const char* name;
    const char* text;
    // Counted from 1 over the whole text. For a "+" row the header's 9 lines come first, so the
    // row's own first line is 10.
    int line;
    const char* message;
};

// Shows a failing row by its name instead of its raw bytes.
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

class MatchRecordErrors : public ::testing::TestWithParam<BadRecord> {};

// Each value here is valid, so the error in a "+" row comes from the row's own lines. Adding or
// removing a header line shifts the expected line of all those rows.
constexpr const char* kHeader =
    "velmora-record 1\nseed 1\ntuning 0123456789abcdef\nmemory-mb 2048\nscreen 1280 720\n"
    "platform headless\nboot 0\nads -\nevents\n";  // 9 lines

TEST_P(MatchRecordErrors, NamesTheLine) {
    const BadRecord& c = GetParam();
    std::string source = c.text;
    // Drops the "+" and puts the good header in its place. Rows without it bring their whole text,
    // which lets them damage the header itself.
    if (source.starts_with("+")) source = kHeader + source.substr(1);
    // Caught by hand rather than with EXPECT_THROW because both the line and the message of the
    // error are checked. An exception of another type is not caught here and fails the test.
    try {
        (void)MatchRecord::parse(source);
        FAIL() << "read without an error";
    } catch (const RecordError& e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

// "+" stands for the good header of kHeader (lines 1 to 9).
INSTANTIATE_TEST_SUITE_P(
    Text, MatchRecordErrors,
    ::testing::Values(
        BadRecord{"Empty", "", 1, "empty"},
        BadRecord{"NotARecord", "wait 1\n", 1, "not a match record"},
        BadRecord{"LaterVersion", "velmora-record 2\n", 1, "version"},
        BadRecord{"HeaderOutOfOrder", "velmora-record 1\ntuning 0123456789abcdef\n", 2,
                  "expected 'seed'"},
        BadRecord{"HeaderCut", "velmora-record 1\nseed 1\nevents\n", 3, "lacks 'tuning'"},
        BadRecord{"SeedNegative", "velmora-record 1\nseed -1\n", 2, "seed must be"},
        BadRecord{"TuningNotHex", "velmora-record 1\nseed 1\ntuning 0123456789ABCDEF\n", 3,
                  "16 lower-case hex"},
        BadRecord{"MemoryTooLarge",
                  "velmora-record 1\nseed 1\ntuning 0123456789abcdef\nmemory-mb 1000001\n", 4,
                  "memory-mb must be"},
        BadRecord{"PrefType",
                  "velmora-record 1\nseed 1\ntuning 0123456789abcdef\nmemory-mb 1\n"
                  "screen 1 1\nplatform x\nboot 0\nads -\npref k double 1\n",
                  9, "int, float or string"},
        BadRecord{"PrefIntPast32Bits",
                  "velmora-record 1\nseed 1\ntuning 0123456789abcdef\nmemory-mb 1\n"
                  "screen 1 1\nplatform x\nboot 0\nads -\npref k int 2147483648\n",
                  9, "an int preference"},
        BadRecord{"NoEnd", "+0 key a down\n", 10, "without its 'end'"},
        BadRecord{"EndWithoutALineBreak", "+end 5", 10, "no line break"},
        BadRecord{"AfterEnd", "+end 5\n5 key a up\n", 11, "nothing may follow"},
        BadRecord{"FrameGoesBack", "+5 key a down\n4 key a up\nend 5\n", 11, "comes after frame"},
        BadRecord{"EndBeforeLastFrame", "+5 key a down\nend 4\n", 11, "is before frame"},
        BadRecord{"FramePastTheLimit", "+100000001 key a down\n", 10, "the frame must be"},
        BadRecord{"UnknownEvent", "+0 jump 3\n", 10, "unknown event 'jump'"},
        BadRecord{"FingerPast32Bits", "+0 touch 2147483648 began 1 2\n", 10, "the finger"},
        BadRecord{"TouchPhase", "+0 touch 0 pressed 1 2\n", 10, "a touch's phase"},
        BadRecord{"TouchCoordinate", "+0 touch 0 began 1e7 2\n", 10, "x must be"},
        BadRecord{"TouchNotANumber", "+0 touch 0 began nan 2\n", 10, "x must be"},
        BadRecord{"ButtonPastThree", "+0 button 3 down\n", 10, "the button must be"},
        BadRecord{"KeyNeitherDownNorUp", "+0 key a held\n", 10, "'down' or 'up'"},
        BadRecord{"StepTooLong", "+0 step 61\n", 10, "a step's seconds"},
        BadRecord{"StepNegative", "+0 step -0.01\n", 10, "a step's seconds"},
        BadRecord{"ScreenZero", "+0 screen 0 720 web\n", 10, "screen width"},
        BadRecord{"BadEscape", "+0 text a\\qb\n", 10, "unknown escape"},
        BadRecord{"TrailingBackslash", "+0 click a\\\n", 10, "backslash ends"},
        BadRecord{"ExtraWord", "+0 pointer 1 2 3\n", 10, "expected 'F pointer X Y'"},
        BadRecord{"NoEventsLine",
                  "velmora-record 1\nseed 1\ntuning 0123456789abcdef\nmemory-mb 1\n"
                  "screen 1 1\nplatform x\nboot 0\nads -\n",
                  8, "no 'events' line"}));

TEST(MatchRecord, ARecordCutAnywhereIsRefusedNamingALine) {
    // A file cut short (a killed program, a full disk) at any byte: refused with a line of
    // it, never read as a shorter match ("end 1" of "end 12" included).
    const std::string whole = text(everyKind());
    // Starts at 0, the empty text, and stops one byte before the full length, so the last cut
    // loses only the final line break. "end 12" without it could be the start of a longer number,
    // so that is refused too.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        try {
            (void)MatchRecord::parse(std::string_view(whole).substr(0, cut));
            // Does not stop the loop, so one run lists every length that was wrongly accepted.
            ADD_FAILURE() << "read when cut after " << cut << " bytes";
        } catch (const RecordError& e) {
            EXPECT_GE(e.line(), 1) << "cut after " << cut << " bytes: " << e.what();
        }
    }
    // The uncut text must be read; otherwise the loop would pass even if the parser refused
    // everything.
    EXPECT_NO_THROW((void)MatchRecord::parse(whole));
}

TEST(MatchRecord, FramesStartAgainOnlyAfterARestart) {
    // Frame 6 holds the restart, so frame 0 may follow it. From there frames go forward again: 0,
    // 2, then the end at 3.
    const std::string good =
        std::string(kHeader) + "5 key a down\n6 script restart\n0 key a up\n2 click b\nend 3\n";
    const MatchRecord r = MatchRecord::parse(good);
    // The restart counts as an event of its own, while the end line does not.
    EXPECT_EQ(r.events.size(), 4u);
    // The end frame is 3 although an earlier event has frame 6: it is measured against the run
    // after the restart. In the refused text below, going from 5 to 3 uses up the restart, so
    // going from 3 to 1 is an error.
    EXPECT_EQ(r.endFrame, 3);
    // A restart lets the frame go back once, not for every event after it.
    EXPECT_THROW((void)MatchRecord::parse(std::string(kHeader) +
                                          "5 script restart\n3 key a down\n1 key a up\nend 3\n"),
                 RecordError);
}

}  // namespace
