#pragma once
// One parsed line of a scenario script. The parser checks the command's shape (its word,
// how many arguments, that numbers are numbers); names of objects, operations and state
// paths are looked up only when the command runs, since the scene changes as it plays.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::headless {

enum class Verb {
    Wait,       // wait SECONDS
    Frames,     // frames N
    Call,       // call OBJECT.OPERATION [ARG]
    Press,      // press OBJECT
    Tap,        // tap OBJECT
    Swipe,      // swipe OBJECT ANGLE_DEG LENGTH_PX SECONDS
    Touch,      // touch down|move|up X Y
    Key,        // key NAME
    Type,       // type TEXT
    Place,      // place OBJECT X Y Z
    SetMemory,  // set-memory MB
    Seed,       // seed N
    Log,        // log on|off
    Load,       // load SCENE
    Spawn,      // spawn NAME
    Dump,       // dump
    Expect,     // expect PATH VALUE
    ExpectLog,  // expect-log TEXT
    SetPref,    // set-pref KEY int|float|string VALUE
    Restart,    // restart
    SetAds,     // set-ads SETTINGS
    StateHash,  // state-hash
};

// The verbs that act on the game at once without going through its input: a match record
// keeps them as script lines. The others queue input (recorded as input), run frames
// (recorded by the session) or only read.
constexpr bool actsOutsideInput(Verb verb) {
    switch (verb) {
        case Verb::Call:
        case Verb::Place:
        case Verb::SetMemory:
        case Verb::Seed:
        case Verb::Load:
        case Verb::Spawn:
        case Verb::SetPref:
        case Verb::SetAds:
        case Verb::Restart:
            return true;
        default:
            return false;
    }
}

struct ScriptCommand {
    int line = 0;  // 1-based line of the script
    Verb verb = Verb::Dump;
    // Object name (call, press, tap, swipe, place, spawn), scene name (load).
    std::string object;
    // Operation (call), key name (key), touch phase (touch), state path (expect),
    // preference key (set-pref).
    std::string name;
    // The rest of the line verbatim: call's ARG, expect's VALUE, expect-log's TEXT,
    // type's TEXT, set-pref's VALUE, set-ads's SETTINGS.
    std::string text;
    // set-pref's value type: "int", "float" or "string".
    std::string valueType;
    // Numbers in the order written: wait's seconds, touch's x y, place's x y z, swipe's
    // angle length seconds.
    std::vector<double> numbers;
    // Integer argument: frames, set-memory, seed; log's on (1) or off (0).
    std::int64_t count = 0;
    // The line as written, for a match record.
    std::string source;
};

}  // namespace velmora::headless
