/*
 * Copies the scene's template on request through a named operation and exposes the spawn point as
 * a field.
 */
#include "match/ObjectBuilderScript.h"

#include "platform/Log.h"
#include "platform/Scene.h"

namespace velmora {

void ObjectBuilderScript::BuildObject() {
    const engine::GameObject* original = obj.get();
    if (!original) {
        engine::logWarning("ObjectBuilderScript: no object to build");
        return;
    }
    // The new object is not kept here, so repeated calls put further copies on the same spot.
    scene().instantiate(*original, spawnPoint, engine::Quat::identity());
}

void ObjectBuilderScript::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("BuildObject", this, &ObjectBuilderScript::BuildObject);
}

void ObjectBuilderScript::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("spawnPoint", spawnPoint);
}

}  // namespace velmora
