#pragma once
// What stands on the map at a point, seen from the sky: the first solid straight below, passing
// over solids with room for a truck under them (a toll plaza's roof), as the bot's grid does.

#include "platform/physics.hpp"
#include "platform/scene_object.hpp"

namespace hwtest {

inline bool groundBelow(const hw::PhysicsWorld& world, float x, float z, hw::RayHit& hit) {
    constexpr float headroom = 4.3f;  // m; a solid whose bottom lies higher leaves the road open
    float from = 150;
    for (int tries = 0; tries < 8; ++tries) {
        if (!world.raycast({x, from, z}, {0, -1, 0}, from + 150, hit)) return false;
        auto* box = dynamic_cast<const hw::BoxCollider*>(hit.collider);
        if (!box) return true;
        const hw::SceneObject& o = box->object();
        float bottom = (o.worldMatrix() * glm::vec4(box->center - glm::vec3(0, box->size.y / 2, 0), 1)).y;
        if (bottom <= headroom) return true;
        from = bottom - 0.05f;  // on under it
    }
    return true;
}

}  // namespace hwtest
