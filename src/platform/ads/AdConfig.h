#pragma once
// How the local test networks behave, from a short text such as
// "fill=0.5,latency=2,fail=No fill,countdown=5,analytics=available":
//   fill       share of loads that succeed, 0..1 (1: every load fills)
//   latency    real seconds from a request to its answer, 0..60
//   fail       the failure message a load that does not fill reports (no commas)
//   countdown  seconds a full-screen advertisement runs before it may be closed, 0..60
//   analytics  the dependency check's answer: "available", "unavailable", or "error"
//              (every analytics call then fails, as a broken service would)
// Keys may come in any order; an unknown key or a bad value is an AdConfigError naming it.
#include <stdexcept>
#include <string>

namespace velmora::engine {

class AdConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AdConfig {
    double fill = 1.0;
    double latency = 1.0;
    std::string failMessage = "No fill";
    double countdown = 5.0;
    std::string analytics = "available";

    // Applies the settings named in `text` on top of `base`; throws AdConfigError.
    static AdConfig parse(const std::string& text, const AdConfig& base);
    static AdConfig parse(const std::string& text) { return parse(text, AdConfig{}); }
    // What is wrong with `text` as settings, or "" when it parses (for command-line checks).
    static std::string problemWith(const std::string& text);
    // The same text form, every key written.
    std::string describe() const;
};

}  // namespace velmora::engine
