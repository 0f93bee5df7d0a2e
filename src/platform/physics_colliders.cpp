// Colliders in the world: which body owns each, where it is placed (a child of its body's shape
// or an object of its own), and following its object as it moves or changes parent.

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics.hpp"
#include "platform/physics_internal.hpp"

namespace hw {

namespace {

// World pose and scale of a collider's object, with the collider's centre applied.
struct WorldPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

WorldPose worldPoseOf(const SceneObject& o, glm::vec3 localOffset) {
    glm::mat4 m = o.worldMatrix();
    WorldPose w;
    // The first three columns are the object's axes in the world, so their lengths are its scale.
    // A column (0, 2, 0) gives scale 2 and axis (0, 1, 0). The lower bound avoids dividing by zero
    // when an axis is scaled to nothing.
    w.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    glm::mat3 r{glm::vec3(m[0]) / std::max(w.scale.x, 1e-9f), glm::vec3(m[1]) / std::max(w.scale.y, 1e-9f),
                glm::vec3(m[2]) / std::max(w.scale.z, 1e-9f)};
    w.rotation = glm::normalize(glm::quat_cast(r));
    // The offset goes through the full matrix and is scaled with the object: a centre 1 m out on
    // an object of scale 2 lies 2 m away.
    w.position = glm::vec3(m * glm::vec4(localOffset, 1));
    return w;
}

}  // namespace

// Searches from the object itself upwards, so the nearest live body wins and disabled ones are
// passed over. Null means the collider belongs to no body and is placed as static.
BodyState* PhysicsWorld::Impl::findOwner(const SceneObject& from) const {
    for (const SceneObject* o = &from; o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->state_ && rb->state_->live)
                return rb->state_;
    return nullptr;
}

// Hash of an object and its ancestors with their transform revisions, so a move or a new parent
// anywhere above changes it. Colliders under the same parent share the work through memo.
std::uint64_t PhysicsWorld::Impl::objectKey(const SceneObject* o) const {
    if (!o) return kSeed;
    // Each object maps to one slot, and a clash just overwrites it. An entry counts only for the
    // same object in the same pass, so raising memoPass drops the old keys without clearing the
    // table.
    MemoSlot& m = memo[(reinterpret_cast<std::uintptr_t>(o) >> 4) % memo.size()];
    if (m.object == o && m.pass == memoPass) return m.key;
    std::uint64_t k = mix(mix(objectKey(o->parent()), reinterpret_cast<std::uintptr_t>(o)), o->transformRevision());
    m = {o, k, memoPass};
    return k;
}

std::uint64_t PhysicsWorld::Impl::chainKey(const ColliderState& cs, bool& underOwner) const {
    const SceneObject* o = &cs.c->object();
    // A collider standing on its own depends on its whole chain up to the root, so the full key is
    // used.
    if (!cs.inCompound) {
        underOwner = true;
        return mix(mix(objectKey(o->parent()), reinterpret_cast<std::uintptr_t>(o)), o->transformRevision());
    }
    // A child of the compound moves with its body, so only the objects between it and the body
    // count, and the body's own motion leaves the key alone. For a collider on the body's own
    // object the walk ends at once with kSeed. If the root is reached first, the collider is no
    // longer under its body and underOwner comes out false.
    const SceneObject* stop = &cs.owner->rb->object();
    std::uint64_t h = kSeed;
    for (; o && o != stop; o = o->parent())
        h = mix(mix(h, reinterpret_cast<std::uintptr_t>(o)), o->transformRevision());
    underOwner = (o == stop);
    return h;
}

void PhysicsWorld::Impl::buildShape(ColliderState& cs, glm::vec3 scale) {
    // The signed scale is kept for place to compare with, while the shape itself is built from
    // positive sizes.
    cs.scale = scale;
    cs.shape.reset(cs.c->makeShape(glm::abs(scale)));
    cs.shape->setUserPointer(&cs);
}

// Puts a collider where its object is: as a child of its owner's shape or on its own.
void PhysicsWorld::Impl::place(ColliderState& cs) {
    const Collider& c = *cs.c;
    WorldPose w = worldPoseOf(c.object(), c.center + c.shapeOffset());
    bool rebuilt = false;
    if (!cs.shape || glm::any(glm::greaterThan(glm::abs(w.scale - cs.scale), glm::vec3(1e-5f)))) {
        // Must come before the new shape is built: the compound finds its child by the old shape's
        // pointer.
        if (cs.inCompound) detachFromCompound(cs);
        buildShape(cs, w.scale);
        rebuilt = true;
    }
    btTransform t = bt(w.position, w.rotation);
    bool underOwner = false;
    // Triggers stay out of the compound, whose shapes are solid and count towards the inertia.
    // They get an object of their own even when they have a body.
    if (cs.owner && !c.isTrigger) {
        // The pose as seen from the body: with the body at (1,0,0) and the collider at (3,0,0),
        // both unrotated, the child sits at (2,0,0).
        btTransform local = bodyTransform(*cs.owner).inverse() * t;
        btCompoundShape& comp = *cs.owner->compound;
        if (!cs.inCompound) {
            comp.addChildShape(local, cs.shape.get());
            cs.inCompound = true;
            cs.owner->colliders.push_back(&cs);
            updateMass(*cs.owner);
        } else {
            // The child is looked up by pointer because Bullet reorders children on removal, so a
            // stored index would go stale.
            for (int i = 0; i < comp.getNumChildShapes(); ++i)
                if (comp.getChildShape(i) == cs.shape.get()) comp.updateChildTransform(i, local, true);
        }
        // A body that is out of the world has no broadphase handle, and so no bounds to update.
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
        // A static collider that moves may leave sleeping bodies without support, so they are
        // woken while the old contacts still exist.
        if (!fresh && !cs.owner) wakeTouching(&o);
        o.setCollisionShape(cs.shape.get());
        o.setWorldTransform(t);
        o.setInterpolationWorldTransform(t);
        int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        // A trigger with an owner is moved along with its body, so it is marked kinematic and kept
        // awake; one without is static and starts out asleep.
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
            // The slot is taken on the first placement and reused afterwards, so a collider has at
            // most one entry in statics.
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
    // Taken last, because inCompound, which may have changed above, decides which kind of key
    // chainKey builds.
    cs.chainKey = chainKey(cs, underOwner);
}

void PhysicsWorld::Impl::detachFromCompound(ColliderState& cs) {
    if (!cs.inCompound) return;
    BodyState& b = *cs.owner;
    // The body's inertia and bounds came from this shape too, so both are worked out again below.
    // updateMass has a fallback for a compound left empty.
    b.compound->removeChildShape(cs.shape.get());
    std::erase(b.colliders, &cs);
    cs.inCompound = false;
    updateMass(b);
    if (b.body->getBroadphaseHandle()) world.updateSingleAabb(b.body.get());
}

// Bodies resting on something that moves or goes away must not sleep on in mid-air.
void PhysicsWorld::Impl::wakeTouching(const btCollisionObject* o) {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // The object can be on either side of a manifold. The tag check skips other colliders, so
        // only bodies are woken.
        const btCollisionObject* other = m->getBody0() == o   ? m->getBody1()
                                         : m->getBody1() == o ? m->getBody0()
                                                              : nullptr;
        if (other && other->getUserIndex() == kBodyTag) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// Takes a collider out of wherever it is, keeping its state.
void PhysicsWorld::Impl::detach(ColliderState& cs) {
    // Waking comes before removal, here and below, because the manifolds that name the neighbours
    // go away with the object.
    if (cs.inCompound) wakeTouching(cs.owner->body.get());
    detachFromCompound(cs);
    if (cs.standalone && cs.standalone->getBroadphaseHandle()) {
        wakeTouching(cs.standalone.get());
        world.removeCollisionObject(cs.standalone.get());
    }
    if (cs.owner) std::erase(cs.owner->triggers, &cs);
    if (cs.staticSlot != SIZE_MAX) {
        // The last entry fills the gap and its collider learns the new slot. The slot is reset to
        // SIZE_MAX only afterwards, since a collider that is itself last has its slot rewritten by
        // the line before.
        statics[cs.staticSlot] = statics.back();
        statics[cs.staticSlot].cs->staticSlot = cs.staticSlot;
        statics.pop_back();
        cs.staticSlot = SIZE_MAX;
    }
    dropPairs(cs);
}

void PhysicsWorld::Impl::home(ColliderState& cs, BodyState* owner) {
    // detach needs the old owner to find the compound and trigger list to leave, so the owner
    // changes only after it.
    detach(cs);
    cs.owner = owner;
    place(cs);
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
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
    // A shape that cannot be built is logged and does not stop the rest. The collider stays
    // registered as live.
    try {
        place(cs);
    } catch (const std::exception& e) {
        engine.log().fault(c.label() + ": " + e.what());
    }
}

void PhysicsWorld::Impl::unplace(ColliderState& cs) {
    if (!cs.live) return;
    // Runs while the owner is still set, for the same reason as in home. The state itself is kept,
    // so addCollider can use it again.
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

void PhysicsWorld::Impl::syncCollider(ColliderState& cs) {
    bool underOwner = false;
    std::uint64_t key = chainKey(cs, underOwner);
    // For a compound child, an equal key is not enough: the walk must also have ended at its body.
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
        // Nothing between the trigger and its body has changed, so the owner still holds and only
        // the pose is renewed. Otherwise the new key is kept and the owner is searched for below.
        if (o == stop && below == cs.ownerKey) return place(cs);
        cs.ownerKey = below;
    }
    BodyState* want = findOwner(cs.c->object());
    if (want != cs.owner)
        home(cs, want);
    else
        place(cs);
}

// ---- the component ---------------------------------------------------------------------------

Collider::~Collider() {
    if (state_) {
        // Takes the collider out of the world's lists and its body's before the state they point
        // to is deleted.
        if (state_->world) state_->world->unplace(*state_);
        delete state_;
    }
}

// Null for a static collider and for one that is not in the world. A trigger reports its body even
// though it is not part of the body's shape.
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

}  // namespace hw
