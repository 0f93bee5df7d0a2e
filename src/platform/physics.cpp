#include "platform/physics.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_set>

#include "platform/large_boxes.hpp"
#include "platform/scene_object.hpp"

namespace hw {

namespace {

btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform bt(glm::vec3 p, glm::quat q) { return btTransform(bt(q), bt(p)); }

bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool finite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr int kColliderTag = 1;
constexpr float kFarAway = 1e6f;  // m from the origin: nothing of a level lies out there
constexpr int kBodyTag = 2;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// World pose and scale of a collider's object, with the collider's centre applied.
struct WorldPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

WorldPose worldPoseOf(const SceneObject& o, glm::vec3 localOffset) {
    glm::mat4 m = o.worldMatrix();
    WorldPose w;
    w.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    glm::mat3 r{glm::vec3(m[0]) / std::max(w.scale.x, 1e-9f), glm::vec3(m[1]) / std::max(w.scale.y, 1e-9f),
                glm::vec3(m[2]) / std::max(w.scale.z, 1e-9f)};
    w.rotation = glm::normalize(glm::quat_cast(r));
    w.position = glm::vec3(m * glm::vec4(localOffset, 1));
    return w;
}

// Linear damping of Bullet (v *= (1 - d)^dt) that gives v *= 1 / (1 + drag * dt) over one step.
btScalar bulletDamping(float drag) {
    const double dt = Engine::fixedDeltaTime;
    if (!(drag > 0)) return 0;
    double perStep = 1.0 / (1.0 + drag * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

void fieldCheck(bool ok, const char* field, const std::string& what) {
    if (!ok) throw FieldError(std::string("field '") + field + "': " + what);
}

}  // namespace

// ---- state kept per collider and per body ----------------------------------------------------

struct ColliderState {
    Collider* c = nullptr;
    PhysicsWorld::Impl* world = nullptr;
    std::uint64_t serial = 0;
    bool live = false;           // placed in the world
    BodyState* owner = nullptr;  // nullptr: static
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // static solids and every trigger
    bool inCompound = false;
    std::uint64_t chainKey = 0;
    glm::vec3 scale{1};
    std::uint64_t enters = 0;
    std::size_t slot = SIZE_MAX;        // index in the world's list of live colliders
    std::size_t staticSlot = SIZE_MAX;  // index in the world's list of static ones
    std::uint64_t ownerKey = 0;         // the objects between a trigger and its body
};

struct BodyState : btMotionState {
    RigidBody* rb = nullptr;
    std::uint64_t serial = 0;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    btTransform motion = btTransform::getIdentity();
    std::vector<ColliderState*> colliders;  // solid ones, children of the compound
    std::vector<ColliderState*> triggers;   // its trigger volumes, each on its own
    std::vector<btActionInterface*> actions;
    bool live = false;
    std::size_t slot = SIZE_MAX;
    bool neverSleep = false;
    // What the body last took from the component, to see what game code changed.
    float mass = 1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true;
    glm::vec3 com{0};
    glm::vec3 writtenVelocity{0}, writtenAngular{0};
    glm::vec3 writtenPosition{0};
    glm::quat writtenRotation{1, 0, 0, 0};
    std::uint32_t writtenRevision = 0;
    btTransform lastGood = btTransform::getIdentity();

    void getWorldTransform(btTransform& t) const override { t = motion; }
    void setWorldTransform(const btTransform&) override {}  // dynamic poses are read off the body
};

namespace {

BodyState* bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<BodyState*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderState*>(o->getUserPointer())->owner;
    return nullptr;
}

BodyState* asBody(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyTag ? static_cast<BodyState*>(o->getUserPointer()) : nullptr;
}

bool related(const BodyState& a, const BodyState& b) {
    const SceneObject& oa = a.rb->object();
    const SceneObject& ob = b.rb->object();
    return oa.isDescendantOf(ob) || ob.isDescendantOf(oa);
}

// Pairs of two static things never meet, nor the parts of one body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        BodyState* ba = bodyOf(a);
        BodyState* bb = bodyOf(b);
        if (!ba && !bb) return false;
        return ba != bb;
    }
};

// A body parented under another (a load on its truck) rides along instead of pushing it.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        BodyState* ba = asBody(a);
        BodyState* bb = asBody(b);
        return !(ba && bb && related(*ba, *bb));
    }
};

struct MeshData {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

// A Bullet mesh keeps pointers into its arrays: the shape owns them.
struct OwnedMeshShape : btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<MeshData> d)
        : btBvhTriangleMeshShape(&d->array, true), data(std::move(d)) {}
    std::unique_ptr<MeshData> data;
};

struct OwnedHeightfield : btHeightfieldTerrainShape {
    OwnedHeightfield(int columns, int rows, std::unique_ptr<std::vector<float>> h, float minH, float maxH)
        : btHeightfieldTerrainShape(columns, rows, h->data(), 1, minH, maxH, 1, PHY_FLOAT, false),
          heights(std::move(h)) {}
    std::unique_ptr<std::vector<float>> heights;
};

}  // namespace

// ---- the world -------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    Engine& engine;
    PhysicsWorld& self;
    btDefaultCollisionConfiguration config;
    LargeBoxContacts largeBoxes{config};
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    ExactBoxWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<ColliderState*> colliders;  // live ones
    // Static colliders, packed so that the per-step look for moved ones stays cheap.
    struct StaticEntry {
        const SceneObject* object = nullptr;
        const SceneObject* parent = nullptr;
        std::uint64_t parentKey = 0;
        std::uint32_t revision = 0;
        ColliderState* cs = nullptr;
    };
    std::vector<StaticEntry> statics;
    std::vector<ColliderState*> moved;  // scratch
    std::vector<BodyState*> bodies;     // live ones
    std::vector<StepHook*> hooks;
    struct Joint {
        btTypedConstraint* joint;
        BodyState* a;
        BodyState* b;
        bool inWorld = false;
    };
    std::vector<Joint> joints;
    std::uint64_t nextSerial = 1;
    std::uint64_t stamp = 0;
    std::uint64_t eventCount = 0, resets = 0;

    struct Pair {
        ColliderState* a;
        ColliderState* b;
        bool trigger;
        std::uint64_t stamp;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs;

    // The same contacts seen side by side: a side is a body with all its colliders, or a static
    // collider alone. The behaviours on a body's object hear of each other side once, however
    // many of the body's colliders touch it; `a` and `b` are the colliders that stand for it.
    struct SidePair {
        ColliderState* a;
        ColliderState* b;
        std::uint64_t stamp;
        bool fresh = false;
        glm::vec3 point{0}, normal{0};
    };
    std::map<std::tuple<std::uint64_t, std::uint64_t, bool>, SidePair> sidePairs;

    struct Event {
        enum Kind { Enter, Stay, Exit, Collide } kind;
        Ref<Collider> a, b;
        glm::vec3 point{0}, normal{0};  // normal points from b to a
        bool sides = true;              // between sides; else between two colliders, for their own objects
    };
    std::vector<Event> events;

    Impl(Engine& e, PhysicsWorld& s) : engine(e), self(s) {
        largeBoxes.install(dispatcher);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);  // static things are updated when they move
    }

    ~Impl() {
        for (auto& j : joints)
            if (j.inWorld) world.removeConstraint(j.joint);
        joints.clear();
        while (!colliders.empty()) unplace(*colliders.back());
        while (!bodies.empty()) removeBody(*bodies.back());
    }

    // ---- colliders ----

    BodyState* findOwner(const SceneObject& from) const {
        for (const SceneObject* o = &from; o; o = o->parent())
            for (auto& comp : o->components())
                if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->state_ && rb->state_->live)
                    return rb->state_;
        return nullptr;
    }

    // A key that changes with the transform of the collider's object or any object above it (up
    // to its body's, for a part of a body's shape). Static props share a few parents, so the keys
    // of parents are kept for the length of one pass.
    struct MemoSlot {
        const SceneObject* object = nullptr;
        std::uint64_t key = 0, pass = 0;
    };
    mutable std::array<MemoSlot, 512> memo{};
    mutable std::uint64_t memoPass = 1;
    static constexpr std::uint64_t kSeed = 1469598103934665603ull;

    std::uint64_t objectKey(const SceneObject* o) const {
        if (!o) return kSeed;
        MemoSlot& m = memo[(reinterpret_cast<std::uintptr_t>(o) >> 4) % memo.size()];
        if (m.object == o && m.pass == memoPass) return m.key;
        std::uint64_t k = mix(mix(objectKey(o->parent()), reinterpret_cast<std::uintptr_t>(o)), o->transformRevision());
        m = {o, k, memoPass};
        return k;
    }

    std::uint64_t chainKey(const ColliderState& cs, bool& underOwner) const {
        const SceneObject* o = &cs.c->object();
        if (!cs.inCompound) {
            underOwner = true;
            return mix(mix(objectKey(o->parent()), reinterpret_cast<std::uintptr_t>(o)), o->transformRevision());
        }
        const SceneObject* stop = &cs.owner->rb->object();
        std::uint64_t h = kSeed;
        for (; o && o != stop; o = o->parent())
            h = mix(mix(h, reinterpret_cast<std::uintptr_t>(o)), o->transformRevision());
        underOwner = (o == stop);
        return h;
    }

    btTransform bodyTransform(const BodyState& b) const {
        const SceneObject& o = b.rb->object();
        return bt(o.position(), o.rotation()) * btTransform(btQuaternion::getIdentity(), bt(b.rb->centerOfMass));
    }

    void buildShape(ColliderState& cs, glm::vec3 scale) {
        cs.scale = scale;
        cs.shape.reset(cs.c->makeShape(glm::abs(scale)));
        cs.shape->setUserPointer(&cs);
    }

    // Puts a collider where its object is: as a child of its owner's shape or on its own.
    void place(ColliderState& cs) {
        const Collider& c = *cs.c;
        WorldPose w = worldPoseOf(c.object(), c.center + c.shapeOffset());
        bool rebuilt = false;
        if (!cs.shape || glm::any(glm::greaterThan(glm::abs(w.scale - cs.scale), glm::vec3(1e-5f)))) {
            if (cs.inCompound) detachFromCompound(cs);
            buildShape(cs, w.scale);
            rebuilt = true;
        }
        btTransform t = bt(w.position, w.rotation);
        bool underOwner = false;
        if (cs.owner && !c.isTrigger) {
            btTransform local = bodyTransform(*cs.owner).inverse() * t;
            btCompoundShape& comp = *cs.owner->compound;
            if (!cs.inCompound) {
                comp.addChildShape(local, cs.shape.get());
                cs.inCompound = true;
                cs.owner->colliders.push_back(&cs);
                updateMass(*cs.owner);
            } else {
                for (int i = 0; i < comp.getNumChildShapes(); ++i)
                    if (comp.getChildShape(i) == cs.shape.get()) comp.updateChildTransform(i, local, true);
            }
            if (cs.owner->body->getBroadphaseHandle()) world.updateSingleAabb(cs.owner->body.get());
        } else {
            if (!cs.standalone) {
                cs.standalone = std::make_unique<btCollisionObject>();
                cs.standalone->setUserIndex(kColliderTag);
                cs.standalone->setUserPointer(&cs);
            }
            btCollisionObject& o = *cs.standalone;
            bool fresh = o.getBroadphaseHandle() == nullptr;
            if (rebuilt && !fresh) {
                world.removeCollisionObject(&o);
                fresh = true;
            }
            if (!fresh && !cs.owner) wakeTouching(&o);
            o.setCollisionShape(cs.shape.get());
            o.setWorldTransform(t);
            o.setInterpolationWorldTransform(t);
            int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
            flags |= cs.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            o.setCollisionFlags(flags);
            if (fresh) {
                world.addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
                o.forceActivationState(cs.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            }
            world.updateSingleAabb(&o);
            if (cs.owner) {
                auto& list = cs.owner->triggers;
                if (std::find(list.begin(), list.end(), &cs) == list.end()) list.push_back(&cs);
            } else {
                if (cs.staticSlot == SIZE_MAX) {
                    cs.staticSlot = statics.size();
                    statics.push_back({});
                }
                StaticEntry& e = statics[cs.staticSlot];
                e.cs = &cs;
                e.object = &c.object();
                e.parent = e.object->parent();
                e.parentKey = objectKey(e.parent);
                e.revision = e.object->transformRevision();
            }
        }
        cs.chainKey = chainKey(cs, underOwner);
    }

    void detachFromCompound(ColliderState& cs) {
        if (!cs.inCompound) return;
        BodyState& b = *cs.owner;
        b.compound->removeChildShape(cs.shape.get());
        std::erase(b.colliders, &cs);
        cs.inCompound = false;
        updateMass(b);
        if (b.body->getBroadphaseHandle()) world.updateSingleAabb(b.body.get());
    }

    // Bodies resting on something that moves or goes away must not sleep on in mid-air.
    void wakeTouching(const btCollisionObject* o) {
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = m->getBody0() == o   ? m->getBody1()
                                             : m->getBody1() == o ? m->getBody0()
                                                                  : nullptr;
            if (other && other->getUserIndex() == kBodyTag) const_cast<btCollisionObject*>(other)->activate(true);
        }
    }

    // Takes a collider out of wherever it is, keeping its state.
    void detach(ColliderState& cs) {
        if (cs.inCompound) wakeTouching(cs.owner->body.get());
        detachFromCompound(cs);
        if (cs.standalone && cs.standalone->getBroadphaseHandle()) {
            wakeTouching(cs.standalone.get());
            world.removeCollisionObject(cs.standalone.get());
        }
        if (cs.owner) std::erase(cs.owner->triggers, &cs);
        if (cs.staticSlot != SIZE_MAX) {
            statics[cs.staticSlot] = statics.back();
            statics[cs.staticSlot].cs->staticSlot = cs.staticSlot;
            statics.pop_back();
            cs.staticSlot = SIZE_MAX;
        }
        dropPairs(cs);
    }

    void home(ColliderState& cs, BodyState* owner) {
        detach(cs);
        cs.owner = owner;
        place(cs);
    }

    void addCollider(Collider& c) {
        if (!c.state_) {
            c.state_ = new ColliderState;
            c.state_->c = &c;
            c.state_->serial = nextSerial++;
        }
        ColliderState& cs = *c.state_;
        cs.world = this;
        if (cs.live) return;
        cs.live = true;
        cs.slot = colliders.size();
        colliders.push_back(&cs);
        cs.owner = findOwner(c.object());
        try {
            place(cs);
        } catch (const std::exception& e) {
            engine.log().fault(c.label() + ": " + e.what());
        }
    }

    void unplace(ColliderState& cs) {
        if (!cs.live) return;
        detach(cs);
        cs.owner = nullptr;
        cs.live = false;
        if (cs.slot < colliders.size() && colliders[cs.slot] == &cs) {
            colliders[cs.slot] = colliders.back();
            colliders[cs.slot]->slot = cs.slot;
            colliders.pop_back();
        }
        cs.slot = SIZE_MAX;
    }

    void dropPairs(ColliderState& cs) {
        for (auto it = pairs.begin(); it != pairs.end();)
            it = (it->second.a == &cs || it->second.b == &cs) ? pairs.erase(it) : std::next(it);
        // Another collider of the same body may still stand for it; else the pair lapses quietly.
        for (auto& [key, sp] : sidePairs) {
            if (sp.a == &cs) sp.a = nullptr;
            if (sp.b == &cs) sp.b = nullptr;
        }
    }

    void syncCollider(ColliderState& cs) {
        bool underOwner = false;
        std::uint64_t key = chainKey(cs, underOwner);
        if (key == cs.chainKey && (underOwner || !cs.inCompound)) {
            if (cs.staticSlot != SIZE_MAX) {
                StaticEntry& e = statics[cs.staticSlot];
                e.parent = e.object->parent();
                e.parentKey = objectKey(e.parent);
                e.revision = e.object->transformRevision();
            }
            return;
        }
        // A trigger riding on its body moves every step; its owner can only have changed when
        // something between it and the body did.
        if (cs.owner && !cs.inCompound) {
            const SceneObject* stop = &cs.owner->rb->object();
            std::uint64_t below = kSeed;
            const SceneObject* o = &cs.c->object();
            for (; o && o != stop; o = o->parent())
                below = mix(mix(below, reinterpret_cast<std::uintptr_t>(o)), o->transformRevision());
            if (o == stop && below == cs.ownerKey) return place(cs);
            cs.ownerKey = below;
        }
        BodyState* want = findOwner(cs.c->object());
        if (want != cs.owner)
            home(cs, want);
        else
            place(cs);
    }

    // ---- bodies ----

    BodyState& bodyState(RigidBody& rb) {
        if (!rb.state_) {
            auto* b = new BodyState;
            b->rb = &rb;
            b->compound = std::make_unique<btCompoundShape>(true, 0);
            btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), b, b->compound.get(),
                                                          btVector3(1, 1, 1));
            b->body = std::make_unique<btRigidBody>(info);
            b->body->setUserIndex(kBodyTag);
            b->body->setUserPointer(b);
            b->serial = nextSerial++;
            b->mass = rb.mass;
            rb.state_ = b;
        }
        rb.state_->world = this;
        return *rb.state_;
    }

    void updateMass(BodyState& b) {
        if (b.kinematic) return;
        btVector3 inertia(0, 0, 0);
        btScalar m = std::max(b.mass, 1e-3f);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
        if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);
        b.body->setMassProps(m, inertia);
        b.body->updateInertiaTensor();
    }

    void addBody(RigidBody& rb) {
        BodyState& b = bodyState(rb);
        if (b.live) return;
        b.live = true;
        b.slot = bodies.size();
        bodies.push_back(&b);
        btRigidBody& body = *b.body;
        // Added as a dynamic body always: Bullet integrates only bodies that were dynamic when added.
        b.kinematic = false;
        b.mass = rb.mass > 0 ? rb.mass : 1;
        b.com = rb.centerOfMass;
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        updateMass(b);
        btTransform t = bodyTransform(b);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        b.motion = t;
        b.lastGood = t;
        body.setLinearVelocity(bt(rb.velocity));
        body.setAngularVelocity(bt(rb.angularVelocity));
        body.clearForces();
        world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        body.forceActivationState(b.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b.drag = b.angularDrag = -1;
        b.gravity = true;
        noteWritten(b);
        applyParams(b);
        for (auto* a : b.actions) world.addAction(a);
        refreshJoints();
        // Colliders below that were static (or another body's) until now belong to this body.
        adoptColliders(rb.object(), b);
    }

    void adoptColliders(SceneObject& o, BodyState& b) {
        for (auto& comp : o.components()) {
            if (auto* other = dynamic_cast<RigidBody*>(comp.get());
                other && other != b.rb && other->state_ && other->state_->live)
                return;  // that subtree has a body of its own
        }
        for (auto& comp : o.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get());
                c && c->state_ && c->state_->live && c->state_->owner != &b)
                home(*c->state_, &b);
        for (std::size_t i = 0; i < o.childCount(); ++i) adoptColliders(*o.child(i), b);
    }

    void refreshJoints() {
        for (auto& j : joints) {
            bool want = j.a && j.b && j.a->live && j.b->live;
            if (want && !j.inWorld) world.addConstraint(j.joint, true);
            if (!want && j.inWorld) world.removeConstraint(j.joint);
            j.inWorld = want;
        }
    }

    // The body is going away for good: joints to it stay out of the world.
    void forgetBody(BodyState& b) {
        for (auto& j : joints) {
            if (j.a != &b && j.b != &b) continue;
            if (j.inWorld) world.removeConstraint(j.joint);
            j.inWorld = false;
            (j.a == &b ? j.a : j.b) = nullptr;
        }
    }

    void removeBody(BodyState& b) {
        if (!b.live) return;
        wakeTouching(b.body.get());
        for (auto* a : b.actions) world.removeAction(a);
        b.live = false;
        refreshJoints();
        world.removeRigidBody(b.body.get());
        if (b.slot < bodies.size() && bodies[b.slot] == &b) {
            bodies[b.slot] = bodies.back();
            bodies[b.slot]->slot = b.slot;
            bodies.pop_back();
        }
        b.slot = SIZE_MAX;
        // Its colliders go static, to another body above, or out with their objects.
        std::vector<ColliderState*> owned;
        for (auto* cs : colliders)
            if (cs->owner == &b) owned.push_back(cs);
        for (auto* cs : owned) {
            if (cs->c->isActiveAndEnabled())
                home(*cs, findOwner(cs->c->object()));
            else
                unplace(*cs);
        }
    }

    void noteWritten(BodyState& b) {
        const SceneObject& o = b.rb->object();
        b.writtenPosition = o.position();
        b.writtenRotation = o.rotation();
        b.writtenRevision = o.transformRevision();
        b.writtenVelocity = b.rb->velocity;
        b.writtenAngular = b.rb->angularVelocity;
    }

    void setKinematic(BodyState& b, bool on) {
        btRigidBody& body = *b.body;
        b.kinematic = on;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        b.rb->velocity = b.rb->angularVelocity = glm::vec3(0);
        b.writtenVelocity = b.writtenAngular = glm::vec3(0);
        btTransform t = bodyTransform(b);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        b.motion = t;
        if (on) {
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            updateMass(b);
            body.forceActivationState(b.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            body.activate(true);
        }
        body.updateInertiaTensor();
    }

    void applyParams(BodyState& b) {
        RigidBody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (rb.mass != b.mass) {
            if (rb.mass > 0 && std::isfinite(rb.mass)) {
                b.mass = rb.mass;
                updateMass(b);
            } else {
                engine.log().fault(rb.label() + ": mass must be above 0; keeping " + formatFloat(b.mass));
                rb.mass = b.mass;
            }
        }
        if (rb.isKinematic != b.kinematic) setKinematic(b, rb.isKinematic);
        if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
            if (!(rb.drag >= 0) || !std::isfinite(rb.drag)) rb.drag = 0;
            if (!(rb.angularDrag >= 0) || !std::isfinite(rb.angularDrag)) rb.angularDrag = 0;
            b.drag = rb.drag;
            b.angularDrag = rb.angularDrag;
            body.setDamping(bulletDamping(rb.drag), bulletDamping(rb.angularDrag));
        }
        if (rb.useGravity != b.gravity) {
            b.gravity = rb.useGravity;
            if (b.gravity) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(world.getGravity());
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(btVector3(0, 0, 0));
            }
        }
        if (rb.centerOfMass != b.com && finite(rb.centerOfMass)) {
            b.com = rb.centerOfMass;
            for (auto* cs : std::vector<ColliderState*>(b.colliders)) place(*cs);
            btTransform t = bodyTransform(b);
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
        }
    }

    void syncBody(BodyState& b) {
        applyParams(b);
        RigidBody& rb = *b.rb;
        btRigidBody& body = *b.body;
        const SceneObject& o = rb.object();
        if (b.kinematic) {
            btTransform t = bodyTransform(b);
            glm::vec3 p = gl(t.getOrigin());
            // A jump (over 20 m/s or 500 degrees/s) is a placement, not a motion: it must not fling
            // what it touches.
            if (glm::length(p - gl(b.motion.getOrigin())) > 0.4f ||
                std::fabs(t.getRotation().dot(b.motion.getRotation())) < 0.9962f) {
                body.setWorldTransform(t);
                body.setInterpolationWorldTransform(t);
            }
            b.motion = t;
            return;
        }
        if (o.transformRevision() != b.writtenRevision || o.parent()) {
            glm::vec3 p = o.position();
            glm::quat q = o.rotation();
            if (glm::length(p - b.writtenPosition) > 1e-4f || std::fabs(glm::dot(q, b.writtenRotation)) < 1 - 1e-6f) {
                btTransform t = bodyTransform(b);
                body.setWorldTransform(t);
                body.setInterpolationWorldTransform(t);
                body.activate(true);
                b.lastGood = t;
            }
            b.writtenPosition = p;
            b.writtenRotation = q;
            b.writtenRevision = o.transformRevision();
        }
        if (rb.velocity != b.writtenVelocity) {
            if (finite(rb.velocity)) {
                body.setLinearVelocity(bt(rb.velocity));
                body.activate(true);
            }
            b.writtenVelocity = rb.velocity;
        }
        if (rb.angularVelocity != b.writtenAngular) {
            if (finite(rb.angularVelocity)) {
                body.setAngularVelocity(bt(rb.angularVelocity));
                body.activate(true);
            }
            b.writtenAngular = rb.angularVelocity;
        }
    }

    void writeBack() {
        // Parents first, so a child's written pose is relative to where its parent ended up.
        std::vector<std::pair<int, BodyState*>> order;
        order.reserve(bodies.size());
        for (auto* b : bodies) {
            if (b->kinematic) continue;
            int depth = 0;
            for (auto* p = b->rb->object().parent(); p; p = p->parent()) ++depth;
            order.emplace_back(depth, b);
        }
        std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (auto& [depth, b] : order) {
            btRigidBody& body = *b->body;
            RigidBody& rb = *b->rb;
            btTransform t = body.getWorldTransform();
            // Bullet drops a body whose bounds overflow from the simulation for good; NaNs would
            // spread through every contact. Either way the body goes back to its last sane pose.
            if (!finite(t) || !finite(body.getLinearVelocity()) || !finite(body.getAngularVelocity()) ||
                t.getOrigin().length2() > kFarAway * kFarAway || body.getActivationState() == DISABLE_SIMULATION) {
                ++resets;
                engine.log().fault("physics: " + rb.object().path() + " went out of bounds and was put back");
                body.setWorldTransform(b->lastGood);
                body.setInterpolationWorldTransform(b->lastGood);
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.clearForces();
                body.forceActivationState(b->neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
                world.updateSingleAabb(&body);
                t = b->lastGood;
            } else if (!body.isActive() && !rb.object().parent() &&
                       b->writtenRevision == rb.object().transformRevision()) {
                // Asleep and unmoved. A sleeping child still rewrites its pose: its parent may
                // have moved away under it.
                continue;
            }
            b->lastGood = t;
            btTransform objectT = t * btTransform(btQuaternion::getIdentity(), bt(-b->com));
            SceneObject& o = rb.object();
            o.setPosition(gl(objectT.getOrigin()));
            o.setRotation(gl(objectT.getRotation()));
            rb.velocity = gl(body.getLinearVelocity());
            rb.angularVelocity = gl(body.getAngularVelocity());
            noteWritten(*b);
        }
    }

    // ---- events ----

    ColliderState* colliderOf(const btCollisionObject* o, int index) const {
        if (o->getUserIndex() == kColliderTag) return static_cast<ColliderState*>(o->getUserPointer());
        if (o->getUserIndex() != kBodyTag) return nullptr;
        auto* b = static_cast<BodyState*>(o->getUserPointer());
        const btCompoundShape& comp = *b->compound;
        if (index >= 0 && index < comp.getNumChildShapes())
            return static_cast<ColliderState*>(comp.getChildShape(index)->getUserPointer());
        return b->colliders.empty() ? nullptr : b->colliders.front();
    }

    static bool dynamicSide(const ColliderState& cs) { return cs.owner && !cs.owner->kinematic; }

    static std::uint64_t sideOf(const ColliderState& cs) { return cs.owner ? cs.owner->serial : cs.serial; }

    // A collider on an object of its own below its body: behaviours there hear of its contacts.
    static bool ownObject(const ColliderState& cs) { return cs.owner && &cs.c->object() != &cs.owner->rb->object(); }

    // Stands for its side: a collider on the side's own object (so its tag is the body's) before
    // one on a part below it.
    static void represent(ColliderState*& rep, ColliderState* candidate) {
        if (!rep || (ownObject(*rep) && !ownObject(*candidate))) rep = candidate;
    }

    void touchSides(ColliderState* a, ColliderState* b, bool trigger, glm::vec3 point, glm::vec3 normal) {
        std::uint64_t sa = sideOf(*a), sb = sideOf(*b);
        if (sa > sb) {
            std::swap(a, b);
            std::swap(sa, sb);
            normal = -normal;
        }
        auto [it, fresh] = sidePairs.try_emplace(std::make_tuple(sa, sb, trigger), SidePair{nullptr, nullptr, 0});
        SidePair& sp = it->second;
        if (fresh) {
            sp.fresh = true;
            sp.point = point;
            sp.normal = normal;
        }
        represent(sp.a, a);
        represent(sp.b, b);
        sp.stamp = stamp;
    }

    void collect() {
        ++stamp;
        events.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int points = m->getNumContacts();
            if (points == 0) continue;
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ColliderState* a = colliderOf(m->getBody0(), pt.m_index0);
                ColliderState* b = colliderOf(m->getBody1(), pt.m_index1);
                if (!a || !b || a == b || !a->live || !b->live) continue;
                bool swapped = false;
                if (a->serial > b->serial) {
                    std::swap(a, b);
                    swapped = true;
                }
                auto key = std::make_pair(a->serial, b->serial);
                auto it = pairs.find(key);
                bool trigger = a->c->isTrigger || b->c->isTrigger;
                glm::vec3 onB = gl(pt.m_normalWorldOnB);
                glm::vec3 normal = swapped ? -onB : onB;
                glm::vec3 point = gl(pt.getPositionWorldOnB());
                bool own = ownObject(*a) || ownObject(*b);
                if (it == pairs.end()) {
                    float d = pt.getDistance();
                    if (trigger ? d > 0 : d > 0.01f) continue;
                    if (!trigger && !dynamicSide(*a) && !dynamicSide(*b)) continue;
                    pairs.emplace(key, Pair{a, b, trigger, stamp});
                    if (own)
                        events.push_back({trigger ? Event::Enter : Event::Collide, Ref<Collider>(a->c),
                                          Ref<Collider>(b->c), point, normal, false});
                } else if (it->second.stamp != stamp) {
                    it->second.stamp = stamp;
                    if (trigger && own)
                        events.push_back({Event::Stay, Ref<Collider>(a->c), Ref<Collider>(b->c), {}, {}, false});
                } else {
                    continue;
                }
                touchSides(a, b, trigger, point, normal);
            }
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.stamp == stamp) {
                ++it;
                continue;
            }
            Pair& p = it->second;
            if (p.trigger && (ownObject(*p.a) || ownObject(*p.b)))
                events.push_back({Event::Exit, Ref<Collider>(p.a->c), Ref<Collider>(p.b->c), {}, {}, false});
            it = pairs.erase(it);
        }
        for (auto it = sidePairs.begin(); it != sidePairs.end();) {
            SidePair& sp = it->second;
            bool trigger = std::get<2>(it->first);
            if (sp.stamp == stamp) {
                if (sp.fresh)
                    events.push_back({trigger ? Event::Enter : Event::Collide, Ref<Collider>(sp.a->c),
                                      Ref<Collider>(sp.b->c), sp.point, sp.normal, true});
                else if (trigger)
                    events.push_back({Event::Stay, Ref<Collider>(sp.a->c), Ref<Collider>(sp.b->c), {}, {}, true});
                sp.fresh = false;
                ++it;
                continue;
            }
            if (trigger && sp.a && sp.b)
                events.push_back({Event::Exit, Ref<Collider>(sp.a->c), Ref<Collider>(sp.b->c), {}, {}, true});
            it = sidePairs.erase(it);
        }
    }

    static bool stillThere(const Ref<Collider>& r) {
        Collider* c = r.get();
        return c && c->state_ && c->state_->live && c->isActiveAndEnabled();
    }

    // Between sides: every live behaviour on the side's object (its body's, or the static
    // collider's). Between colliders: those on the collider's own object below its body.
    void deliver(Collider& mine, Collider& other, const Event& e, bool sideA) {
        std::vector<Ref<Behaviour>> targets;
        auto collectFrom = [&](SceneObject& o) {
            for (auto& comp : o.components())
                if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
        };
        RigidBody* body = mine.attachedRigidBody();
        if (e.sides)
            collectFrom(body ? body->object() : mine.object());
        else if (ownObject(*mine.state_))
            collectFrom(mine.object());
        Collision col;
        if (e.kind == Event::Collide) {
            col.collider = &other;
            col.body = other.attachedRigidBody();
            col.point = e.point;
            col.normal = sideA ? e.normal : -e.normal;
            glm::vec3 va = body ? body->velocity : glm::vec3(0);
            glm::vec3 vb = col.body ? col.body->velocity : glm::vec3(0);
            col.relativeVelocity = va - vb;
        }
        for (auto& r : targets) {
            Behaviour* b = r.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            // A handler may have switched this side off. The other side switching off on its half
            // of the same event still leaves this half to be told.
            if (!stillThere(Ref<Collider>(&mine))) return;
            ++eventCount;
            switch (e.kind) {
                case Event::Enter:
                    engine.guarded(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
                    break;
                case Event::Stay:
                    engine.guarded(*b, "onTriggerStay", [&] { b->onTriggerStay(other); });
                    break;
                case Event::Exit:
                    engine.guarded(*b, "onTriggerExit", [&] { b->onTriggerExit(other); });
                    break;
                case Event::Collide:
                    engine.guarded(*b, "onCollision", [&] { b->onCollision(col); });
                    break;
            }
        }
    }

    void dispatch() {
        auto list = std::move(events);
        events.clear();
        for (auto& e : list) {
            if (!stillThere(e.a) || !stillThere(e.b)) continue;
            if (e.kind == Event::Enter && e.sides) {
                ++e.a->state_->enters;
                ++e.b->state_->enters;
            }
            deliver(*e.a, *e.b, e, true);
            deliver(*e.b, *e.a, e, false);
        }
    }

    void step(double dt) {
        for (std::size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i]);
        ++memoPass;
        moved.clear();
        // Moving an object to another parent counts as a change of its own transform too.
        for (const StaticEntry& e : statics)
            if (e.object->transformRevision() != e.revision || objectKey(e.parent) != e.parentKey)
                moved.push_back(e.cs);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyState& b = *bodies[i];
            for (auto* cs : b.colliders) moved.push_back(cs);
            for (auto* cs : b.triggers) moved.push_back(cs);
        }
        for (auto* cs : moved)
            if (cs->live) syncCollider(*cs);
        ++memoPass;  // what game code does next may move anything
        for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]->beforeStep(dt);
        world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
        writeBack();
        for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]->afterStep(dt);
        collect();
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine, *this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (auto* cs : impl_->colliders) cs->world = nullptr;
    for (auto* b : impl_->bodies) b->world = nullptr;
    impl_.reset();
}

void PhysicsWorld::physicsStep(double dt) { impl_->step(dt); }
void PhysicsWorld::dispatchPhysicsEvents() { impl_->dispatch(); }
void PhysicsWorld::sceneEnding(Scene&) { impl_->events.clear(); }

void PhysicsWorld::setGravity(glm::vec3 g) {
    if (!finite(g)) return;
    gravity_ = g;
    impl_->world.setGravity(bt(g));
    for (auto* b : impl_->bodies)
        if (b->gravity) b->body->setGravity(bt(g));
}

bool PhysicsWorld::raycast(glm::vec3 from, glm::vec3 direction, float maxDistance, RayHit& hit) const {
    if (!finite(from) || !finite(direction) || glm::length(direction) < 1e-6f || !(maxDistance > 0)) return false;
    struct Solid : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* p) const override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            return o->hasContactResponse() && ClosestRayResultCallback::needsCollision(p);
        }
    };
    btVector3 a = bt(from), b = bt(from + glm::normalize(direction) * maxDistance);
    Solid cb(a, b);
    impl_->world.rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    ColliderState* cs = impl_->colliderOf(cb.m_collisionObject, -1);
    hit.collider = cs ? cs->c : nullptr;
    hit.point = gl(cb.m_hitPointWorld);
    hit.normal = gl(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    if (!a.state_ || !b.state_) return false;
    auto x = a.state_->serial, y = b.state_->serial;
    return impl_->pairs.count(x < y ? std::make_pair(x, y) : std::make_pair(y, x)) != 0;
}

std::uint64_t PhysicsWorld::enterCount(const Collider& c) const { return c.state_ ? c.state_->enters : 0; }

void PhysicsWorld::addHook(StepHook* h) {
    if (std::find(impl_->hooks.begin(), impl_->hooks.end(), h) == impl_->hooks.end()) impl_->hooks.push_back(h);
}
void PhysicsWorld::removeHook(StepHook* h) { std::erase(impl_->hooks, h); }

void PhysicsWorld::addJoint(btTypedConstraint* joint, RigidBody& a, RigidBody& b) {
    removeJoint(joint);
    impl_->joints.push_back({joint, &impl_->bodyState(a), &impl_->bodyState(b), false});
    impl_->refreshJoints();
}

void PhysicsWorld::removeJoint(btTypedConstraint* joint) {
    auto& js = impl_->joints;
    for (auto it = js.begin(); it != js.end(); ++it)
        if (it->joint == joint) {
            if (it->inWorld) impl_->world.removeConstraint(joint);
            js.erase(it);
            return;
        }
}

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

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const { return &impl_->world; }

void PhysicsWorld::bareStep(double dt) {
    impl_->world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
}

// ---- components ------------------------------------------------------------------------------

namespace {
PhysicsWorld::Impl* worldOf(Component& c) {
    PhysicsWorld* w = PhysicsWorld::of(c.engine());
    return w ? &w->impl() : nullptr;
}
}  // namespace

Collider::~Collider() {
    if (state_) {
        if (state_->world) state_->world->unplace(*state_);
        delete state_;
    }
}

RigidBody* Collider::attachedRigidBody() const { return state_ && state_->owner ? state_->owner->rb : nullptr; }
const std::string& Collider::tag() const { return object().tag(); }

void Collider::describe(Schema& s) {
    s.field("isTrigger", isTrigger);
    s.field("center", center);
}
void Collider::afterLoad() {}
void Collider::onEnable() {
    if (auto* w = worldOf(*this)) w->addCollider(*this);
}
void Collider::onDisable() {
    if (state_ && state_->world) state_->world->unplace(*state_);
}

void BoxCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("size", size);
}
void BoxCollider::afterLoad() {
    fieldCheck(size.x > 0 && size.y > 0 && size.z > 0, "size", "every extent must be above 0");
}
btCollisionShape* BoxCollider::makeShape(glm::vec3 scale) const {
    return new btBoxShape(bt(glm::max(size * scale * 0.5f, glm::vec3(1e-3f))));
}

void SphereCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("radius", radius);
}
void SphereCollider::afterLoad() { fieldCheck(radius > 0, "radius", "must be above 0"); }
btCollisionShape* SphereCollider::makeShape(glm::vec3 scale) const {
    return new btSphereShape(std::max(radius * std::max({scale.x, scale.y, scale.z}), 1e-3f));
}

void CapsuleCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("radius", radius);
    s.field("height", height);
    s.field("direction", direction);
}
void CapsuleCollider::afterLoad() {
    fieldCheck(radius > 0, "radius", "must be above 0");
    fieldCheck(height > 0, "height", "must be above 0");
    fieldCheck(direction >= 0 && direction <= 2, "direction", "must be 0 (x), 1 (y) or 2 (z)");
}
btCollisionShape* CapsuleCollider::makeShape(glm::vec3 scale) const {
    float along = scale[direction];
    float across = direction == 0   ? std::max(scale.y, scale.z)
                   : direction == 1 ? std::max(scale.x, scale.z)
                                    : std::max(scale.x, scale.y);
    float r = std::max(radius * across, 1e-3f);
    float cylinder = std::max(height * along - 2 * r, 0.f);
    if (direction == 0) return new btCapsuleShapeX(r, cylinder);
    if (direction == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}

void GroundCollider::describe(Schema& s) {
    Collider::describe(s);
    s.field("shape", shape);
    s.field("vertices", vertices);
    s.field("triangles", triangles);
    s.field("heights", heights);
    s.field("rows", rows);
    s.field("columns", columns);
    s.field("cellSize", cellSize);
}

void GroundCollider::afterLoad() {
    fieldCheck(shape == "plane" || shape == "mesh" || shape == "heightfield", "shape",
               "must be \"plane\", \"mesh\" or \"heightfield\", found \"" + shape + "\"");
    if (shape == "mesh") {
        fieldCheck(vertices.size() >= 3, "vertices", "a mesh needs at least 3 vertices");
        fieldCheck(!triangles.empty() && triangles.size() % 3 == 0, "triangles",
                   "needs three vertex indices per triangle");
        for (int i : triangles)
            fieldCheck(
                i >= 0 && static_cast<std::size_t>(i) < vertices.size(), "triangles",
                "index " + std::to_string(i) + " is not a vertex (there are " + std::to_string(vertices.size()) + ")");
    }
    if (shape == "heightfield") {
        fieldCheck(rows >= 2, "rows", "a height field needs at least 2 rows");
        fieldCheck(columns >= 2, "columns", "a height field needs at least 2 columns");
        fieldCheck(heights.size() == static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), "heights",
                   "needs rows x columns = " + std::to_string(rows * columns) + " samples, found " +
                       std::to_string(heights.size()));
        fieldCheck(cellSize > 0, "cellSize", "must be above 0");
    }
}

btCollisionShape* GroundCollider::makeShape(glm::vec3 scale) const {
    if (shape == "mesh") {
        auto d = std::make_unique<MeshData>();
        for (auto v : vertices) d->vertices.push_back(bt(v * scale));
        d->indices = triangles;
        btIndexedMesh m;
        m.m_numTriangles = static_cast<int>(d->indices.size() / 3);
        m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d->indices.data());
        m.m_triangleIndexStride = 3 * sizeof(int);
        m.m_numVertices = static_cast<int>(d->vertices.size());
        m.m_vertexBase = reinterpret_cast<const unsigned char*>(d->vertices.data());
        m.m_vertexStride = sizeof(btVector3);
        m.m_vertexType = PHY_FLOAT;
        d->array.addIndexedMesh(m, PHY_INTEGER);
        return new OwnedMeshShape(std::move(d));
    }
    if (shape == "heightfield") {
        auto h = std::make_unique<std::vector<float>>(heights);
        for (auto& x : *h) x *= scale.y;
        auto [lo, hi] = std::minmax_element(h->begin(), h->end());
        float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
        auto* s = new OwnedHeightfield(columns, rows, std::move(h), minH, maxH);
        s->setLocalScaling(btVector3(cellSize * scale.x, 1, cellSize * scale.z));
        return s;
    }
    return new btStaticPlaneShape(btVector3(0, 1, 0), 0);
}

glm::vec3 GroundCollider::shapeOffset() const {
    if (shape != "heightfield" || heights.empty()) return glm::vec3(0);
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    return {0, (*lo + *hi) * 0.5f, 0};
}

RigidBody::~RigidBody() {
    if (state_) {
        if (state_->world) {
            state_->world->removeBody(*state_);
            state_->world->forgetBody(*state_);
        }
        delete state_;
    }
}

void RigidBody::describe(Schema& s) {
    s.field("mass", mass);
    s.field("isKinematic", isKinematic);
    s.field("useGravity", useGravity);
    s.field("drag", drag);
    s.field("angularDrag", angularDrag);
    s.field("velocity", velocity);
    s.field("angularVelocity", angularVelocity);
    s.field("centerOfMass", centerOfMass);
}

void RigidBody::afterLoad() {
    fieldCheck(mass > 0, "mass", "must be above 0 kg");
    fieldCheck(drag >= 0, "drag", "must be 0 or more");
    fieldCheck(angularDrag >= 0, "angularDrag", "must be 0 or more");
}

void RigidBody::onEnable() {
    if (auto* w = worldOf(*this)) w->addBody(*this);
}
void RigidBody::onDisable() {
    if (state_ && state_->world) state_->world->removeBody(*state_);
}

bool RigidBody::inWorld() const { return state_ && state_->live; }

btRigidBody* RigidBody::bulletBody() {
    if (!state_) {
        auto* w = worldOf(*this);
        if (!w) return nullptr;
        w->bodyState(*this);
    }
    return state_->body.get();
}

void RigidBody::attachAction(btActionInterface* a) {
    if (!bulletBody()) return;
    auto& acts = state_->actions;
    if (std::find(acts.begin(), acts.end(), a) != acts.end()) return;
    acts.push_back(a);
    state_->neverSleep = true;
    if (state_->live && state_->world) {
        state_->world->world.addAction(a);
        if (!state_->kinematic) state_->body->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void RigidBody::detachAction(btActionInterface* a) {
    if (!state_) return;
    auto& acts = state_->actions;
    if (std::find(acts.begin(), acts.end(), a) == acts.end()) return;
    std::erase(acts, a);
    if (state_->live && state_->world) state_->world->world.removeAction(a);
}

void RigidBody::addForce(glm::vec3 f) {
    if (!state_ || !state_->live || state_->kinematic || !finite(f)) return;
    state_->body->applyCentralForce(bt(f));
    state_->body->activate(true);
}
void RigidBody::addImpulse(glm::vec3 j) {
    if (!state_ || !state_->live || state_->kinematic || !finite(j)) return;
    state_->body->applyCentralImpulse(bt(j));
    state_->body->activate(true);
    velocity = gl(state_->body->getLinearVelocity());
    state_->writtenVelocity = velocity;
}
void RigidBody::addTorque(glm::vec3 t) {
    if (!state_ || !state_->live || state_->kinematic || !finite(t)) return;
    state_->body->applyTorque(bt(t));
    state_->body->activate(true);
}

void RigidBody::teleport(glm::vec3 position, glm::quat rotation) {
    object().setPosition(position);
    object().setRotation(rotation);
    stop();
    if (state_ && state_->live) {
        btTransform t = state_->world->bodyTransform(*state_);
        state_->body->setWorldTransform(t);
        state_->body->setInterpolationWorldTransform(t);
        state_->motion = t;
        state_->lastGood = t;
        state_->world->noteWritten(*state_);
    }
}

void RigidBody::stop() {
    velocity = angularVelocity = glm::vec3(0);
    if (!state_) return;
    state_->writtenVelocity = state_->writtenAngular = glm::vec3(0);
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->clearForces();
}

SceneObject& Collision::object() const {
    if (body) return body->object();
    return collider->object();
}

}  // namespace hw

namespace hw {

namespace {
void note(std::vector<std::string>& list, const std::string& tag) {
    if (std::find(list.begin(), list.end(), tag) == list.end()) list.push_back(tag);
}
}  // namespace

bool ContactRecorder::saw(std::string_view kind, std::string_view tag) const {
    const auto& list = kind == "enter" ? entered : kind == "exit" ? exited : hit;
    return std::find(list.begin(), list.end(), tag) != list.end();
}

void ContactRecorder::onTriggerEnter(Collider& other) {
    ++enters;
    lastEnter = other.tag();
    note(entered, lastEnter);
    if (print) engine().log().print(object().name() + " enter " + lastEnter);
}
void ContactRecorder::onTriggerStay(Collider&) { ++stays; }
void ContactRecorder::onTriggerExit(Collider& other) {
    ++exits;
    lastExit = other.tag();
    note(exited, lastExit);
    if (print) engine().log().print(object().name() + " exit " + lastExit);
}
void ContactRecorder::onCollision(Collision& c) {
    ++collisions;
    lastCollision = c.tag();
    note(hit, lastCollision);
    if (print) engine().log().print(object().name() + " hit " + lastCollision);
}
void ContactRecorder::describe(Schema& s) {
    s.field("lastEnter", lastEnter);
    s.field("lastExit", lastExit);
    s.field("lastCollision", lastCollision);
    s.field("enters", enters);
    s.field("stays", stays);
    s.field("exits", exits);
    s.field("collisions", collisions);
    s.field("print", print);
    s.field("entered", entered);
    s.field("exited", exited);
    s.field("hit", hit);
}

}  // namespace hw
