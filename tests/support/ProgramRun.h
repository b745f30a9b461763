#pragma once
// Runs one of our built programs the way a user or CI does, as a shell command, with its
// standard output and error kept in files of a scratch folder, and gives back the exit code
// and both texts. The tests of the headless runner, its command line and the desktop
// program share it.
#include <sys/wait.h>  // Required for: WIFEXITED, WEXITSTATUS

#include <cstdlib>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"

namespace velmora::testing_support {

struct RunResult {
    int exitCode = -1;  // -1 when the program did not exit by itself (a signal)
    std::string out;
    std::string err;
};

// Single-quotes a path or word for the shell (our scratch paths hold no quote).
inline std::string quoted(const std::string& word) { return "'" + word + "'"; }

// Runs `command` (shell text: the program and its quoted arguments); `pipe` may follow the
// program's standard output (" | head -n 1").
inline RunResult runProgram(const engine::testing_support::ScratchFolder& dir,
                            const std::string& command, const std::string& pipe = "") {
    const std::string out = dir.file("out.txt");
    const std::string err = dir.file("err.txt");
    const std::string full = command + " 2>" + quoted(err) + pipe + " >" + quoted(out);
    const int status = std::system(full.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = engine::testing_support::readFile(out);
    r.err = engine::testing_support::readFile(err);
    return r;
}

// The headless runner built with the tests.
inline std::string headlessProgram() { return quoted(VELMORA_HEADLESS_BIN); }

// Writes `text` as the script `name` in `dir` and plays it with the headless runner on the
// store file `prefs`; `extra` adds options.
inline RunResult runScript(const engine::testing_support::ScratchFolder& dir,
                           const std::string& name, const std::string& text,
                           const std::string& prefs, const std::string& extra = "") {
    const std::string file = dir.file(name);
    engine::testing_support::writeFile(file, text);
    return runProgram(dir, headlessProgram() + " script " + quoted(file) + " --prefs " +
                               quoted(prefs) + " " + extra);
}

}  // namespace velmora::testing_support
