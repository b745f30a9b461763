#pragma once
// Runs a scenario script against a headless session: reads the whole script first (so a
// line that cannot be read fails before anything runs), then carries out its commands in
// order. `dump` writes one JSON line to `out`; errors and failed expectations go to `err`
// as "SCRIPT:LINE: message".
//
// Exit codes: 0 every command ran and every expectation held; 1 an expectation failed
// (the run stops there); 2 the script is wrong (unknown command, object or operation,
// bad argument, a button that cannot be pressed).
//
// When the game asks to quit, the program ends at the end of that frame: no frame runs
// after it, and only `expect`, `expect-log`, `dump` (reading the final state) and
// `restart` (starting the program again with the same preference store) may follow.
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/Operations.h"
#include "runner/ScriptCommand.h"
#include "runner/StateDump.h"
#include "runner/UiDriver.h"

namespace velmora::engine {
class GameObject;
}

namespace velmora::headless {

class HeadlessSession;

class ScenarioRunner {
public:
    static constexpr int kOk = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;

    // `scriptName` prefixes messages; the session and streams must outlive the runner.
    ScenarioRunner(HeadlessSession& session, std::string scriptName, std::ostream& out,
                   std::ostream& err);

    // Runs the script text; returns the exit code.
    int run(std::string_view source);
    // Reads and runs a script file; a file that cannot be read is a script error.
    int runFile(const std::string& path);

    // Runs one script line as line `line` of the script (a replay's recorded commands);
    // returns the exit code, errors written as for a script.
    int runLine(std::string_view text, int line);

    // The dump the commands see; the analytics service sets its events provider here.
    StateDump& stateDump() { return dump_; }
    int expectationsPassed() const { return expectationsPassed_; }

private:
    // Runs one command; throws ScriptError; returns false when an expectation failed.
    bool execute(const ScriptCommand& cmd);
    engine::GameObject& findObject(const ScriptCommand& cmd, const std::string& name) const;
    // Notes a command that acts on the game directly in the session's record.
    void record(const ScriptCommand& cmd) const;
    void call(const ScriptCommand& cmd);
    engine::OpArg convertArgument(const ScriptCommand& cmd, engine::ArgKind kind) const;
    bool expect(const ScriptCommand& cmd);
    bool expectLog(const ScriptCommand& cmd);
    void setPref(const ScriptCommand& cmd);
    // Refuses a command that needs a running program after the game quit.
    void checkRunning(const ScriptCommand& cmd) const;
    // After a failure: the last log lines, for the context of what went wrong.
    void printRecentLog() const;
    static constexpr std::size_t kRecentLogLines = 10;

    HeadlessSession* session_ = nullptr;
    std::string scriptName_;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    StateDump dump_;
    UiDriver ui_;
    int expectationsPassed_ = 0;
    // Line of the command during which the game asked to quit; 0 while it runs.
    int quitLine_ = 0;
};

}  // namespace velmora::headless
