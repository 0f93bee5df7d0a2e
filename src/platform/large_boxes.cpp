#include "platform/large_boxes.hpp"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace hw {

namespace {

// Half extent, m, above which a box counts as large.
constexpr btScalar kLargeHalfExtent = 10;
// Room kept around a shape when cutting the part of a large box it may touch, m, on top of the
// shape's own size: the cut faces stay farther than any real face that could push it.
constexpr btScalar kCutRoom = 2;

bool isLarge(const btBoxShape& box) {
    btVector3 h = box.getHalfExtentsWithMargin();
    return std::max({h.x(), h.y(), h.z()}) > kLargeHalfExtent;
}

// Runs Bullet's own algorithm against the part of the box around the other shape, so that GJK
// works at the scale of that shape rather than of the box.
struct CutBoxAlgorithm : btCollisionAlgorithm {
    btCollisionAlgorithm* inner;
    bool boxFirst;

    CutBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* in, bool first)
        : btCollisionAlgorithm(ci), inner(in), boxFirst(first) {}
    ~CutBoxAlgorithm() override {
        inner->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(inner);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        const btCollisionObjectWrapper* boxW = boxFirst ? w0 : w1;
        const btCollisionObjectWrapper* otherW = boxFirst ? w1 : w0;
        const auto& box = *static_cast<const btBoxShape*>(boxW->getCollisionShape());
        const btTransform& boxT = boxW->getWorldTransform();
        btVector3 lo, hi;
        otherW->getCollisionShape()->getAabb(boxT.inverseTimes(otherW->getWorldTransform()), lo, hi);
        btVector3 size = hi - lo;
        btScalar room = kCutRoom + std::max({size.x(), size.y(), size.z()});
        btVector3 h = box.getHalfExtentsWithMargin(), a, b;
        for (int i = 0; i < 3; ++i) {
            a[i] = std::clamp(lo[i] - room, -h[i], h[i]);
            b[i] = std::clamp(hi[i] + room, -h[i], h[i]);
            // Far off, or along a face: a slab of full depth next to the nearest face still
            // lets Bullet see the gap and drop old contacts.
            btScalar need = std::min(2 * h[i], 2 * room);
            if (b[i] - a[i] < need) {
                a[i] = std::min(a[i], h[i] - need);
                b[i] = a[i] + need;
            }
        }
        btBoxShape part((b - a) * btScalar(0.5));
        part.setMargin(box.getMargin());
        btTransform partT = boxT * btTransform(btQuaternion::getIdentity(), (a + b) * btScalar(0.5));
        btCollisionObjectWrapper partW(boxW->m_parent, &part, boxW->getCollisionObject(), partT, boxW->m_partId,
                                       boxW->m_index);
        if (boxFirst)
            inner->processCollision(&partW, w1, info, out);
        else
            inner->processCollision(w0, &partW, info, out);
    }

    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                   btManifoldResult* out) override {
        return inner->calculateTimeOfImpact(a, b, info, out);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { inner->getAllContactManifolds(manifolds); }
};

// Where a ray from `from` to `to` enters a box at `t`, as a fraction of the way, and the face's
// normal. A ray that starts inside meets nothing, as with Bullet's other convex shapes.
bool rayEntersBox(const btVector3& h, const btTransform& t, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    btVector3 p = t.invXform(from), d = t.invXform(to) - p;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (p[i] < -h[i] || p[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - p[i]) / d[i], t1 = (h[i] - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
    }
    if (axis < 0 || enter > leave || enter < 0 || enter > 1) return false;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    fraction = enter;
    normal = t.getBasis() * n;
    return true;
}

// The child's index goes along with a hit on a compound's child, as Bullet's own compound test does.
struct ChildInfo : btCollisionWorld::RayResultCallback {
    btCollisionWorld::RayResultCallback& user;
    int index;
    ChildInfo(btCollisionWorld::RayResultCallback& u, int i) : user(u), index(i) {
        m_closestHitFraction = u.m_closestHitFraction;
        m_flags = u.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* p) const override { return user.needsCollision(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = index;
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        btScalar f = user.addSingleResult(r, normalInWorld);
        m_closestHitFraction = user.m_closestHitFraction;
        return f;
    }
};

struct RayCallback : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromT, toT;
    btCollisionWorld::RayResultCallback& result;

    RayCallback(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& r)
        : from(a), to(b), fromT(btQuaternion::getIdentity(), a), toT(btQuaternion::getIdentity(), b), result(r) {
        // What the broadphase's ray walk expects, set up as Bullet's own ray test does.
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(b - a);
    }

    void box(const btCollisionObject* o, const btBoxShape& s, const btTransform& t, int child) {
        btScalar f;
        btVector3 n;
        if (!rayEntersBox(s.getHalfExtentsWithMargin(), t, from, to, f, n) || f >= result.m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, n, f);
        result.addSingleResult(r, true);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* s = o->getCollisionShape();
        const btTransform& t = o->getWorldTransform();
        if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            box(o, *static_cast<const btBoxShape*>(s), t, -1);
        } else if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& c = *static_cast<const btCompoundShape*>(s);
            for (int i = 0; i < c.getNumChildShapes() && result.m_closestHitFraction > 0; ++i) {
                const btCollisionShape* cs = c.getChildShape(i);
                btTransform ct = t * c.getChildTransform(i);
                if (cs->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    box(o, *static_cast<const btBoxShape*>(cs), ct, i);
                } else {
                    btCollisionObjectWrapper w(nullptr, cs, o, ct, -1, i);
                    ChildInfo add(result, i);
                    btCollisionWorld::rayTestSingleInternal(fromT, toT, &w, add);
                }
            }
        } else {
            btCollisionWorld::rayTestSingle(fromT, toT, o, s, t, result);
        }
        return true;
    }
};

}  // namespace

void ExactBoxWorld::rayTest(const btVector3& from, const btVector3& to, RayResultCallback& result) const {
    RayCallback cb(from, to, result);
    m_broadphasePairCache->rayTest(from, to, cb);
}

LargeBoxContacts::LargeBoxContacts(btCollisionConfiguration& config) {
    create_.plain = config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
}

void LargeBoxContacts::install(btCollisionDispatcher& d) {
    for (int round : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        d.registerCollisionCreateFunc(round, BOX_SHAPE_PROXYTYPE, &create_);
        d.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, round, &create_);
    }
}

btCollisionAlgorithm* LargeBoxContacts::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                             const btCollisionObjectWrapper* a,
                                                                             const btCollisionObjectWrapper* b) {
    bool boxFirst = a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const auto& box = *static_cast<const btBoxShape*>((boxFirst ? a : b)->getCollisionShape());
    btCollisionAlgorithm* inner = plain->CreateCollisionAlgorithm(ci, a, b);
    if (!isLarge(box)) return inner;
    // The dispatcher's pool holds blocks the size of its largest algorithm, which this is not.
    static_assert(sizeof(CutBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CutBoxAlgorithm));
    return new (mem) CutBoxAlgorithm(ci, inner, boxFirst);
}

}  // namespace hw
