// GameManager's class-wide state, its name tables and the hand-overs the match calls into.
// The match rules are in src/match/GameManagerMatch.cpp; creation, start and the screens'
// operations in src/menus/.
#include "game/GameManager.h"

#include "platform/Fields.h"
#include "platform/Operations.h"
#include "services/AdsManagerCode.h"

namespace velmora {

GameManager* GameManager::instance = nullptr;
GameManager* GameManager::gameMangaerScript = nullptr;
// These values belong to the class, and destroying a controller leaves them as they are, so the
// next controller finds them unchanged until other code sets them.
int GameManager::playerScore = 0;
int GameManager::opponentScore = 0;
bool GameManager::_isATournament = false;
int GameManager::thumb_int_tutorials = 0;

// Each pointer is cleared only while it still names this object. If another controller has already
// taken one over, the late destruction of this one must not wipe it; left alone, a pointer to this
// object would dangle.
void GameManager::onDestroy() {
    if (instance == this) instance = nullptr;
    if (gameMangaerScript == this) gameMangaerScript = nullptr;
    if (AdsManagerCode::rewardClient == this) AdsManagerCode::rewardClient = nullptr;
}

// ---- Name tables -------------------------------------------------------------------------

void GameManager::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    // Takes the loser's name as its argument; the other operations registered directly here take
    // none.
    ops.add("foulFrom", this, &GameManager::foulFrom);
    // The hand-over sequences are started by name, as the scene's events would.
    ops.addFunction("playerFoulSequence", [this] { startSequence(playerFoulSequence()); });
    // The method returns a Sequence instead of running as a plain call, so the lambda hands it to
    // startSequence, and each call by name starts a new one.
    ops.addFunction("opponentFoulSequence", [this] { startSequence(opponentFoulSequence()); });
    ops.add("resetMethod", this, &GameManager::resetMethod);
    ops.add("callMyTurnDelay", this, &GameManager::callMyTurnDelay);
    ops.add("restart_button", this, &GameManager::restart_button);
    ops.add("shootMethod", this, &GameManager::shootMethod);
    ops.add("cameraSwitch", this, &GameManager::cameraSwitch);
    ops.add("updateDebugReadout", this, &GameManager::updateDebugReadout);
    ops.add("matchWon", this, &GameManager::matchWon);
    ops.add("matchLost", this, &GameManager::matchLost);
    ops.add("showgameplayobjects", this, &GameManager::showgameplayobjects);
    ops.add("hidegameplayobjects", this, &GameManager::hidegameplayobjects);
    ops.add("HideRectBannerAd", this, &GameManager::HideRectBannerAd);
    // Each block of the class adds its own names through its own part, so a new operation belongs
    // in the part of its block; the same split holds for the fields and the class-wide fields
    // below.
    exposeScreenOperations(ops);
    exposeCareerOperations(ops);
    exposeSkillOperations(ops);
    exposeBracketOperations(ops);
    exposeProfileOperations(ops);
    exposeHintOperations(ops);
}

// Registers this object's own fields, after those of the base class; values shared by the whole
// class go through registerClassFields instead.
void GameManager::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("isPaused", isPaused);
    fields.add("force", force);
    fields.add("testing", testing);
    exposeScreenFields(fields);
    exposeCareerFields(fields);
    exposeSkillFields(fields);
    exposeBracketFields(fields);
    exposeProfileFields(fields);
    exposeHintFields(fields);
}

// Static, so it needs no controller to exist when it is called.
void GameManager::registerClassFields() {
    auto& cf = engine::ClassFields::instance();
    cf.add("GameManager.playerScore", playerScore);
    cf.add("GameManager.opponentScore", opponentScore);
    cf.add("GameManager._isATournament", _isATournament);
    cf.add("GameManager.thumb_int_tutorials", thumb_int_tutorials);
    // The two controller pointers are registered with a reset action alone, not as values like the
    // four fields above. The reset sets the pointer to null and does not destroy the controller it
    // named.
    cf.addReset("GameManager.instance", [] { instance = nullptr; });
    cf.addReset("GameManager.gameMangaerScript", [] { gameMangaerScript = nullptr; });
    registerScreenClassFields();
    registerCareerClassFields();
    registerSkillClassFields();
    registerBracketClassFields();
    registerProfileClassFields();
    registerHintClassFields();
}

}  // namespace velmora
