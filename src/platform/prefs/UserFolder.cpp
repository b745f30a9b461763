/*
 * Resolves a base folder from the environment at each call, trying the named variable first, then
 * the home folder; nothing is created or checked on disk.
 */
#include "platform/prefs/UserFolder.h"

#include <pwd.h>     // Required for: getpwuid()
#include <unistd.h>  // Required for: getuid()

#include <cstdlib>  // Required for: std::getenv

namespace velmora::engine {

std::filesystem::path userBaseFolder(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
        home = h;
    } else if (const passwd* entry = getpwuid(getuid());
               entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    }
    // An empty pw_dir ends here too, since joining onto it would give a path relative to the
    // working directory.
    if (home.empty()) return {};
    return home / underHome;
}

}  // namespace velmora::engine
