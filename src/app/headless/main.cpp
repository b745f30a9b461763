// velmora-headless: the game without a display. Runs scenario scripts, autoplays
// matches with a bot, prints the balance table, calibrates the shot tables, replays match
// records; the acceptance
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
#include "runner/MatchRecord.h"
#include "runner/RecordPlayer.h"
#include "runner/ScenarioRunner.h"
#include "runner/StateDump.h"
#include "runner/StateHash.h"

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

// Writes the run's record when --record asked for one; a record that cannot be written
// turns a good run into exit 2.
int saveRecord(const CommandLineOptions& o, HeadlessSession& session, int rc) {
    if (o.recordFile.empty()) return rc;
    std::string error;
    if (!session.saveRecord(o.recordFile, error)) {
        std::cerr << "velmora-headless: " << error << "\n";
        return rc == 0 ? 2 : rc;
    }
    return rc;
}

int runScript(const CommandLineOptions& o) {
    MatchRecord record;
    SessionOptions s = sessionOptions(o);
    if (!o.recordFile.empty()) s.record = &record;
    HeadlessSession session(s);
    if (courtRefused(o, session)) return kBadCourtFile;
    ScenarioRunner runner(session, o.scriptFile, std::cout, std::cerr);
    return saveRecord(o, session, runner.runFile(o.scriptFile));
}

int runReplay(const CommandLineOptions& o) {
    RecordPlayer::Options p;
    p.force = o.force;
    p.echoLog = o.echoLog;
    return RecordPlayer(o.replayFile, p, std::cout, std::cerr).playFile(o.replayFile);
}

int runAutoplay(const CommandLineOptions& o) {
    MatchRecord record;
    SessionOptions s = sessionOptions(o);
    if (!o.recordFile.empty()) s.record = &record;
    HeadlessSession session(s);
    if (courtRefused(o, session)) return kBadCourtFile;
    AutoplayOptions a;
    a.matches = o.matches;
    a.skill = o.skill;
    a.swipeShare = o.swipeShare;
    a.reactionMean = o.reactionMean;
    a.reactionSpread = o.reactionSpread;
    a.seed = o.seed;
    a.quiet = o.quiet;
    const int rc = Autoplay(session, a, std::cout).run();
    // The hash replay prints at the end of the record, to compare the two.
    if (!o.recordFile.empty())
        std::cout << "state-hash "
                  << StateHash::hex(
                         StateHash::ofState(StateDump(session.engine(), &session.log()).build()))
                  << std::endl;
    return saveRecord(o, session, rc);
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
        case Command::Replay:
            return runReplay(o);
    }
    return 0;
}
