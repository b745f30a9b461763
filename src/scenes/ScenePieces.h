#pragma once
// Small building blocks the scene builders share: materials from tuning colours and
// primitive meshes placed under a parent.
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace velmora::scenes {

// A shared material of one colour; see-through when the colour's alpha is below 1.
inline std::shared_ptr<engine::Material> material(const std::string& name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->transparent = color.a < 1.0f;
    return m;
}

// A child object drawing a primitive at a local pose. Primitive sizes are those of
// Mesh.h (cube 1, sphere diameter 1, cylinder and capsule radius 0.5 and height 2 along
// y, plane 10 x 10), so `scale` gives the drawn size directly for a cube.
inline engine::GameObject& meshObject(engine::Scene& scene, engine::GameObject* parent,
                                      const std::string& name, engine::PrimitiveType type,
                                      engine::Vec3 localPosition, engine::Vec3 localScale,
                                      std::shared_ptr<engine::Material> mat,
                                      engine::Quat localRotation = engine::Quat::identity()) {
    engine::GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(localPosition);
    o.transform().setLocalRotation(localRotation);
    o.transform().setLocalScale(localScale);
    o.addComponent<engine::MeshRenderer>(type, std::move(mat));
    return o;
}

}  // namespace velmora::scenes
