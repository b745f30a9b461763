#pragma once
// The backend of the headless build and the tests: plays nothing and keeps a record of
// every play request (what would have been heard, with the pitch after clamping), stop
// and change, so a test can check the sound of a rally.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace velmora::engine {

class SilentAudioBackend : public AudioBackend {
public:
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
    void setListener(Vec3 position, Quat rotation) override {
        listenerPosition_ = position;
        listenerRotation_ = rotation;
    }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    // Voices started and not yet stopped, with their latest settings.
    const std::map<VoiceId, VoiceState>& activeVoices() const { return active_; }
    int stopCount() const { return stops_; }
    float masterVolume() const { return masterVolume_; }
    Vec3 listenerPosition() const { return listenerPosition_; }
    Quat listenerRotation() const { return listenerRotation_; }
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
    Vec3 listenerPosition_{};
    Quat listenerRotation_{};
};

}  // namespace velmora::engine
