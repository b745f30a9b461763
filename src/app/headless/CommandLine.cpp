/*
 * Turns the words after the program name into a filled options struct, a help text or an error
 * text. The verbs are registered with CLI11 first, their options bound by reference to the struct,
 * so a successful parse leaves the values already in place. Each value passes a validator before
 * its store function runs, which is why the conversions need no error path of their own. Usage
 * lines and the verb list are read back from the registered verbs, so they follow a change to the
 * registration. After the parse only the verb itself and balance's own default remain to be
 * settled.
 */
#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>  // Required for: CLI::App (subcommands, options, generated help)
#include <functional>
#include <limits>
#include <utility>

#include "platform/ads/AdConfig.h"
#include "runner/ScriptParser.h"

namespace velmora::headless {

namespace {

// Serves as CLI11's program name and is repeated in the usage lines and the "see ... --help"
// hints, so a rename here reaches them together.
constexpr const char* kProgram = "velmora-headless";

constexpr const char* kExitCodes =
    "exit codes: 0 all went well; 1 an expect failed (the run stops there); 2 the script,\n"
    "the command line or the court file is wrong.";

// A raw string, so line breaks and column spacing print exactly as typed. It is shown in two
// places: under the script verb's help and at the end of the program's help.
constexpr const char* kScriptCommands = R"(script commands (one a line; '#' starts a comment line;
times in seconds, 60 frames a second):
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
                               restart may follow)
  set-ads SETTINGS             the local test ad networks from now on, on top of the settings
                               in force (fill=0..1, latency=0..60 s, fail=TEXT,
                               countdown=0..60 s, analytics=available|unavailable|error)
  state-hash                   print the state's hash, as replay prints it at its end)";

// Numbers are read as a script reads them (the whole word is the number: "5s" and "0x10"
// are not numbers), so a value means the same on the command line as in a script.
std::int64_t integer(const std::string& text) { return *ScriptParser::toInteger(text); }
// Like integer(), this dereferences the result unchecked, so it may only be given text that a
// validator built on the same ScriptParser function has accepted. addValue keeps that order.
double number(const std::string& text) { return *ScriptParser::toNumber(text); }

// Both bounds are inclusive. CLI11 takes an empty string as "accepted" and other text as the
// reason for refusal. With min 1 and wanted "a positive integer", the word 0 gives "needs a
// positive integer, got '0'".
CLI::Validator integerIn(std::int64_t min, std::int64_t max, const std::string& wanted) {
    return CLI::Validator(
        [min, max, wanted](std::string& text) {
            // The emptiness test has to come first: for a word such as "5s" there is no number,
            // and && stops before *n is read.
            const auto n = ScriptParser::toInteger(text);
            return n && *n >= min && *n <= max ? std::string()
                                               : "needs " + wanted + ", got '" + text + "'";
        },
        "");
}

// 0 and 1 themselves pass, so a chance can be switched fully off or on. A NaN would fail both
// comparisons and be refused.
CLI::Validator shareOfOne() {
    return CLI::Validator(
        [](std::string& text) {
            const auto n = ScriptParser::toNumber(text);
            return n && *n >= 0.0 && *n <= 1.0 ? std::string()
                                               : "needs a number from 0 to 1, got '" + text + "'";
        },
        "");
}

// The limit is printed as an int, so 5.0 reads as "from 0 to 5"; the callers pass whole seconds.
CLI::Validator secondsUpTo(double most) {
    return CLI::Validator(
        [most](std::string& text) {
            const auto n = ScriptParser::toNumber(text);
            return n && *n >= 0.0 && *n <= most
                       ? std::string()
                       : "needs seconds from 0 to " + std::to_string(static_cast<int>(most)) +
                             ", got '" + text + "'";
        },
        "");
}

// An option with one value: checked first (every time it is given), then stored.
CLI::Option* addValue(CLI::App& verb, const std::string& name, const std::string& typeName,
                      const std::string& description, const CLI::Validator& check,
                      const std::function<void(const std::string&)>& store) {
    // The program-wide TakeLast policy applies here: "--seed 1 --seed 2" checks both words but
    // calls store once, with 2.
    return verb.add_option_function<std::string>(name, store, description)
        ->type_name(typeName)
        ->check(check);
}

// What every verb that runs the game takes: the session it plays in.
void addSessionOptions(CLI::App& verb, CommandLineOptions& o) {
    // The upper bound is the largest signed 64-bit value, because the text is read as a signed
    // integer. With negatives refused, the cast to unsigned keeps the number unchanged.
    addValue(verb, "--seed", "N", "seed of the game's random source (default 1)",
             integerIn(0, std::numeric_limits<std::int64_t>::max(), "a non-negative integer"),
             [&o](const std::string& v) { o.seed = static_cast<std::uint64_t>(integer(v)); });
    // The bound of 1,000,000 keeps the cast to int from overflowing. Without the option o.memoryMB
    // stays empty, so "not given" remains distinct from any number.
    addValue(verb, "--memory-mb", "N", "device memory the game sees, in MB (default 2048)",
             integerIn(1, 1'000'000, "a positive integer"),
             [&o](const std::string& v) { o.memoryMB = static_cast<int>(integer(v)); });
    // An empty path is refused because an empty prefsPath already means the user's data folder;
    // otherwise --prefs "" would quietly pick that store.
    addValue(verb, "--prefs", "PATH",
             "the preference store file (default: the user's data folder,\n"
             "$XDG_DATA_HOME/velmora-court-legends/prefs.sqlite3)",
             CLI::Validator(
                 [](std::string& text) { return text.empty() ? "needs a file path" : ""; }, ""),
             [&o](const std::string& v) { o.prefsPath = v; });
    verb.add_flag("--no-game", o.noGame, "run a bare engine without the game's scenes");
    verb.add_flag("--log", o.echoLog, "echo every log line to stderr as it is written");
    // The text problemWith returns becomes the refusal message, and an empty one lets the settings
    // through. They are kept as text here, not as parsed values.
    addValue(
        verb, "--ads", "SETTINGS",
        "the local test ad networks, e.g. fill=0.5,latency=2,fail=No fill,\n"
        "countdown=5,analytics=available (default: fill=0, nothing fills)",
        CLI::Validator([](std::string& text) { return engine::AdConfig::problemWith(text); }, ""),
        [&o](const std::string& v) { o.ads = v; });
}

// The match record a run keeps, for the verbs that play one.
void addRecordOption(CLI::App& verb, CommandLineOptions& o) {
    // An empty recordFile is also what a run without --record has, so an empty path is refused
    // rather than silently recording nothing.
    addValue(verb, "--record", "OUT",
             "write the run's match record to OUT at its end (replay plays it)",
             CLI::Validator(
                 [](std::string& text) { return text.empty() ? "needs a file path" : ""; }, ""),
             [&o](const std::string& v) { o.recordFile = v; });
}

// The cold start, for the verbs that play a run from its beginning.
void addBootOption(CLI::App& verb, CommandLineOptions& o) {
    verb.add_flag("--boot", o.boot,
                  "start at the start-up scene (splash and loading bar; the match scene\n"
                  "loads after 4 s) instead of the match scene at frame 0");
}

// What the bot's verbs take; returns --matches, whose default differs between them.
CLI::Option* addBotOptions(CLI::App& verb, CommandLineOptions& o, const std::string& matches) {
    // The upper bound fits an int. The option pointer is kept because o.matches alone cannot show
    // whether the user gave the number.
    CLI::Option* given =
        addValue(verb, "--matches", "N", matches, integerIn(1, 1'000'000, "a positive integer"),
                 [&o](const std::string& v) { o.matches = static_cast<int>(integer(v)); });
    addValue(verb, "--skill", "0..1", "chance that the bot returns a shuttle (default 0.95)",
             shareOfOne(), [&o](const std::string& v) { o.skill = number(v); });
    addValue(verb, "--swipe-share", "0..1",
             "chance per shot that the bot swipes the shot control instead of\n"
             "pressing a shot button (default 0.5)",
             shareOfOne(), [&o](const std::string& v) { o.swipeShare = number(v); });
    // As the help describes them, the defaults of 0.4 and 0.2 give reactions between 0.2 and 0.6
    // seconds.
    addValue(verb, "--reaction", "S",
             "the bot's mean reaction, seconds after the shot window opens\n"
             "(default 0.4; 0 with --reaction-spread 0 plays at once)",
             secondsUpTo(5.0), [&o](const std::string& v) { o.reactionMean = number(v); });
    addValue(verb, "--reaction-spread", "S",
             "half-width of the uniform spread of the reaction, seconds (default 0.2)",
             secondsUpTo(5.0), [&o](const std::string& v) { o.reactionSpread = number(v); });
    return given;
}

// The verbs' names, as a list for messages: "script, autoplay, balance, calibrate".
std::string verbNames(const CLI::App& app) {
    std::string out;
    // The overload with a filter walks the registered subcommands, here all of them. Without a
    // filter CLI11 returns only those met during the parse, which is what whyNotRead relies on.
    for (const CLI::App* verb : app.get_subcommands([](const CLI::App*) { return true; }))
        out += (out.empty() ? "" : ", ") + verb->get_name();
    return out;
}

// One line per verb, from its options (`velmora-headless script FILE [--seed N] ...`),
// folded under the verb when it gets long.
std::string usageLines(const CLI::App& app) {
    constexpr std::size_t kWidth = 92;
    std::string out = "usage:\n";
    for (const CLI::App* verb : app.get_subcommands([](const CLI::App*) { return true; })) {
        std::string line = std::string("  ") + kProgram + " " + verb->get_name();
        // Folded lines start at the end of the verb's name. For "  velmora-headless script" that
        // is 2 + 16 + 1 + 6 = 25 columns, and the space before each word then lines them up with
        // the first option.
        const std::size_t indent = line.size();
        for (const CLI::Option* opt : verb->get_options()) {
            if (opt == verb->get_help_ptr()) continue;
            // For a positional, which has no dashed name, this yields its plain name, such as
            // FILE. Those stay without brackets because they are required.
            std::string word = opt->get_name();
            if (!opt->get_positional())  // a flag has no type name
                word = "[" + word +
                       (opt->get_type_name().empty() ? "" : " " + opt->get_type_name()) + "]";
            // The column is counted from the last line break, since line may already hold several
            // folded rows. The 1 added below is the separating space: at column 81 a word of 10
            // ends at 92 and stays, at column 82 it moves to the next row.
            const std::size_t lastBreak = line.rfind('\n');
            const std::size_t column =
                lastBreak == std::string::npos ? line.size() : line.size() - lastBreak - 1;
            if (column + 1 + word.size() > kWidth) line += "\n" + std::string(indent, ' ');
            line += " " + word;
        }
        out += line + "\n";
    }
    out += std::string("  ") + kProgram + " VERB --help   the options of one verb\n";
    out += std::string("  ") + kProgram + " --help";
    return out;
}

// The message for a line CLI11 refused, naming the verb and where its help is.
std::string whyNotRead(const CLI::App& app, const std::vector<std::string>& args,
                       const CLI::ParseError& e) {
    // The parse has failed, but CLI11 still knows the verb it had entered. An empty list means
    // that it never reached one.
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty() && !args.empty() && !args.front().starts_with("-"))
        return "unknown verb '" + args.front() + "' (verbs: " + verbNames(app) + "; see --help)";
    const std::string verb = chosen.empty() ? "" : chosen.front()->get_name();
    const std::string seeHelp =
        std::string(" (see ") + kProgram + " " + (verb.empty() ? "" : verb + " ") + "--help)";
    std::string what = e.what();
    // CLI11 lists left-over words in reverse; name them in the order they were given.
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // Words left at program level stood before the verb. "--seed 3 script a.txt" leaves
        // "--seed 3" here and gets the advice about order, while "script a.txt b c" leaves "b c"
        // with the verb and reads "script: unexpected arguments: b c".
        const std::vector<std::string> early = app.remaining();
        const std::vector<std::string> extra = chosen.empty() ? early : chosen.front()->remaining();
        if (!early.empty() && !chosen.empty())
            return "options come after the verb, not before it: " + CLI::detail::join(early, " ") +
                   seeHelp;
        what = (extra.size() == 1 ? "unexpected argument: " : "unexpected arguments: ") +
               CLI::detail::join(extra, " ");
    }
    return (verb.empty() ? "" : verb + ": ") + what + seeHelp;
}

// The subcommands the parse looks at afterwards.
struct Verbs {
    // The App objects belong to the CLI::App given to describe(), so these pointers are valid only
    // while it lives.
    CLI::App* script = nullptr;
    CLI::App* autoplay = nullptr;
    CLI::App* balance = nullptr;
    CLI::App* calibrate = nullptr;
    CLI::App* replay = nullptr;
    const CLI::Option* balanceMatches = nullptr;  // given or not: its default is balance's own
};

// The verbs as subcommands of `app`, every option storing straight into `o`.
Verbs describe(CLI::App& app, CommandLineOptions& o) {
    // Has to precede add_subcommand: a subcommand copies these defaults when it is created, and
    // its options take them from there.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Zero verbs are allowed so that a bare command line ends in the help rather than an error.
    app.require_subcommand(0, 1);
    app.get_formatter()->column_width(24);

    Verbs v;
    v.script =
        app.add_subcommand("script",
                           "Runs a scenario script; exit 0 when every expectation held, 1 when\n"
                           "one failed, 2 when the script is wrong (unknown command or object,\n"
                           "bad argument).");
    // CLI11 handles --help before it looks for required arguments, so "script --help" works
    // without a FILE.
    v.script->add_option("FILE", o.scriptFile, "the scenario script")->required();
    addSessionOptions(*v.script, o);
    addBootOption(*v.script, o);
    addRecordOption(*v.script, o);
    v.script->footer(kScriptCommands);

    v.autoplay =
        app.add_subcommand("autoplay",
                           "Plays matches to 10 with a bot in the player's place; one line per\n"
                           "rally and a summary (player wins, rally length, shots per rally,\n"
                           "simulated seconds per second).");
    addBotOptions(*v.autoplay, o, "matches to play (default 1)");
    addSessionOptions(*v.autoplay, o);
    addBootOption(*v.autoplay, o);
    v.autoplay->add_flag("--quiet", o.quiet, "no rally lines, only match lines and the summary");
    addRecordOption(*v.autoplay, o);

    v.balance =
        app.add_subcommand("balance",
                           "Plays N matches (default 10) for every movement and power level\n"
                           "(50 to 100 in steps of 10) and prints the player's win rate and rally\n"
                           "length for each pair.");
    v.balanceMatches = addBotOptions(*v.balance, o, "matches per level pair (default 10)");
    addSessionOptions(*v.balance, o);

    v.calibrate =
        app.add_subcommand("calibrate",
                           "Simulates every target pair and reports (or writes) the factors that\n"
                           "land each shot.");
    v.calibrate->add_flag("--write", o.write, "store the calibrated factors in assets/court.json");

    v.replay = app.add_subcommand(
        "replay",
        "Plays a match record (script or autoplay --record, velmora --record) on a fresh\n"
        "engine and prints its final state hash: 'state-hash XXXXXXXXXXXXXXXX'.");
    v.replay->add_option("FILE", o.replayFile, "the match record")->required();
    v.replay->add_flag("--force", o.force,
                       "play a record made with other tuning data (its hash differs)");
    // Replay takes just this one of the session options; --seed or --prefs after replay is refused
    // as an unexpected argument.
    v.replay->add_flag("--log", o.echoLog, "echo every log line to stderr as it is written");

    // Comes last because usageLines walks the verbs and options registered so far; anything added
    // later would be absent from the usage text.
    app.footer(usageLines(app) + "\n\n" + kExitCodes + "\n\n" + kScriptCommands);
    return v;
}

}  // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    // An alias, not a copy: the store functions and flags registered by describe() write through
    // it into the result.
    CommandLineOptions& o = r.options;
    CLI::App app("velmora-headless: Velmora Court Legends 3d without a display", kProgram);
    const Verbs v = describe(app, o);

    // "help" is not a registered verb, so it is answered before CLI11 would reject it. Words after
    // it are ignored.
    if (!args.empty() && args.front() == "help") {
        r.help = app.help();
        return r;
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
    try {
        // CallForHelp derives from ParseError, so its handler has to stand first or a request for
        // help would be reported as an error.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Drops values stored before the help request was noticed, leaving the command at Help.
        // app.help() passes the request on to the verb that was entered, so the same call serves
        // "--help" and "VERB --help".
        o = CommandLineOptions{};
        r.help = app.help();
        return r;
    } catch (const CLI::ParseError& e) {
        // The options may be partly filled at this point and the command still says Help, so a
        // caller has to look at error first.
        r.error = whyNotRead(app, args, e);
        return r;
    }

    // A new verb needs an entry here as well as in describe(), or its command would stay Help.
    const std::pair<const CLI::App*, Command> verbs[] = {{v.script, Command::Script},
                                                         {v.autoplay, Command::Autoplay},
                                                         {v.balance, Command::Balance},
                                                         {v.calibrate, Command::Calibrate},
                                                         {v.replay, Command::Replay}};
    for (const auto& [verb, command] : verbs)
        if (verb->parsed()) o.command = command;
    if (o.command == Command::Help) r.help = app.help();
    // autoplay and balance share o.matches, whose initial value is 1. The count tells "balance"
    // (becomes 10) from "balance --matches 1" (stays 1).
    if (o.command == Command::Balance && v.balanceMatches->count() == 0)
        o.matches = kBalanceMatches;
    return r;
}

}  // namespace velmora::headless
