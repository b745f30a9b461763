// Cost of the game's set-up on a fresh engine, as every front end starts: the modules, the
// class-wide fields, the court file and the scenes registered (/0), and with the match
// scene loaded as well (/1, what the web page waits for before its first frame). The
// engine is made and dropped outside the timing; only installGame is timed.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "scenes/Game.h"

namespace velmora {
namespace {

void BM_InstallGame(benchmark::State& state) {
    GameOptions options;
    options.loadMatchScene = state.range(0) != 0;
    engine::LogSink sink;
    engine::ScopedLogSink quiet(sink);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        engine->setPreferences(std::make_shared<engine::MemoryPreferences>());
        engine::ClassFields::instance().resetAll();
        state.ResumeTiming();
        if (!installGame(*engine, options)) {
            state.SkipWithError("installGame failed");
            break;
        }
        state.PauseTiming();
        engine.reset();
        sink.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstallGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
