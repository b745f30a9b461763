/*
 * Calls each listed class's static registerClassFields in turn; the list is kept by hand, so a new
 * class with class-wide fields needs its own line here to be registered.
 */
#include "scenes/Registration.h"

#include "game/GameManager.h"
#include "match/CameraMove.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "match/SimpleActionExample.h"
#include "services/AdsManagerCode.h"
#include "services/SocialNetworks.h"

namespace velmora {

void registerGameClassFields() {
    GameManager::registerClassFields();
    Player::registerClassFields();
    SimpleActionExample::registerClassFields();
    CameraMove::registerClassFields();
    ShotTimeActivator::registerClassFields();
    AdsManagerCode::registerClassFields();
    SocialNetworks::registerClassFields();
}

}  // namespace velmora
