// A script run on a bare engine: whatever the script says, the runner answers with an exit
// code and messages, never a crash. Scripts that would run more than a few frames are left
// out so each input stays quick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzScratch.h"
#include "platform/Log.h"
#include "runner/HeadlessSession.h"
#include "runner/ScenarioRunner.h"
#include "runner/ScriptError.h"
#include "runner/ScriptParser.h"

namespace {

using namespace velmora::headless;

constexpr std::int64_t kMaxFrames = 20;
constexpr double kMaxSeconds = 0.3;

// Whether the whole script runs within the frame budget.
bool shortEnough(const std::vector<ScriptCommand>& commands) {
    std::int64_t frames = 0;
    double seconds = 0.0;
    for (const ScriptCommand& cmd : commands) {
        if (cmd.verb == Verb::Frames) frames += cmd.count;
        if (cmd.verb == Verb::Wait && !cmd.numbers.empty()) seconds += cmd.numbers[0];
        if (cmd.verb == Verb::Swipe && cmd.numbers.size() == 3) seconds += cmd.numbers[2];
        if (cmd.count < 0 || frames > kMaxFrames || seconds > kMaxSeconds) return false;
        for (double n : cmd.numbers) {
            if (n < 0.0 && cmd.verb != Verb::Place && cmd.verb != Verb::Swipe) return false;
        }
    }
    return true;
}

const std::filesystem::path& scratchDir() { return velmora::fuzz::scratchDir("runner"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    try {
        commands = ScriptParser::parse(source);
    } catch (const ScriptError&) {
        return 0;
    }
    if (!shortEnough(commands)) return -1;  // not worth keeping in the corpus

    // Log lines live and die with the input (a growing log makes every input a leak scan).
    velmora::engine::LogSink log;
    const velmora::engine::ScopedLogSink logScope(log);
    std::filesystem::remove_all(scratchDir());
    std::filesystem::create_directories(scratchDir());
    {
        SessionOptions options;
        options.withGame = false;
        options.prefsPath = (scratchDir() / "prefs.sqlite3").string();
        HeadlessSession session(options);
        std::ostringstream out;
        std::ostringstream err;
        ScenarioRunner runner(session, "fuzz.vms", out, err);
        const int rc = runner.run(source);
        if (rc != ScenarioRunner::kOk && rc != ScenarioRunner::kExpectationFailed &&
            rc != ScenarioRunner::kScriptError) {
            std::abort();
        }
    }
    std::filesystem::remove_all(scratchDir());
    return 0;
}
