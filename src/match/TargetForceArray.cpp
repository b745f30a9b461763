/*
 * Looks up the launch factor for a pair of court spots: the opponent's target index picks the
 * point whose table is read, the player's picks the entry. Both shot functions find the other side
 * through otherPlayer and end in pairFactor. A failure on the way goes through fallback, which
 * logs the reason and returns 1.
 */
#include "match/TargetForceArray.h"

#include <string>

#include "match/Badminton.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace velmora {

namespace {
float fallback(const std::string& why) {
    engine::logWarning("pair factor: " + why + "; using 1");
    return 1.0f;
}
}  // namespace

float TargetForceArray::pairFactor(const Badminton& opponent, int j, int i) {
    const engine::GameObject* point = opponent.targetPoint(j);
    if (!point) return fallback("no opponent target point " + std::to_string(j));
    const TargetForceArray* table = point->getComponent<TargetForceArray>();
    if (!table) return fallback("no factor table on " + point->name());
    // A negative i would pass the size test, as both sides are int, and then become a huge index
    // in the read.
    if (i < 0 || i >= static_cast<int>(table->taregetForceArray.size()))
        return fallback("no entry " + std::to_string(i) + " in the table on " + point->name());
    return table->taregetForceArray[static_cast<std::size_t>(i)];
}

float TargetForceArray::forPlayerShot(const Badminton& player) {
    const Badminton* opponent = player.otherPlayer.get();
    if (!opponent) return fallback("the player has no opponent");
    return pairFactor(*opponent, opponent->randomIndex, player.randomIndex);
}

float TargetForceArray::forOpponentShot(const Badminton& opponent) {
    const Badminton* player = opponent.otherPlayer.get();
    if (!player) return fallback("the opponent has no player");
    return pairFactor(opponent, opponent.randomIndex, player->randomIndex);
}

}  // namespace velmora
