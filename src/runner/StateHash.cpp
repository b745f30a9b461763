/*
 * Chains FNV-1a over several pieces by passing each result in as the next start value, so the
 * order of the pieces counts as well as their bytes.
 */
#include "runner/StateHash.h"

#include <fstream>
#include <sstream>

namespace velmora::headless {

std::uint64_t StateHash::fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        // A signed char would sign-extend bytes from 0x80 up and alter the high bits of the hash
        // as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    return hash;
}

std::string StateHash::hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Filling from the right keeps leading zeros: 255 gives 00000000000000ff.
    for (int i = 15; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return out;
}

std::uint64_t StateHash::ofState(const nlohmann::json& state) {
    nlohmann::json kept = state;
    kept.erase("realTime");
    kept.erase("log");
    kept.erase("logErrors");
    // Objects keep their keys sorted, so the text is canonical.
    return fnv1a(kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::uint64_t StateHash::tuningHash(const std::string& assetDir) {
    std::uint64_t hash = kOffset;
    for (const char* name : {"court.json", "links.json"}) {
        hash = fnv1a(name, hash);
        std::ifstream in(assetDir + "/" + name, std::ios::binary);
        if (!in) {
            // The explicit length keeps the leading zero byte, at which a C string would end.
            hash = fnv1a(std::string_view("\0missing", 8), hash);
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        // The size marks where a file's bytes end, and "0:" keeps an empty file apart from a
        // missing one.
        hash = fnv1a(std::to_string(text.size()) + ":", hash);
        hash = fnv1a(text, hash);
    }
    return hash;
}

}  // namespace velmora::headless
