#pragma once
// Bullet meets boxes with GJK for rays and for round shapes, and GJK's error grows with the
// size of the box: on a road box 1.4 km long a ray down lands up to a metre off or misses, a
// sphere sinks and a capsule falls through. Scene data uses such boxes as ground, so rays meet
// boxes exactly here, and round shapes meet only the part of a large box around them.

#include <btBulletDynamicsCommon.h>

namespace hw {

// A dynamics world whose ray tests meet box shapes, on their own or in a compound, exactly.
class ExactBoxWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void rayTest(const btVector3& from, const btVector3& to, RayResultCallback& result) const override;
};

// Contacts of spheres and capsules with large boxes, well conditioned. Boxes up to 20 m keep
// Bullet's own algorithm, untouched.
class LargeBoxContacts {
public:
    explicit LargeBoxContacts(btCollisionConfiguration& config);
    void install(btCollisionDispatcher& dispatcher);

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* plain = nullptr;  // Bullet's convex-convex
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

private:
    CreateFunc create_;
};

}  // namespace hw
