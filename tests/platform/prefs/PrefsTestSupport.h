#pragma once
// Helpers shared by the preference tests: a scratch folder that cleans up after itself,
// whole-file reads and writes, and the awkward keys and values every backend must keep.

#include <gtest/gtest.h>
#include <stdlib.h>  // Required for: mkdtemp

#include <cstring>  // Required for: std::memcmp
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/Preferences.h"

namespace velmora::engine::testing_support {

// A fresh folder under the test temp folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = ::testing::TempDir() + "velmora-prefs-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // Give back write permission a test may have taken away, then remove.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 100 000-character name holding every byte value, NUL included.
inline std::string longAwkwardString() {
    std::string s(100000, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 7 + 3) % 256);
    return s;
}

// Strings that break naive storage: quoting, SQL, line ends, NUL, emoji, bad UTF-8.
inline std::vector<std::string> awkwardStrings() {
    return {
        "",
        "plain",
        "it's \"quoted\"",
        "'); DROP TABLE prefs; --",
        "line\nfeed\r\nand\ttab",
        std::string("nul\0inside\0", 11),
        std::string(1, '\0'),
        "\xF0\x9F\x8F\xB8 shuttle \xF0\x9F\x8F\x86",
        "\xFF\xFE not utf-8 \xC3",
        "%s %n ?1 :name @x $y",
        longAwkwardString(),
    };
}

// Bit-exact equality, so NaN equals NaN and 0.0 differs from -0.0.
inline bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

inline bool sameSnapshot(const std::vector<std::pair<std::string, PrefValue>>& a,
                         const std::vector<std::pair<std::string, PrefValue>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !sameValue(a[i].second, b[i].second)) return false;
    return true;
}

}  // namespace velmora::engine::testing_support
