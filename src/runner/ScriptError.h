#pragma once
// An error in a scenario script: a line that cannot be read (unknown command, bad number)
// or a command that cannot be carried out (unknown object, hidden button). It carries the
// line number so the message can point at the script.
#include <stdexcept>
#include <string>

namespace velmora::headless {

class ScriptError : public std::runtime_error {
public:
    // `line` is 1-based; 0 means the error belongs to no line (for example an unreadable file).
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_ = 0;
};

}  // namespace velmora::headless
