#include "world/Minimap.hpp"

#include <cmath>

#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "world/followed_vehicle.hpp"

namespace hw {

void Minimap::describe(Schema& s) {
    s.field("player", player, Binding::Optional);
    s.field("ShownWith", ShownWith, Binding::Optional);
}

SceneObject* Minimap::followed() const {
    if (player.bound()) return player.get();
    return followedVehicle(engine());
}

void Minimap::show(bool on) {
    if (shown_ == static_cast<int>(on)) return;
    shown_ = on;
    if (Camera* c = object().getComponent<Camera>()) c->setEnabled(on);
    for (std::size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(on);
}

void Minimap::onLateFrame() {
    SceneObject* p = followed();
    bool wanted = ShownWith.bound() ? ShownWith.get() && ShownWith->activeInHierarchy() : true;
    show(p && wanted);
    if (!p) return;
    glm::vec3 at = p->position();
    object().setPosition({at.x, object().position().y, at.z});
    // The yaw from the facing on the ground, so a pitched or rolling vehicle does not tip the map.
    glm::vec3 f = p->forward();
    float yaw = (f.x == 0 && f.z == 0) ? p->eulerAngles().y : glm::degrees(std::atan2(f.x, f.z));
    object().setEulerAngles({90, yaw, 0});
}

}  // namespace hw
