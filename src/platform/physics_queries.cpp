// What game code asks of the world: rays, whether two colliders touch, and counts.

#include <btBulletDynamicsCommon.h>

#include "platform/physics.hpp"
#include "platform/physics_internal.hpp"

namespace hw {

bool PhysicsWorld::raycast(glm::vec3 from, glm::vec3 direction, float maxDistance, RayHit& hit) const {
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negatives. A
    // direction too short to normalise is refused as well; otherwise its length has no effect on
    // the reach.
    if (!finite(from) || !finite(direction) || glm::length(direction) < 1e-6f || !(maxDistance > 0)) return false;
    struct Solid : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        // Objects without contact response are passed through, so the ray goes on to what lies
        // behind them.
        bool needsCollision(btBroadphaseProxy* p) const override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            return o->hasContactResponse() && ClosestRayResultCallback::needsCollision(p);
        }
    };
    btVector3 a = bt(from), b = bt(from + glm::normalize(direction) * maxDistance);
    Solid cb(a, b);
    impl_->world.rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    // With -1 for the index, a hit on a body names its first collider, whichever of its shapes was
    // struck.
    ColliderState* cs = impl_->colliderOf(cb.m_collisionObject, -1);
    hit.collider = cs ? cs->c : nullptr;
    hit.point = gl(cb.m_hitPointWorld);
    hit.normal = gl(cb.m_hitNormalWorld);
    // The fraction runs along the whole ray: 0.25 of a 40 unit ray is 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    if (!a.state_ || !b.state_) return false;
    auto x = a.state_->serial, y = b.state_->serial;
    // The key is sorted as in collect(), so the argument order doesn't matter. The answer dates
    // from the last pass over the contacts.
    return impl_->pairs.count(x < y ? std::make_pair(x, y) : std::make_pair(y, x)) != 0;
}

std::uint64_t PhysicsWorld::enterCount(const Collider& c) const { return c.state_ ? c.state_->enters : 0; }

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    s.bodies = impl_->bodies.size();
    s.colliders = impl_->colliders.size();
    for (auto* cs : impl_->colliders) s.staticColliders += cs->owner ? 0 : 1;
    for (auto& [k, p] : impl_->pairs) (p.trigger ? s.triggerPairs : s.contactPairs)++;
    s.events = impl_->eventCount;
    s.resets = impl_->resets;
    return s;
}

}  // namespace hw
