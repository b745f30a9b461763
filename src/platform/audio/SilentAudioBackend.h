#pragma once
// The backend of the headless build and the tests: plays nothing and keeps a record of
// the play requests (what would have been heard, with the pitch after clamping), stops
// and changes, so a test can check the sound of a rally. The record is a window of the
// latest requests (at least kRecordWindow of them), so a long autoplay stays flat.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace velmora::engine {

class SilentAudioBackend : public AudioBackend {
public:
    // Play requests kept at least; the oldest go in batches of this many.
    static constexpr std::size_t kRecordWindow = 1024;

    struct PlayRecord {
        VoiceId voice = 0;
        std::string clip;
        float pitch = 1.0f;
        float volume = 1.0f;
        float masterVolume = 1.0f;  // at the time of the request
        Vec3 position{};
        bool loop = false;
        double time = 0.0;
    };
    struct VoiceState {
        float pitch = 1.0f;
        float volume = 1.0f;
        Vec3 position{};
    };

    VoiceId play(const VoiceRequest& request) override;
    void stop(VoiceId voice) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPosition(VoiceId voice, Vec3 position) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }

    // The latest play requests, oldest first (between kRecordWindow and twice that many once
    // that many were made).
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // Voices started and not yet stopped, with their latest settings.
    const std::map<VoiceId, VoiceState>& activeVoices() const { return active_; }
    int stopCount() const { return stops_; }
    float masterVolume() const { return masterVolume_; }
    void clearRecords() {
        plays_.clear();
        stops_ = 0;
    }

private:
    std::vector<PlayRecord> plays_;
    std::map<VoiceId, VoiceState> active_;
    VoiceId next_ = 1;
    int stops_ = 0;
    float masterVolume_ = 1.0f;
};

}  // namespace velmora::engine
