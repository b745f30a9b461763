// Cost of one preference read or write through the interface: the in-memory store against
// the SQLite store (each write its own committed transaction; files under /tmp).
#include <benchmark/benchmark.h>
#include <unistd.h>  // Required for: getpid

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

namespace velmora::engine {
namespace {

enum class Store { Memory, SqliteNormal, SqliteFull };

// A store of one kind with a fresh file, removed again when the benchmark ends.
class BenchStore {
public:
    explicit BenchStore(Store kind) {
        if (kind == Store::Memory) {
            prefs_ = std::make_unique<MemoryPreferences>();
            return;
        }
        path_ = "/tmp/velmora-prefs-bench-" + std::to_string(getpid()) + ".sqlite3";
        removeFiles();
        prefs_ = SqlitePreferences::open(path_, kind == Store::SqliteFull
                                                    ? SqlitePreferences::Sync::Full
                                                    : SqlitePreferences::Sync::Normal);
    }
    ~BenchStore() {
        prefs_.reset();
        if (!path_.empty()) removeFiles();
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    Preferences& prefs() { return *prefs_; }

private:
    void removeFiles() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
    }

    std::string path_;
    std::unique_ptr<Preferences> prefs_;
};

// About as many keys as the game keeps.
void fill(Preferences& prefs) {
    for (int i = 0; i < 24; ++i) prefs.setInt("key" + std::to_string(i), i);
}

void BM_GetInt(benchmark::State& state, Store kind) {
    BenchStore store(kind);
    fill(store.prefs());
    const std::string key = "key17";
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs().getInt(key, -1));
}

void BM_SetInt(benchmark::State& state, Store kind) {
    BenchStore store(kind);
    fill(store.prefs());
    const std::string key = "totalcoins";
    int value = 0;
    for (auto _ : state) store.prefs().setInt(key, ++value);  // a new value every time
}

// Start-up writes many keys back unchanged; those cost no commit.
void BM_SetIntUnchanged(benchmark::State& state, Store kind) {
    BenchStore store(kind);
    fill(store.prefs());
    const std::string key = "totalcoins";
    store.prefs().setInt(key, 25);
    for (auto _ : state) store.prefs().setInt(key, 25);
}

void BM_SetString(benchmark::State& state, Store kind) {
    BenchStore store(kind);
    fill(store.prefs());
    const std::string key = "saveName";
    std::string name = "Player 0000000";
    int counter = 0;
    for (auto _ : state) {
        const std::string digits = std::to_string(++counter);
        name.replace(name.size() - digits.size(), digits.size(), digits);
        store.prefs().setString(key, name);
    }
}

BENCHMARK_CAPTURE(BM_GetInt, Memory, Store::Memory);
BENCHMARK_CAPTURE(BM_GetInt, Sqlite, Store::SqliteNormal);
BENCHMARK_CAPTURE(BM_SetInt, Memory, Store::Memory);
BENCHMARK_CAPTURE(BM_SetInt, Sqlite, Store::SqliteNormal);
BENCHMARK_CAPTURE(BM_SetInt, SqliteSyncFull, Store::SqliteFull);
BENCHMARK_CAPTURE(BM_SetIntUnchanged, Sqlite, Store::SqliteNormal);
BENCHMARK_CAPTURE(BM_SetString, Memory, Store::Memory);
BENCHMARK_CAPTURE(BM_SetString, Sqlite, Store::SqliteNormal);
BENCHMARK_CAPTURE(BM_SetString, SqliteSyncFull, Store::SqliteFull);

}  // namespace
}  // namespace velmora::engine
