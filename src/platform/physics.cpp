// The Bullet world: how it is set up, the order of work in a step, gravity, step hooks and joints.

#include "platform/physics.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics_internal.hpp"

namespace hw {

namespace {

// The user index says which state the user pointer holds. A collider's object resolves to the body
// that owns it, so null means a static collider or an untagged object.
BodyState* bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<BodyState*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderState*>(o->getUserPointer())->owner;
    return nullptr;
}

// Unlike bodyOf, this gives null for a collider's own object, even when a body owns it.
BodyState* asBody(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyTag ? static_cast<BodyState*>(o->getUserPointer()) : nullptr;
}

bool related(const BodyState& a, const BodyState& b) {
    const SceneObject& oa = a.rb->object();
    const SceneObject& ob = b.rb->object();
    return oa.isDescendantOf(ob) || ob.isDescendantOf(oa);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    BodyState* ba = bodyOf(a);
    BodyState* bb = bodyOf(b);
    // Two objects without a body never pair. The comparison below also drops a body against its
    // own triggers, as both sides resolve to the same state.
    if (!ba && !bb) return false;
    return ba != bb;
}

// Bullet asks the pair filter only when a pair is formed, but asks this again while the pair
// lasts, so a change of parent between two bodies takes effect here.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    BodyState* ba = asBody(a);
    BodyState* bb = asBody(b);
    return !(ba && bb && related(*ba, *bb));
}

// ---- the world -------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& e, PhysicsWorld& s) : engine(e), self(s) {
    largeBoxes.install(dispatcher);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);  // static things are updated when they move
}

PhysicsWorld::Impl::~Impl() {
    // Joints leave the world before the bodies they refer to; they are not deleted, since the
    // caller owns them.
    for (auto& j : joints)
        if (j.inWorld) world.removeConstraint(j.joint);
    joints.clear();
    while (!colliders.empty()) unplace(*colliders.back());
    while (!bodies.empty()) removeBody(*bodies.back());
}

void PhysicsWorld::Impl::step(double dt) {
    for (std::size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i]);
    ++memoPass;
    moved.clear();
    // Moving an object to another parent counts as a change of its own transform too.
    for (const StaticEntry& e : statics)
        if (e.object->transformRevision() != e.revision || objectKey(e.parent) != e.parentKey) moved.push_back(e.cs);
    // Colliders and triggers of a body are listed every step, whereas static ones are listed only
    // after a new transform revision or parent.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyState& b = *bodies[i];
        for (auto* cs : b.colliders) moved.push_back(cs);
        for (auto* cs : b.triggers) moved.push_back(cs);
    }
    for (auto* cs : moved)
        if (cs->live) syncCollider(*cs);
    ++memoPass;  // what game code does next may move anything
    for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]->beforeStep(dt);
    // Zero substeps makes Bullet advance by the whole dt in one step: 0.02 s in is 0.02 s
    // simulated, with no remainder carried over.
    world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    // Poses go back to the objects before the afterStep hooks run, so hooks read the result of
    // this step.
    writeBack();
    for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]->afterStep(dt);
    collect();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine, *this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (auto* cs : impl_->colliders) cs->world = nullptr;
    for (auto* b : impl_->bodies) b->world = nullptr;
    // Impl's destructor empties both lists, so the world pointers have to be cleared before this.
    impl_.reset();
}

void PhysicsWorld::physicsStep(double dt) { impl_->step(dt); }
void PhysicsWorld::dispatchPhysicsEvents() { impl_->dispatch(); }
// Events not yet dispatched are dropped, so none reaches behaviours after their scene has ended.
void PhysicsWorld::sceneEnding(Scene&) { impl_->events.clear(); }

void PhysicsWorld::setGravity(glm::vec3 g) {
    // A gravity that is not finite is ignored and the old one stays in force.
    if (!finite(g)) return;
    gravity_ = g;
    impl_->world.setGravity(bt(g));
    // Bullet's world call passes the new value only to bodies that are awake; this loop also
    // reaches sleeping ones.
    for (auto* b : impl_->bodies)
        if (b->gravity) b->body->setGravity(bt(g));
}

void PhysicsWorld::addHook(StepHook* h) {
    // Adding a hook twice keeps one entry, so it runs once a step.
    if (std::find(impl_->hooks.begin(), impl_->hooks.end(), h) == impl_->hooks.end()) impl_->hooks.push_back(h);
}
void PhysicsWorld::removeHook(StepHook* h) { std::erase(impl_->hooks, h); }

void PhysicsWorld::addJoint(btTypedConstraint* joint, RigidBody& a, RigidBody& b) {
    // Adding a joint again replaces its old entry. The new one starts outside the world, and
    // refreshJoints decides whether it can enter.
    removeJoint(joint);
    impl_->joints.push_back({joint, &impl_->bodyState(a), &impl_->bodyState(b), false});
    impl_->refreshJoints();
}

// Does nothing for an unknown joint, which addJoint relies on for a first add.
void PhysicsWorld::removeJoint(btTypedConstraint* joint) {
    auto& js = impl_->joints;
    for (auto it = js.begin(); it != js.end(); ++it)
        if (it->joint == joint) {
            if (it->inWorld) impl_->world.removeConstraint(joint);
            js.erase(it);
            return;
        }
}

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const { return &impl_->world; }

void PhysicsWorld::bareStep(double dt) {
    impl_->world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
}

}  // namespace hw
