#pragma once
// The user's base folders as the XDG rules give them: the variable's folder when it is set
// to an absolute path (a relative one is invalid and ignored), else a folder under the home
// ($HOME, or the password entry's when HOME is unset or empty).
#include <filesystem>

namespace velmora::engine {

// For example userBaseFolder("XDG_CACHE_HOME", ".cache"); empty when there is no home.
std::filesystem::path userBaseFolder(const char* variable, const char* underHome);

}  // namespace velmora::engine
