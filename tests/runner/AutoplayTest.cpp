// The autoplay bot and the balance table as a designer meets them: the built
// velmora-headless program playing real matches of the match scene, with its preference
// store in a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/prefs/PrefsTestSupport.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::ScratchFolder;

using velmora::testing_support::headlessProgram;
using velmora::testing_support::quoted;
using velmora::testing_support::runProgram;
using velmora::testing_support::RunResult;

class Autoplay : public ::testing::Test {
protected:
    RunResult run(const std::string& args) {
        return runProgram(dir_, headlessProgram() + " " + args + " --prefs " +
                                    quoted(dir_.file("prefs.sqlite3")));
    }
    ScratchFolder dir_;
};

// The numbers of the summary line.
struct Summary {
    int matches = 0, playerWon = 0, rallies = 0;
    double meanRallySeconds = 0, shotsPerRally = 0, simulated = 0, real = 0, speed = 0;
    long buttonShots = 0, swipeShots = 0, refusedSwipes = 0;
};

bool parseSummary(const std::string& out, Summary& s) {
    static const std::regex line(
        R"(summary: (\d+) matches, player won (\d+), (\d+) rallies, mean rally ([\d.]+) s, )"
        R"(([\d.]+) shots per rally, ([\d.]+) simulated s in ([\d.]+) real s \((\d+) simulated s )"
        R"(per real s\), player shots (\d+) by button, (\d+) by swipe, (\d+) swipes refused)");
    std::smatch m;
    if (!std::regex_search(out, m, line)) return false;
    s = {std::stoi(m[1]), std::stoi(m[2]),  std::stoi(m[3]), std::stod(m[4]),
         std::stod(m[5]), std::stod(m[6]),  std::stod(m[7]), std::stod(m[8]),
         std::stol(m[9]), std::stol(m[10]), std::stol(m[11])};
    return true;
}

struct BotCase {
    const char* name;
    const char* swipeShare;
    bool swipes;  // the player's shots are all swipes (else all button presses)
};

void PrintTo(const BotCase& c, std::ostream* os) { *os << c.name; }

class AutoplayMatch : public Autoplay, public ::testing::WithParamInterface<BotCase> {};

// A skilled bot plays one whole match to 10 by the shot buttons or by swipes on the shot
// control (through the touch path and the gesture layer); the rally lines add up to the
// match line and the summary.
TEST_P(AutoplayMatch, FinishesAMatchToTenAndReportsIt) {
    const BotCase& c = GetParam();
    const RunResult r =
        run(std::string("autoplay --matches 1 --seed 3 --skill 1 --swipe-share ") + c.swipeShare);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        r.out, m, std::regex(R"(match 1: (player|opponent) wins (\d+)-(\d+) in (\d+) rallies)")))
        << r.out;
    const bool playerWon = m[1] == "player";
    const int playerScore = std::stoi(m[2]);
    const int opponentScore = std::stoi(m[3]);
    const int rallies = std::stoi(m[4]);
    EXPECT_EQ(playerWon ? playerScore : opponentScore, 10);
    EXPECT_LT(playerWon ? opponentScore : playerScore, 10);
    EXPECT_EQ(playerScore + opponentScore, rallies);

    int rallyLines = 0;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);)
        if (l.starts_with("rally ")) ++rallyLines;
    EXPECT_EQ(rallyLines, rallies);

    Summary s;
    ASSERT_TRUE(parseSummary(r.out, s)) << r.out;
    EXPECT_EQ(s.matches, 1);
    EXPECT_EQ(s.playerWon, playerWon ? 1 : 0);
    EXPECT_EQ(s.rallies, rallies);
    EXPECT_GT(s.meanRallySeconds, 0.0);
    EXPECT_GE(s.shotsPerRally, 1.0);  // every rally has a serve at least
    EXPECT_GT(s.simulated, s.meanRallySeconds * rallies * 0.99);
    EXPECT_GT(s.speed, 0.0);
    // The player serves the first rally and after each point won, and never misses.
    const long serves = std::max(1, playerScore);
    if (c.swipes) {
        EXPECT_EQ(s.buttonShots, 0);
        EXPECT_GE(s.swipeShots, serves);
    } else {
        EXPECT_EQ(s.swipeShots, 0);
        EXPECT_EQ(s.refusedSwipes, 0);
        EXPECT_GE(s.buttonShots, serves);
    }
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayMatch,
                         ::testing::Values(BotCase{"Buttons", "0", false},
                                           BotCase{"Swipes", "1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot's thumb reacts a drawn delay after the shot window opens and misses the shuttle
// when the window closes first: a thumb slower than any window only ever serves (a serve
// waits for it), one at once returns shuttles too.
TEST_F(Autoplay, AReactionSlowerThanTheShotWindowMissesEveryReturn) {
    struct Case {
        const char* reaction;
        bool onlyServes;
    };
    for (const Case c : {Case{"5", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.reaction);
        const RunResult r =
            run(std::string("autoplay --matches 1 --seed 4 --skill 1 --swipe-share 0 --quiet ") +
                "--reaction-spread 0 --reaction " + c.reaction);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string("bot: reacts ") + (c.onlyServes ? "5000" : "0") +
                             " ms +- 0 ms after the shot window opens"),
                  std::string::npos)
            << r.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(
            r.out, m,
            std::regex(R"(match 1: (player|opponent) wins (\d+)-(\d+) in (\d+) rallies)")))
            << r.out;
        const bool playerWon = m[1] == "player";
        // The player serves the first rally and after every point it wins but the last.
        const long serves = 1 + std::stol(m[2]) - (playerWon ? 1 : 0);
        Summary s;
        ASSERT_TRUE(parseSummary(r.out, s)) << r.out;
        if (c.onlyServes)
            EXPECT_EQ(s.buttonShots, serves);
        else
            EXPECT_GT(s.buttonShots, serves);
    }
}

// One row per (movement, power) pair, 50 to 100 in steps of 10, each with the matches
// asked for and a win rate that is its wins over its matches; pairs the game treats alike
// give the same row.
TEST_F(Autoplay, BalancePrintsOneRowPerLevelPair) {
    // A bot that only serves keeps the matches short.
    const RunResult r = run("balance --matches 1 --seed 2 --skill 0 --swipe-share 0");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    static const std::regex row(R"(^ *(\d+) +(\d+) +(\d+) +(\d+) +([\d.]+)% +([\d.]+) +([\d.]+)$)");
    std::set<std::pair<int, int>> pairs;
    // Each pair's wins, mean rally and shots, as printed.
    std::map<std::pair<int, int>, std::string> played;
    int rows = 0;
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, row)) continue;
        ++rows;
        const int movement = std::stoi(m[1]);
        const int power = std::stoi(m[2]);
        const int matches = std::stoi(m[3]);
        const int wins = std::stoi(m[4]);
        EXPECT_EQ(movement % 10, 0) << l;
        EXPECT_EQ(power % 10, 0) << l;
        EXPECT_TRUE(movement >= 50 && movement <= 100 && power >= 50 && power <= 100) << l;
        EXPECT_EQ(matches, 1) << l;
        EXPECT_LE(wins, matches) << l;
        EXPECT_NEAR(std::stod(m[5]), 100.0 * wins / matches, 0.05) << l;
        EXPECT_GT(std::stod(m[6]), 0.0) << l;
        pairs.insert({movement, power});
        played[{movement, power}] =
            std::string(m[4]) + " " + std::string(m[6]) + " " + std::string(m[7]);
    }
    EXPECT_EQ(rows, 36) << r.out;
    EXPECT_EQ(pairs.size(), 36u) << r.out;
    // Every pair starts the same way, so levels the game treats alike play the same matches:
    // every power but 50 chooses from the same target sets, movement 90 and 100 run alike.
    auto playedAt = [&played](int movement, int power) { return played[{movement, power}]; };
    for (int movement = 50; movement <= 100; movement += 10)
        for (int power = 70; power <= 100; power += 10)
            EXPECT_EQ(playedAt(movement, power), playedAt(movement, 60))
                << "movement " << movement << ", power " << power;
    for (int power = 50; power <= 100; power += 10)
        EXPECT_EQ(playedAt(100, power), playedAt(90, power)) << "power " << power;
}

// An autoplay nobody watches leaves the crowd, the readout, trails and the replay track
// alone; one that keeps a record watches everything. Both must play the very same matches,
// rally by rally, by buttons and by swipes.
TEST_F(Autoplay, PlaysTheSameMatchesWatchedOrNot) {
    auto played = [](const std::string& out) {
        std::string lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("rally ", 0) == 0 || l.rfind("match ", 0) == 0) lines += l + "\n";
        return lines;
    };
    const std::string args = "autoplay --matches 2 --seed 11 --swipe-share 0.5";
    const RunResult unwatched = run(args);
    ASSERT_EQ(unwatched.exitCode, 0) << unwatched.out << unwatched.err;
    // A store of its own, so both start from the same fresh career.
    const RunResult watched = runProgram(dir_, headlessProgram() + " " + args + " --record " +
                                                   quoted(dir_.file("match.vmr")) + " --prefs " +
                                                   quoted(dir_.file("watched.sqlite3")));
    ASSERT_EQ(watched.exitCode, 0) << watched.out << watched.err;
    EXPECT_NE(played(unwatched.out).find("match 2: "), std::string::npos) << unwatched.out;
    EXPECT_EQ(played(unwatched.out), played(watched.out));
}

}  // namespace
