// velmora-headless: the game without a display. Runs scenario scripts, autoplays
// matches with a bot, prints the balance table, calibrates the shot tables; the acceptance
// interface of the project and the main program on a machine without a screen. The
// runner's engine is the velmora_runner library (src/runner/); CommandLine.cpp has the verbs.
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/CommandLine.h"
#include "runner/Autoplay.h"
#include "runner/Balance.h"
#include "runner/Calibration.h"
#include "runner/HeadlessSession.h"
#include "runner/ScenarioRunner.h"

namespace {

using namespace velmora::headless;

SessionOptions sessionOptions(const CommandLineOptions& o) {
    SessionOptions s;
    s.seed = o.seed;
    s.memoryMB = o.memoryMB;
    s.prefsPath = o.prefsPath;
    s.withGame = !o.noGame;
    s.echoLog = o.echoLog;
    s.boot = o.boot;
    s.ads = o.ads;
    return s;
}

// A court file the game refuses ends the run at once: exit 2, the reason already on
// stderr (the session prints the loader's message naming the file and the field).
constexpr int kBadCourtFile = 2;

bool courtRefused(const CommandLineOptions& o, const HeadlessSession& session) {
    return !o.noGame && !session.gameInstalled();
}

int runScript(const CommandLineOptions& o) {
    HeadlessSession session(sessionOptions(o));
    if (courtRefused(o, session)) return kBadCourtFile;
    ScenarioRunner runner(session, o.scriptFile, std::cout, std::cerr);
    return runner.runFile(o.scriptFile);
}

int runAutoplay(const CommandLineOptions& o) {
    HeadlessSession session(sessionOptions(o));
    if (courtRefused(o, session)) return kBadCourtFile;
    AutoplayOptions a;
    a.matches = o.matches;
    a.skill = o.skill;
    a.swipeShare = o.swipeShare;
    a.reactionMean = o.reactionMean;
    a.reactionSpread = o.reactionSpread;
    a.seed = o.seed;
    a.quiet = o.quiet;
    return Autoplay(session, a, std::cout).run();
}

int runBalance(const CommandLineOptions& o) {
    HeadlessSession session(sessionOptions(o));
    if (courtRefused(o, session)) return kBadCourtFile;
    BalanceOptions b;
    b.matchesPerPair = o.matches;
    b.skill = o.skill;
    b.swipeShare = o.swipeShare;
    b.reactionMean = o.reactionMean;
    b.reactionSpread = o.reactionSpread;
    b.seed = o.seed;
    return Balance(session, b, std::cout).run();
}

int runCalibrate(const CommandLineOptions& o) {
    return velmora::calibrateTargets(o.write, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine::Result parsed = CommandLine::parse(args);
    if (!parsed.error.empty()) {
        std::cerr << "velmora-headless: " << parsed.error << "\n";
        return 2;
    }
    const CommandLineOptions& o = parsed.options;
    switch (o.command) {
        case Command::Help:
            std::cout << parsed.help;
            return 0;
        case Command::Script:
            return runScript(o);
        case Command::Autoplay:
            return runAutoplay(o);
        case Command::Balance:
            return runBalance(o);
        case Command::Calibrate:
            return runCalibrate(o);
    }
    return 0;
}
