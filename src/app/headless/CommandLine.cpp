#include "app/headless/CommandLine.h"

#include "runner/ScriptParser.h"

namespace velmora::headless {

namespace {

bool isOneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

}  // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    CommandLineOptions& o = r.options;
    if (args.empty()) return r;
    const std::string& verb = args[0];
    if (isOneOf(verb, {"--help", "-h", "help"})) return r;
    if (verb == "script")
        o.command = Command::Script;
    else if (verb == "autoplay")
        o.command = Command::Autoplay;
    else if (verb == "balance")
        o.command = Command::Balance;
    else if (verb == "calibrate")
        o.command = Command::Calibrate;
    else {
        r.error =
            "unknown verb '" + verb + "' (verbs: script, autoplay, balance, calibrate; see --help)";
        return r;
    }

    bool matchesGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        auto bad = [&](std::string message) {
            r.error = std::move(message);
            return r;
        };
        auto allowed = [&](std::initializer_list<Command> verbs) {
            for (Command c : verbs)
                if (c == o.command) return true;
            r.error = "option " + a + " does not apply to '" + verb + "'";
            return false;
        };
        if (a == "--help" || a == "-h") {
            o.command = Command::Help;
            return r;
        } else if (a == "--seed") {
            if (!allowed({Command::Script, Command::Autoplay, Command::Balance})) return r;
            const std::string* v = value("a number");
            if (!v) return r;
            const auto n = ScriptParser::toInteger(*v);
            if (!n || *n < 0) return bad("--seed needs a non-negative integer, got '" + *v + "'");
            o.seed = static_cast<std::uint64_t>(*n);
        } else if (a == "--memory-mb") {
            if (!allowed({Command::Script, Command::Autoplay, Command::Balance})) return r;
            const std::string* v = value("a number of megabytes");
            if (!v) return r;
            const auto n = ScriptParser::toInteger(*v);
            if (!n || *n <= 0 || *n > 1'000'000)
                return bad("--memory-mb needs a positive integer, got '" + *v + "'");
            o.memoryMB = static_cast<int>(*n);
        } else if (a == "--prefs") {
            if (!allowed({Command::Script, Command::Autoplay, Command::Balance})) return r;
            const std::string* v = value("a file path");
            if (!v) return r;
            if (v->empty()) return bad("--prefs needs a file path");
            o.prefsPath = *v;
        } else if (a == "--no-game") {
            if (!allowed({Command::Script, Command::Autoplay, Command::Balance})) return r;
            o.noGame = true;
        } else if (a == "--log") {
            if (!allowed({Command::Script, Command::Autoplay, Command::Balance})) return r;
            o.echoLog = true;
        } else if (a == "--matches") {
            if (!allowed({Command::Autoplay, Command::Balance})) return r;
            const std::string* v = value("a number");
            if (!v) return r;
            const auto n = ScriptParser::toInteger(*v);
            if (!n || *n <= 0 || *n > 1'000'000)
                return bad("--matches needs a positive integer, got '" + *v + "'");
            o.matches = static_cast<int>(*n);
            matchesGiven = true;
        } else if (a == "--skill") {
            if (!allowed({Command::Autoplay, Command::Balance})) return r;
            const std::string* v = value("a number from 0 to 1");
            if (!v) return r;
            const auto n = ScriptParser::toNumber(*v);
            if (!n || *n < 0.0 || *n > 1.0)
                return bad("--skill needs a number from 0 to 1, got '" + *v + "'");
            o.skill = *n;
        } else if (a == "--swipe-share") {
            if (!allowed({Command::Autoplay, Command::Balance})) return r;
            const std::string* v = value("a number from 0 to 1");
            if (!v) return r;
            const auto n = ScriptParser::toNumber(*v);
            if (!n || *n < 0.0 || *n > 1.0)
                return bad("--swipe-share needs a number from 0 to 1, got '" + *v + "'");
            o.swipeShare = *n;
        } else if (a == "--quiet") {
            if (!allowed({Command::Autoplay})) return r;
            o.quiet = true;
        } else if (a == "--write") {
            if (!allowed({Command::Calibrate})) return r;
            o.write = true;
        } else if (o.command == Command::Script && o.scriptFile.empty() && !a.starts_with("--")) {
            o.scriptFile = a;
        } else {
            r.error = "unexpected argument '" + a + "' for '" + verb + "' (see --help)";
            return r;
        }
    }
    if (o.command == Command::Script && o.scriptFile.empty()) r.error = "script needs a FILE";
    if (o.command == Command::Balance && !matchesGiven) o.matches = kBalanceMatches;
    return r;
}

std::string CommandLine::helpText() {
    return R"(velmora-headless: Velmora Court Legends 3d without a display

usage:
  velmora-headless script FILE [--seed N] [--memory-mb N] [--prefs PATH] [--no-game] [--log]
      Runs a scenario script; exit 0 when every expectation held, 1 when one failed,
      2 when the script is wrong (unknown command or object, bad argument).
  velmora-headless autoplay [--matches N] [--seed N] [--skill 0..1] [--swipe-share 0..1]
                            [--prefs PATH] [--quiet] [--log]
      Plays matches to 10 with a bot in the player's place; one line per rally and a
      summary (player wins, rally length, shots per rally, simulated seconds per second).
  velmora-headless balance [--matches N] [--seed N] [--skill 0..1] [--swipe-share 0..1]
                           [--prefs PATH]
      Plays N matches (default 10) for every movement and power level (50 to 100 in
      steps of 10) and prints the player's win rate and rally length for each pair.
  velmora-headless calibrate [--write]
      Simulates every target pair and reports (or writes) the factors that land each shot.
  velmora-headless --help

options:
  --seed N        seed of the game's random source (default 1)
  --memory-mb N   device memory the game sees, in MB (default 2048)
  --prefs PATH    the preference store file (default: the user's data folder,
                  $XDG_DATA_HOME/velmora-court-legends/prefs.sqlite3)
  --no-game       run a bare engine without the game's scenes
  --log           echo every log line to stderr as it is written
  --matches N     autoplay: matches to play (default 1); balance: per level pair (default 10)
  --skill S       autoplay, balance: chance that the bot returns a shuttle (default 0.95)
  --swipe-share F autoplay, balance: chance per shot that the bot swipes the shot control
                  instead of pressing a shot button (default 0.5)
  --quiet         autoplay: no rally lines, only match lines and the summary

script commands (one a line; '#' starts a comment line; times in seconds, 60 frames a second):
  wait SECONDS                 run frames until that much real time passed
  frames N                     run N frames
  call OBJECT.OPERATION [ARG]  call an exposed operation; ARG is the rest of the line,
                               read as the operation's int, float, string or object name
  press OBJECT                 click a showing, interactable button (pointer down, frame, up, frame)
  tap OBJECT                   touch down and up at a screen element's centre (two frames)
  swipe OBJECT ANGLE_DEG LENGTH_PX SECONDS
                               drag a finger from a screen element's centre, the angle counter-
                               clockwise from the screen's x axis; down, moves, up, a frame each
  touch down|move|up X Y       queue a touch of finger 0 (screen pixels, origin bottom left)
  key NAME                     key down for a frame, then up for a frame
  place OBJECT X Y Z           teleport to a world position; a rigid body stops
  set-memory MB                device memory the game sees from now on
  seed N                       reseed the random source
  log on|off                   echo log lines to stderr
  load SCENE                   load a scene by name
  spawn NAME                   create an empty object
  dump                         print the state as one JSON line
  expect PATH VALUE            compare a value of the state (numbers within 1e-4)
  expect-log TEXT              some log line contains TEXT
  set-pref KEY int|float|string VALUE
                               write a saved value (a string VALUE is the rest of the line)
  restart                      end the program and start it again on the same saved values;
                               after the game quits, only expect, expect-log, dump and
                               restart may follow
)";
}

}  // namespace velmora::headless
