#pragma once
// Plain types shared by the advertising interfaces: where a banner is anchored, its size
// in the network's units, and what the networks report.
#include <string>

namespace velmora::engine {

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Width and height in the network's size units (one unit is one canvas unit on screen).
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};

// The network's standard banner.
inline constexpr AdSize kStandardBanner{320, 50};

// Which kind of placement an ad object is.
enum class AdKind { Banner, Interstitial, RewardedVideo };

// How a secondary network's show ended.
enum class ShowResult { Failed, Skipped, Finished };

// What a rewarded video reports when it pays.
struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

}  // namespace velmora::engine
