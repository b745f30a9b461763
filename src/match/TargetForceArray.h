#pragma once
// The target-pair factor table of one court point on the player's half (a point of the
// opponent's target list). Entry i scales the launch between this point and the player's
// target point i, in both directions, so the designers can tune each pair of spots.
#include <vector>

#include "platform/Behaviour.h"

namespace velmora {

class Badminton;

class TargetForceArray : public engine::Behaviour {
    VELMORA_COMPONENT(TargetForceArray)
public:
    // Launch factors by the player's target index (scene; at least 15 entries).
    std::vector<float> taregetForceArray;

    // Entry i of the table on the opponent's target point j. A missing point, table or
    // entry gives 1 and a logged line (never the case in a correct scene).
    static float pairFactor(const Badminton& opponent, int j, int i);
    // The player hitting toward its target `player.randomIndex`: the table on the
    // opponent's point `opponent.randomIndex` (where the player stands).
    static float forPlayerShot(const Badminton& player);
    // The opponent hitting toward its target `opponent.randomIndex`: entry
    // `player.randomIndex` (where the opponent stands) of the table on that point.
    static float forOpponentShot(const Badminton& opponent);
};

}  // namespace velmora
