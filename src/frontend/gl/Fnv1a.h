#pragma once
// FNV-1a 64 over raw bytes, for telling whether what is drawn changed (a root's geometry,
// the static shadows' reach). A value is hashed by its bytes: give it types without padding.
#include <cstddef>
#include <cstdint>

namespace velmora::frontend {

struct Fnv1a {
    std::uint64_t h = 1469598103934665603ull;

    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof(v));
    }
};

}  // namespace velmora::frontend
