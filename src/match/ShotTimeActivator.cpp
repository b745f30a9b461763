/*
 * Keeps one class-wide flag in step with a trigger volume: the object named "Ball" entering sets
 * it, and a collider leaving clears it. Both handlers pass through the same tint helper, so the
 * player's colour changes together with the flag. The flag is static, so all instances share it.
 */
#include "match/ShotTimeActivator.h"

#include "game/GameManager.h"
#include "match/Player.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"

namespace velmora {

bool ShotTimeActivator::readyToShot = false;

void ShotTimeActivator::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "Ball") return;
    tintPlayer(readyToShotColor);
    readyToShot = true;
}

void ShotTimeActivator::onTriggerExit(engine::Collider& /*other*/) {
    // No name test: whatever leaves closes the window.
    tintPlayer(defaultColor);
    readyToShot = false;
}

void ShotTimeActivator::tintPlayer(engine::Color colour) {
    engine::GameObject* player = nullptr;
    // The search starts at this object itself and stops at the nearest one carrying a Player.
    for (engine::GameObject* o = &gameObject(); o && !player; o = o->parent())
        if (o->getComponent<Player>()) player = o;
    if (!player)
        if (const GameManager* gm = GameManager::gameMangaerScript) player = gm->player.get();
    engine::MeshRenderer* mesh =
        player ? player->getComponentInChildren<engine::MeshRenderer>() : nullptr;
    // Without a mesh only the colour is skipped; the handlers still set the flag. The warning
    // appears once per component.
    if (!mesh) {
        if (!warnedNoMesh_)
            engine::logWarning("ShotTimeActivator on " + gameObject().name() +
                               ": no player mesh to tint");
        warnedNoMesh_ = true;
        return;
    }
    mesh->material().color = colour;
}

void ShotTimeActivator::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("readyToShotColor", readyToShotColor);
    fields.add("defaultColor", defaultColor);
}

void ShotTimeActivator::registerClassFields() {
    engine::ClassFields::instance().add("ShotTimeActivator.readyToShot", readyToShot);
}

}  // namespace velmora
