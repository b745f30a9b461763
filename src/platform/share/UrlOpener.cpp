/*
 * Checks an address, passes it on in the way the current mode asks, and records the outcome. Each
 * call to open adds exactly one request, refused ones included. The platform macro decides which
 * of spawn and browser does real work; the other just returns false.
 */
#include "platform/share/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>  // Required for: EM_ASM (window.open)
#else
#include <spawn.h>     // Required for: posix_spawnp
#include <sys/wait.h>  // Required for: waitpid
// POSIX leaves it to the program to declare environ; it is passed on so that the child inherits
// this process's environment.
extern char** environ;
#endif

namespace velmora::engine {

bool UrlOpener::allowed(const std::string& address) {
    if (std::any_of(address.begin(), address.end(),
                    [](unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; }))
        return false;
    // Eight characters are enough for the longer scheme, and lowering them makes the test ignore
    // case.
    std::string lower = address.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t rest = lower.rfind("https://", 0) == 0  ? 8
                             : lower.rfind("http://", 0) == 0 ? 7
                                                              : 0;
    return rest > 0 && address.size() > rest;
}

bool UrlOpener::open(const std::string& address) {
    if (!allowed(address)) {
        logWarning("links: refused to open '" + address + "': only http and https addresses");
        requests_.push_back({address, false});
        return false;
    }
    // Record mode takes neither branch below, so its requests count as opened.
    bool opened = true;
    if (mode_ == Mode::Spawn) opened = spawn(address);
    if (mode_ == Mode::Browser) opened = browser(address);
    requests_.push_back({address, opened});
    logInfo("links: open " + address);
    return opened;
}

#ifdef __EMSCRIPTEN__
bool UrlOpener::spawn(const std::string& /*address*/) { return false; }
bool UrlOpener::browser(const std::string& address) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
    return true;
}
#else
bool UrlOpener::spawn(const std::string& address) {
    // An argument vector, no shell: the address is one argument whatever it holds.
    std::string program = "xdg-open";
    // argv needs writable char pointers, hence the local copies, which must outlive the spawn
    // call.
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        logWarning("links: xdg-open could not be started for " + address);
        return false;
    }
    // xdg-open hands over to the browser and returns; reap it so it leaves no zombie.
    int status = 0;
    // Blocks the caller until xdg-open exits; its exit status does not affect the result.
    waitpid(pid, &status, 0);
    return true;
}
bool UrlOpener::browser(const std::string& /*address*/) { return false; }
#endif

}  // namespace velmora::engine
