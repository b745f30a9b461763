#pragma once
// What the services controller needs from the match controller for the rewarded video: the
// reward itself and the notices shown when no video is available. The match controller
// implements it and registers itself, so the services never reach up into the game.
namespace velmora {

// The panels that offer the gift video, in the order the notice is chosen.
enum class VideoNotice { Shop, ModeSelection, Asian, Indian, MainMenu, AllLeagues };

class RewardedVideoClient {
public:
    virtual ~RewardedVideoClient() = default;
    // A completed video: the gift or the double reward, by the reward-choice flags.
    virtual void payRewardedVideo() = 0;
    // No video could be shown: the notice of the first active gift panel, flag clearing.
    // Returns the notice shown, if any, so the caller can set its delayed hide.
    virtual bool videoUnavailable(VideoNotice& shown) = 0;
    virtual void hideVideoNotice(VideoNotice notice) = 0;
    // A video ended skipped or failed: the reward it was asked for is dropped.
    virtual void videoEndedWithoutReward() = 0;
};

}  // namespace velmora
