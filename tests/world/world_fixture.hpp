#pragma once
// A small world for the world's behaviours: objects made in code, frames of a chosen length.

#include <glm/glm.hpp>
#include <string>

#include "../platform/physics_fixture.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"

namespace hwtest {

struct WorldFixture : PhysicsFixture {
    using PhysicsFixture::PhysicsFixture;
    void frame(double dt = 1.0 / 60) { engine->frame(dt); }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    // A body that goes where its object is put: a vehicle, a camera's volume.
    hw::SceneObject& mover(const std::string& name, glm::vec3 at, std::string tag, glm::vec3 size = glm::vec3(2),
                           bool trigger = false) {
        return make(name, at, [&](hw::SceneObject& o) {
            o.setTag(tag);
            auto& c = o.addComponent<hw::BoxCollider>();
            c.size = size;
            c.isTrigger = trigger;
            auto& b = o.addComponent<hw::RigidBody>();
            b.isKinematic = true;
            b.useGravity = false;
        });
    }
    bool logged(const std::string& line) const { return engine->log().contains(line); }
};

}  // namespace hwtest
