// Opening a preference file: whatever bytes the file holds (a damaged store, another
// program's file), open never fails and every key it then lists can be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>

#include "FuzzScratch.h"
#include "platform/Log.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

using velmora::engine::PrefValue;
using velmora::engine::SqlitePreferences;

const std::filesystem::path& scratchDir() { return velmora::fuzz::scratchDir("store"); }

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The store's log lines live and die with the input: a process-wide log that keeps
    // growing would make the fuzzer scan for leaks after every input.
    velmora::engine::LogSink log;
    const velmora::engine::ScopedLogSink logScope(log);
    std::filesystem::remove_all(scratchDir());
    std::filesystem::create_directories(scratchDir());
    const std::string path = (scratchDir() / "prefs.sqlite3").string();
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        const std::unique_ptr<SqlitePreferences> store = SqlitePreferences::open(path);
        check(store != nullptr);
        for (const auto& [key, value] : store->snapshot()) {
            check(store->hasKey(key));
            if (const int* i = std::get_if<int>(&value)) {
                check(store->getInt(key, *i == 0 ? 1 : 0) == *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                const float got = store->getFloat(key, 1.0f);
                check(std::memcmp(&got, f, sizeof got) == 0);
            } else {
                check(store->getString(key, "?") == std::get<std::string>(value));
            }
        }
    }
    std::filesystem::remove_all(scratchDir());
    return 0;
}
