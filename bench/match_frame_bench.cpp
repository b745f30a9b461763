// Cost of one frame of the real match scene in mid-rally: the game installed on a headless
// engine as the autoplay runs it (menus, match screen, every module's per-frame refresh),
// a match started, and a player that returns every shuttle with the straight shot button as
// soon as the shot window opens, so the frames timed are rally frames: both strikers
// running, the shuttle flying among the court's trigger volumes. A match that ends is
// started again between frames (not timed).
#include <benchmark/benchmark.h>
#include <unistd.h>  // Required for: getpid

#include <filesystem>
#include <ostream>
#include <string>

#include "game/GameManager.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "runner/Autoplay.h"
#include "runner/HeadlessSession.h"

namespace velmora::headless {
namespace {

void BM_MatchFrameMidRally(benchmark::State& state) {
    const std::string prefs =
        "/tmp/velmora-match-frame-bench-" + std::to_string(getpid()) + ".sqlite3";
    {
        SessionOptions sessionOptions;
        sessionOptions.prefsPath = prefs;
        HeadlessSession session(sessionOptions);
        std::ostream discard(nullptr);
        AutoplayOptions options;
        options.quiet = true;
        Autoplay bot(session, options, discard);
        if (const std::string why = bot.prepare(); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        bot.reseed(1);
        bot.playMatch();  // the scene warmed up and back on the match screen
        engine::Scene& scene = session.engine().scene();
        engine::GameObject* managerObject = scene.find("GameManager");
        engine::GameObject* playerObject = scene.find("Player");
        GameManager* manager = managerObject ? managerObject->getComponent<GameManager>() : nullptr;
        Player* player = playerObject ? playerObject->getComponent<Player>() : nullptr;
        if (!manager || !player) {
            state.SkipWithError("the match scene has no GameManager or Player");
            return;
        }
        manager->restart_button();
        long playerShots = 0;
        for (auto _ : state) {
            session.frame();
            if (ShotTimeActivator::readyToShot && player->myTurn && !manager->isPaused) {
                player->shoot("straight");
                ++playerShots;
            }
            if (GameManager::playerScore >= Autoplay::kPointsToWin ||
                GameManager::opponentScore >= Autoplay::kPointsToWin) {
                state.PauseTiming();
                manager->restart_button();
                state.ResumeTiming();
            }
        }
        state.counters["player_shots"] = static_cast<double>(playerShots);
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs + suffix, ec);
}
BENCHMARK(BM_MatchFrameMidRally)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora::headless
