#pragma once
// The feel of the rally, read from it as it runs and never changing it: a short buzz on
// each of the player's hits and a longer one on each point the player wins, through the
// engine's haptics (none on the desktop). The settings' switch turns it off, kept in the
// preference "vibration" (on unless 0).
//
// A hit is a launch (the controller's shot count rises) that leaves the turn with the
// opponent; a point won is the player's score rising.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace velmora {

class HitHaptics : public engine::Behaviour {
    VELMORA_COMPONENT(HitHaptics)
public:
    bool vibration = true;                          // whether hits and points buzz
    int hitMilliseconds = 30;                       // a hit's buzz
    int pointMilliseconds = 160;                    // a won point's buzz
    engine::Ref<engine::GameObject> player;         // the player's striker (scene)
    engine::Ref<engine::Text> vibrationSwitchText;  // the settings switch's caption (scene)

    // Turns the buzzing on or off and keeps the choice.
    void setVibration(bool on);
    void toggle() { setVibration(!vibration); }

    // Takes the stored choice.
    void start() override;
    void update() override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

private:
    void buzz(int milliseconds);
    void showCaption();
    bool playerTurn() const;

    long shotsSeen_ = 0;
    int scoreSeen_ = 0;
};

}  // namespace velmora
