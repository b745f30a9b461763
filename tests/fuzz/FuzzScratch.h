#pragma once
// What the fuzz targets that touch files share: a scratch folder of the process's own, in
// memory (/dev/shm) where the machine has one, so writing and syncing a store per input
// does not wait for a disk.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace velmora::fuzz {

inline std::filesystem::path scratchBase() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

// <base>/velmora-fuzz-<what>-<pid>, made once a process.
inline const std::filesystem::path& scratchDir(const std::string& what) {
    static const std::filesystem::path dir =
        scratchBase() / ("velmora-fuzz-" + what + "-" + std::to_string(::getpid()));
    return dir;
}

}  // namespace velmora::fuzz
