// Speed of whole matches: the game installed on a headless engine with its full match scene
// "ZadUdevev" (menus, match screen, every module's per-frame refresh), the autoplay bot in
// the player's place, one match to 10 per iteration. The counter sim_s_per_s is simulated
// game seconds per real second; the goal is 10,000 (a five-minute match in under 30 ms).
// The argument is the bot's swipe share in percent: 0 presses buttons only, 100 swipes
// every shot through the touch path and the gesture layer.
#include <benchmark/benchmark.h>
#include <unistd.h>  // Required for: getpid

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "runner/Autoplay.h"
#include "runner/HeadlessSession.h"

namespace velmora::headless {
namespace {

// A preference file of this process under /tmp, removed again when the benchmark ends.
class ScratchStore {
public:
    ScratchStore() : path_("/tmp/velmora-match-bench-" + std::to_string(getpid()) + ".sqlite3") {
        removeFiles();
    }
    ~ScratchStore() { removeFiles(); }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;
    const std::string& path() const { return path_; }

private:
    void removeFiles() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
    }
    std::string path_;
};

void BM_WholeMatch(benchmark::State& state) {
    ScratchStore store;
    double simulated = 0.0;
    double real = 0.0;
    long rallies = 0;
    long shots = 0;
    {
        SessionOptions sessionOptions;
        sessionOptions.prefsPath = store.path();
        HeadlessSession session(sessionOptions);
        std::ostream discard(nullptr);  // the bot's lines go nowhere
        AutoplayOptions options;
        options.quiet = true;
        options.swipeShare = static_cast<double>(state.range(0)) / 100.0;
        Autoplay bot(session, options, discard);
        if (const std::string why = bot.prepare(); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        std::uint64_t seed = 1;
        for (auto _ : state) {
            // The same sequence of matches on every run of the benchmark.
            bot.reseed(seed++);
            const auto start = std::chrono::steady_clock::now();
            const Autoplay::MatchResult r = bot.playMatch();
            real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!r.error.empty() || r.stuck) {
                state.SkipWithError(r.error.empty() ? "a rally got stuck" : r.error.c_str());
                break;
            }
            simulated += r.simulatedSeconds;
            rallies += r.rallies;
            shots += r.shots;
        }
    }
    const double matches =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["sim_s_per_s"] = real > 0.0 ? simulated / real : 0.0;
    state.counters["sim_s_per_match"] = simulated / matches;
    state.counters["rallies_per_match"] = static_cast<double>(rallies) / matches;
    state.counters["shots_per_rally"] =
        rallies > 0 ? static_cast<double>(shots) / static_cast<double>(rallies) : 0.0;
}
BENCHMARK(BM_WholeMatch)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The three swipe shares in turns, one match each per iteration, on one session: each
// share's figure is taken under the same machine load as the others, whatever runs first.
void BM_WholeMatchInterleaved(benchmark::State& state) {
    constexpr int kShares[] = {0, 50, 100};
    ScratchStore store;
    double simulated[3] = {};
    double real[3] = {};
    SessionOptions sessionOptions;
    sessionOptions.prefsPath = store.path();
    HeadlessSession session(sessionOptions);
    std::ostream discard(nullptr);
    AutoplayOptions options;
    options.quiet = true;
    Autoplay bot(session, options, discard);
    if (const std::string why = bot.prepare(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::uint64_t seed = 1;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            options.swipeShare = static_cast<double>(kShares[k]) / 100.0;
            bot.setOptions(options);
            bot.reseed(seed++);
            const auto start = std::chrono::steady_clock::now();
            const Autoplay::MatchResult r = bot.playMatch();
            real[k] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!r.error.empty() || r.stuck) {
                state.SkipWithError(r.error.empty() ? "a rally got stuck" : r.error.c_str());
                return;
            }
            simulated[k] += r.simulatedSeconds;
        }
    }
    double allSimulated = 0.0;
    double allReal = 0.0;
    for (int k = 0; k < 3; ++k) {
        state.counters["sim_s_per_s_swipe" + std::to_string(kShares[k])] =
            real[k] > 0.0 ? simulated[k] / real[k] : 0.0;
        allSimulated += simulated[k];
        allReal += real[k];
    }
    state.counters["sim_s_per_s"] = allReal > 0.0 ? allSimulated / allReal : 0.0;
}
BENCHMARK(BM_WholeMatchInterleaved)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::headless
