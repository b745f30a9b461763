/*
 * Loads and stores linked GL programs as files, one per combination of driver strings and the two
 * shader sources. The constructor settles whether the cache works at all, and until it sets
 * `enabled_` both load() and store() give up at once. Both derive the file name from keyOf() over
 * the same three parts, so what store() writes is what a later load() with equal strings opens. A
 * failed step gives 0 or false rather than an exception from the file calls, and the caller then
 * carries on with a compiled program. The constructor asks GL for its strings, so a context must
 * be current by then.
 */
#include "frontend/desktop/ProgramCache.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/Log.h"

namespace velmora::frontend {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> kMagic = {'V', 'M', 'P', 'R', 'O', 'G', '0', '1'};
// A program binary is a few hundred kilobytes; anything far past that is not ours.
constexpr std::uint32_t kMaxBinaryBytes = 64u << 20;

// Written and read as raw bytes. The fields add up to 32 bytes with no padding between them, and a
// changed layout needs a new `kMagic` so that older files are refused.
struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint64_t keyA = 0;
    std::uint64_t keyB = 0;
    std::uint32_t format = 0;
    std::uint32_t bytes = 0;
};

// Continues a hash from `h`, so parts can be chained. With the length mixed in, "ab" then "c"
// hashes 2, a, b, 1, c, while "a" then "bc" hashes 1, a, 2, b, c.
std::uint64_t fnv1a(std::uint64_t h, std::string_view part) {
    const auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 0x100000001b3ull;
    };
    // The length first, so that parts cannot slide into one another.
    std::uint64_t n = part.size();
    for (int i = 0; i < 8; ++i, n >>= 8) mix(static_cast<unsigned char>(n & 0xff));
    for (char c : part) mix(static_cast<unsigned char>(c));
    return h;
}

std::string glString(GLenum name) {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

ProgramCache::ProgramCache(fs::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        engine::logWarning("velmora: no program cache in " + folder_.string() + ": " +
                           ec.message());
        return;
    }
    driver_ = glString(GL_VENDOR) + '\n' + glString(GL_RENDERER) + '\n' + glString(GL_VERSION) +
              '\n' + glString(GL_SHADING_LANGUAGE_VERSION);
    enabled_ = true;
}

ProgramCache::Key ProgramCache::keyOf(std::string_view driver, std::string_view vertexSource,
                                      std::string_view fragmentSource) {
    // The second half starts elsewhere and is XORed with a constant before each part, so two
    // inputs that collide in one half are still told apart by the other.
    Key key{0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
    for (std::string_view part : {driver, vertexSource, fragmentSource}) {
        key.a = fnv1a(key.a, part);
        key.b = fnv1a(key.b ^ 0x9e3779b97f4a7c15ull, part);
    }
    return key;
}

std::string ProgramCache::fileName(const Key& key) {
    char name[48];
    // Two halves of 16 hex digits, zero-padded, and ".bin" make 36 characters, which fits the
    // buffer with its terminator.
    std::snprintf(name, sizeof name, "%016llx%016llx.bin", static_cast<unsigned long long>(key.a),
                  static_cast<unsigned long long>(key.b));
    return name;
}

GLuint ProgramCache::load(std::string_view vertexSource, std::string_view fragmentSource) const {
    if (!enabled_) return 0;
    const Key key = keyOf(driver_, vertexSource, fragmentSource);
    std::ifstream in(folder_ / fileName(key), std::ios::binary);
    if (!in) return 0;
    Header header;
    // The size limit is tested before the buffer is allocated, so a damaged length cannot ask for
    // more than 64 MB.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic ||
        header.keyA != key.a || header.keyB != key.b || header.bytes == 0 ||
        header.bytes > kMaxBinaryBytes)
        return 0;
    std::vector<char> binary(header.bytes);
    if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size()))) return 0;

    const GLuint program = glCreateProgram();
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The driver changed in a way its strings do not show: compile as usual.
        glDeleteProgram(program);
        return 0;
    }
    ++loaded_;
    return program;
}

bool ProgramCache::store(std::string_view vertexSource, std::string_view fragmentSource,
                         GLuint program) const {
    if (!enabled_ || program == 0) return false;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxBinaryBytes) return false;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    // `written` may be smaller than `length`; the header records `written`, and just that many
    // bytes go to the file.
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return false;

    const Key key = keyOf(driver_, vertexSource, fragmentSource);
    Header header;
    header.keyA = key.a;
    header.keyB = key.b;
    header.format = format;
    header.bytes = static_cast<std::uint32_t>(written);
    const fs::path target = folder_ / fileName(key);
    fs::path temporary = target;
    // The process id keeps two running copies that store the same program from writing into one
    // temporary file. It sits in the target's folder, so the rename stays within one file system.
    temporary += ".part" + std::to_string(static_cast<long>(getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), written);
        // Flushing brings out errors still hidden in the buffer, such as a full disk, before the
        // rename can publish the file. A failed open or write shows here too.
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    ++stored_;
    return true;
}

fs::path ProgramCache::defaultFolder() {
    fs::path base;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is invalid and ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home != nullptr && home[0] != '\0') {
            base = home;
        } else if (const passwd* entry = getpwuid(getuid());
                   entry != nullptr && entry->pw_dir != nullptr) {
            base = entry->pw_dir;
        }
        // With no base folder the result is empty, which the constructor takes as cache off.
        if (base.empty()) return {};
        base /= ".cache";
    }
    return base / "velmora-court-legends" / "programs";
}

}  // namespace velmora::frontend
