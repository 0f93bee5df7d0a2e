#pragma once
// What the physics files share and nothing else includes: the state kept per collider and per
// body, and the world's implementation. Its parts are defined by concern in physics.cpp (the
// world and its step), physics_colliders.cpp, physics_bodies.cpp and physics_events.cpp.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/large_boxes.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"

namespace hw {

inline btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform bt(glm::vec3 p, glm::quat q) { return btTransform(bt(q), bt(p)); }

inline bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
inline bool finite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}
inline bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What a Bullet object's user pointer is: a ColliderState or a BodyState.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

inline void fieldCheck(bool ok, const char* field, const std::string& what) {
    if (!ok) throw FieldError(std::string("field '") + field + "': " + what);
}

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

// Pairs of two static things never meet, nor the parts of one body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// A body parented under another (a load on its truck) rides along instead of pushing it.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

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

    Impl(Engine& e, PhysicsWorld& s);
    ~Impl();
    void step(double dt);

    // ---- colliders (physics_colliders.cpp) ----

    BodyState* findOwner(const SceneObject& from) const;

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
    std::uint64_t objectKey(const SceneObject* o) const;
    std::uint64_t chainKey(const ColliderState& cs, bool& underOwner) const;

    void buildShape(ColliderState& cs, glm::vec3 scale);
    void place(ColliderState& cs);
    void detachFromCompound(ColliderState& cs);
    void wakeTouching(const btCollisionObject* o);
    void detach(ColliderState& cs);
    void home(ColliderState& cs, BodyState* owner);
    void addCollider(Collider& c);
    void unplace(ColliderState& cs);
    void syncCollider(ColliderState& cs);

    // ---- bodies (physics_bodies.cpp) ----

    btTransform bodyTransform(const BodyState& b) const;
    BodyState& bodyState(RigidBody& rb);
    void updateMass(BodyState& b);
    void addBody(RigidBody& rb);
    void adoptColliders(SceneObject& o, BodyState& b);
    void refreshJoints();
    void forgetBody(BodyState& b);
    void removeBody(BodyState& b);
    void noteWritten(BodyState& b);
    void setKinematic(BodyState& b, bool on);
    void applyParams(BodyState& b);
    void syncBody(BodyState& b);
    void writeBack();

    // ---- contacts and events (physics_events.cpp) ----

    void dropPairs(ColliderState& cs);
    ColliderState* colliderOf(const btCollisionObject* o, int index) const;
    static bool dynamicSide(const ColliderState& cs);
    static std::uint64_t sideOf(const ColliderState& cs);
    static bool ownObject(const ColliderState& cs);
    static void represent(ColliderState*& rep, ColliderState* candidate);
    void touchSides(ColliderState* a, ColliderState* b, bool trigger, glm::vec3 point, glm::vec3 normal);
    void collect();
    static bool stillThere(const Ref<Collider>& r);
    void deliver(Collider& mine, Collider& other, const Event& e, bool sideA);
    void dispatch();
};

// The world a component's engine runs, if it runs one.
inline PhysicsWorld::Impl* worldOf(Component& c) {
    PhysicsWorld* w = PhysicsWorld::of(c.engine());
    return w ? &w->impl() : nullptr;
}

}  // namespace hw
