#pragma once
// Linked programs kept on disk between runs, as the driver's own binaries
// (glGetProgramBinary). A program found here is loaded instead of compiled: the GLSL
// compiler never runs, and the heap keeps none of what a compile leaves behind in the
// driver (about 1.5 MB on Mesa's software renderer).
//
// A file's name is a hash of the two sources and of the driver's vendor, renderer and
// version, so another driver or another build of the shaders never finds it. Its header
// repeats the whole key; a file that does not match it, is cut short, or that the driver
// refuses is ignored and written again after a normal compile. Writes go to a temporary
// file renamed into place, so a run that stops midway leaves no half file behind.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "frontend/gl/ProgramStore.h"

namespace velmora::frontend {

class ProgramCache final : public ProgramStore {
public:
    // Off when `folder` is empty or the driver offers no program binaries.
    explicit ProgramCache(std::filesystem::path folder);

    bool enabled() const { return enabled_; }
    const std::filesystem::path& folder() const { return folder_; }

    GLuint load(std::string_view vertexSource, std::string_view fragmentSource) const override;
    bool store(std::string_view vertexSource, std::string_view fragmentSource,
               GLuint program) const override;

    // The user's cache folder for the game's programs ($XDG_CACHE_HOME or ~/.cache), or
    // empty when there is no home to put it in.
    static std::filesystem::path defaultFolder();

    // This run's programs: found here, and compiled then written here.
    int loadedCount() const { return loaded_; }
    int storedCount() const { return stored_; }

    // The key of a pair of sources on a driver (its vendor, renderer and version joined):
    // 64 bits of FNV-1a over each part with its length, twice with different seeds.
    struct Key {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(std::string_view driver, std::string_view vertexSource,
                     std::string_view fragmentSource);
    static std::string fileName(const Key& key);

private:
    std::filesystem::path folder_;
    std::string driver_;
    bool enabled_ = false;
    mutable int loaded_ = 0;
    mutable int stored_ = 0;
};

}  // namespace velmora::frontend
