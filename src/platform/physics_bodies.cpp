// Rigid bodies in the world: taking what game code changed on the component before a step,
// writing poses and velocities back after it, and putting back a body that left the world.

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics.hpp"
#include "platform/physics_internal.hpp"

namespace hw {

namespace {

constexpr float kFarAway = 1e6f;  // m from the origin: nothing of a level lies out there

// Linear damping of Bullet (v *= (1 - d)^dt) that gives v *= 1 / (1 + drag * dt) over one step.
btScalar bulletDamping(float drag) {
    const double dt = Engine::fixedDeltaTime;
    // The negated test also catches NaN, which would otherwise pass into the power below.
    if (!(drag > 0)) return 0;
    // Worked with dt = 0.02 and drag 5: perStep is 1 / 1.1 = 0.909, and d is 1 - 0.909^50 =
    // 0.9915. Bullet then applies (1 - d)^0.02, which is 0.909 again.
    double perStep = 1.0 / (1.0 + drag * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

// Bullet puts a body's origin at its centre of mass, so the object's pose is shifted by
// centerOfMass in the object's own axes. The object's scale plays no part. writeBack undoes this
// shift with the negated offset.
btTransform PhysicsWorld::Impl::bodyTransform(const BodyState& b) const {
    const SceneObject& o = b.rb->object();
    return bt(o.position(), o.rotation()) * btTransform(btQuaternion::getIdentity(), bt(b.rb->centerOfMass));
}

// Makes the Bullet body on first use without adding it to the world; addBody does that. Later
// calls return the same state, so the body, its serial and its attached actions outlast a disable
// and enable.
BodyState& PhysicsWorld::Impl::bodyState(RigidBody& rb) {
    if (!rb.state_) {
        auto* b = new BodyState;
        b->rb = &rb;
        b->compound = std::make_unique<btCompoundShape>(true, 0);
        // The state is passed as Bullet's motion state too, so it has to live as long as the body.
        // The mass is kept above 0 because Bullet treats mass 0 as static. The unit inertia stands
        // until updateMass works out a real one.
        btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), b, b->compound.get(),
                                                      btVector3(1, 1, 1));
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserIndex(kBodyTag);
        b->body->setUserPointer(b);
        b->serial = nextSerial++;
        b->mass = rb.mass;
        // The component owns this raw pointer and deletes it in its destructor.
        rb.state_ = b;
    }
    rb.state_->world = this;
    return *rb.state_;
}

void PhysicsWorld::Impl::updateMass(BodyState& b) {
    // A kinematic body has mass 0 in Bullet, and a real mass here would undo that. b.mass still
    // holds the wanted value, which setKinematic applies when the body turns dynamic again.
    if (b.kinematic) return;
    btVector3 inertia(0, 0, 0);
    btScalar m = std::max(b.mass, 1e-3f);
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
    // With no child shapes the inertia stays zero, which Bullet takes as infinite, so the body
    // could not be turned. The fallback gives a 2 kg body 0.2 on each axis. The negated test sends
    // NaN here as well.
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);
    b.body->setMassProps(m, inertia);
    b.body->updateInertiaTensor();
}

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    BodyState& b = bodyState(rb);
    if (b.live) return;
    // Set before adoptColliders runs below, and before refreshJoints, since both ownership and
    // joints go by this flag.
    b.live = true;
    b.slot = bodies.size();
    bodies.push_back(&b);
    btRigidBody& body = *b.body;
    // Added as a dynamic body always: Bullet integrates only bodies that were dynamic when added.
    b.kinematic = false;
    // A mass of 0 or less, or NaN, becomes 1 here. applyParams then sees that the component
    // differs, logs the fault and writes 1 back to it.
    b.mass = rb.mass > 0 ? rb.mass : 1;
    b.com = rb.centerOfMass;
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    updateMass(b);
    btTransform t = bodyTransform(b);
    body.setWorldTransform(t);
    // Bullet holds a second pose for interpolation. Left alone, it would still describe the place
    // where the body was before.
    body.setInterpolationWorldTransform(t);
    b.motion = t;
    b.lastGood = t;
    body.setLinearVelocity(bt(rb.velocity));
    body.setAngularVelocity(bt(rb.angularVelocity));
    body.clearForces();
    world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Forced, because the plain setter refuses to leave some states, such as DISABLE_DEACTIVATION.
    body.forceActivationState(b.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Accepted drag values are never negative, so -1 differs from them and makes applyParams set
    // the damping afresh.
    b.drag = b.angularDrag = -1;
    b.gravity = true;
    // Comes before applyParams, which may turn the body kinematic and then records zero velocities
    // of its own.
    noteWritten(b);
    applyParams(b);
    // Actions attached while the body was out of the world were only listed; they join the world
    // here.
    for (auto* a : b.actions) world.addAction(a);
    refreshJoints();
    // Colliders below that were static (or another body's) until now belong to this body.
    adoptColliders(rb.object(), b);
}

void PhysicsWorld::Impl::adoptColliders(SceneObject& o, BodyState& b) {
    // The whole component list is searched for another live body before a collider is moved, so
    // the order of components on an object does not matter.
    for (auto& comp : o.components()) {
        if (auto* other = dynamic_cast<RigidBody*>(comp.get());
            other && other != b.rb && other->state_ && other->state_->live)
            return;  // that subtree has a body of its own
    }
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->state_ && c->state_->live && c->state_->owner != &b)
            home(*c->state_, &b);
    for (std::size_t i = 0; i < o.childCount(); ++i) adoptColliders(*o.child(i), b);
}

// Keeps each joint in the Bullet world exactly while both its ends exist and are live. inWorld
// guards against adding or removing one twice, so this can be called after each change. Passing
// true stops the two linked bodies from colliding with each other.
void PhysicsWorld::Impl::refreshJoints() {
    for (auto& j : joints) {
        bool want = j.a && j.b && j.a->live && j.b->live;
        if (want && !j.inWorld) world.addConstraint(j.joint, true);
        if (!want && j.inWorld) world.removeConstraint(j.joint);
        j.inWorld = want;
    }
}

// The body is going away for good: joints to it stay out of the world.
void PhysicsWorld::Impl::forgetBody(BodyState& b) {
    for (auto& j : joints) {
        if (j.a != &b && j.b != &b) continue;
        if (j.inWorld) world.removeConstraint(j.joint);
        // With one end null, refreshJoints will not add the joint again, and the joint no longer
        // points at a state about to be deleted.
        j.inWorld = false;
        (j.a == &b ? j.a : j.b) = nullptr;
    }
}

void PhysicsWorld::Impl::removeBody(BodyState& b) {
    // Makes a second call harmless, as when the destructor follows onDisable.
    if (!b.live) return;
    // Must come before the removal: neighbours are found through contact manifolds, which go away
    // with the body.
    wakeTouching(b.body.get());
    for (auto* a : b.actions) world.removeAction(a);
    // Cleared before refreshJoints so that it takes this body's joints out while the body is still
    // in the world, and so that findOwner passes over this body further down.
    b.live = false;
    refreshJoints();
    world.removeRigidBody(b.body.get());
    // Removal in constant time: the last body moves into the gap and learns its new slot. Removing
    // A from A, B, C leaves C, B with C at slot 0. If the body is itself the last, it is copied
    // onto itself and popped.
    if (b.slot < bodies.size() && bodies[b.slot] == &b) {
        bodies[b.slot] = bodies.back();
        bodies[b.slot]->slot = b.slot;
        bodies.pop_back();
    }
    b.slot = SIZE_MAX;
    // Its colliders go static, to another body above, or out with their objects.
    std::vector<ColliderState*> owned;
    // Gathered into a list of its own first, because unplace reorders colliders while the second
    // loop runs.
    for (auto* cs : colliders)
        if (cs->owner == &b) owned.push_back(cs);
    for (auto* cs : owned) {
        if (cs->c->isActiveAndEnabled())
            home(*cs, findOwner(cs->c->object()));
        else
            unplace(*cs);
    }
}

// Records the pose, revision and velocities that component and body now agree on. syncBody
// compares against them to tell a change by game code from a value that physics wrote itself.
void PhysicsWorld::Impl::noteWritten(BodyState& b) {
    const SceneObject& o = b.rb->object();
    b.writtenPosition = o.position();
    b.writtenRotation = o.rotation();
    b.writtenRevision = o.transformRevision();
    b.writtenVelocity = b.rb->velocity;
    b.writtenAngular = b.rb->angularVelocity;
}

void PhysicsWorld::Impl::setKinematic(BodyState& b, bool on) {
    btRigidBody& body = *b.body;
    // Set before the rest, because updateMass does nothing while the flag is on.
    b.kinematic = on;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    b.rb->velocity = b.rb->angularVelocity = glm::vec3(0);
    // The recorded velocities are cleared along with the component's, so the next syncBody does
    // not take the zeros for a change by game code.
    b.writtenVelocity = b.writtenAngular = glm::vec3(0);
    btTransform t = bodyTransform(b);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    b.motion = t;
    if (on) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved from outside the simulation, so it must not fall asleep and
        // stop being followed.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        updateMass(b);
        body.forceActivationState(b.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
}

// Compares the component's fields with the values last applied and touches Bullet only where they
// differ. Fields may be changed at any time between steps, so bad values are caught here as well
// as on load.
void PhysicsWorld::Impl::applyParams(BodyState& b) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Handled before the kinematic switch, so a body turning dynamic in the same call gets its new
    // mass. A refused value is overwritten with the old one, so the fault is logged once and not
    // on each step.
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
        // The negated comparison catches NaN as well as negatives. Writing 0 back to the component
        // also keeps a NaN from looking like a change on each call.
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
            // Without the flag, Bullet would give the body the world's gravity again when it is
            // added or when the world's gravity is set.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (rb.centerOfMass != b.com && finite(rb.centerOfMass)) {
        b.com = rb.centerOfMass;
        // The children sit relative to the centre of mass, so they are placed again. Moving it
        // from (0,0,0) to (0,1,0) raises an unrotated body's origin by 1 and lowers its children
        // by 1, leaving them still in the world. The list is copied because place can take a
        // collider out of it and put it back.
        for (auto* cs : std::vector<ColliderState*>(b.colliders)) place(*cs);
        btTransform t = bodyTransform(b);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
    }
}

void PhysicsWorld::Impl::syncBody(BodyState& b) {
    applyParams(b);
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const SceneObject& o = rb.object();
    // A kinematic body follows its object, and velocities set on the component are not read.
    if (b.kinematic) {
        btTransform t = bodyTransform(b);
        // The dot product of two unit quaternions is the cosine of half the angle between them:
        // 0.9962 is cos 5 degrees, so the limit is 10 degrees a step. The absolute value is taken
        // because q and -q are the same rotation.
        glm::vec3 p = gl(t.getOrigin());
        // A jump (over 20 m/s or 500 degrees/s) is a placement, not a motion: it must not fling
        // what it touches.
        if (glm::length(p - gl(b.motion.getOrigin())) > 0.4f ||
            std::fabs(t.getRotation().dot(b.motion.getRotation())) < 0.9962f) {
            // With both Bullet poses already at the new place, Bullet finds no distance covered
            // and derives no velocity from the jump.
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
        }
        b.motion = t;
        return;
    }
    // An object with a parent is compared whatever its own revision says, since the parent can
    // carry it along.
    if (o.transformRevision() != b.writtenRevision || o.parent()) {
        glm::vec3 p = o.position();
        glm::quat q = o.rotation();
        // The tolerances, 0.1 mm and about 0.16 degrees, keep rounding from counting as a move,
        // which would reset the body's pose and wake it.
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
    // An untouched field still equals what was recorded, so Bullet's velocity is left alone. A
    // changed one replaces it, and the body is woken because a sleeping body is not integrated.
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

void PhysicsWorld::Impl::writeBack() {
    // Parents first, so a child's written pose is relative to where its parent ended up.
    std::vector<std::pair<int, BodyState*>> order;
    order.reserve(bodies.size());
    for (auto* b : bodies) {
        // Here the object leads and the body follows, so there is nothing to write back.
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
            // The broadphase still holds the box of the bad pose, so it is computed again from the
            // restored one.
            world.updateSingleAabb(&body);
            // Carries on into the normal write below, so the object and component are put back
            // along with the body.
            t = b->lastGood;
        } else if (!body.isActive() && !rb.object().parent() && b->writtenRevision == rb.object().transformRevision()) {
            // Asleep and unmoved. A sleeping child still rewrites its pose: its parent may
            // have moved away under it.
            continue;
        }
        b->lastGood = t;
        // Reverses bodyTransform: the body's origin is the centre of mass, so stepping back by it
        // gives the object's own origin.
        btTransform objectT = t * btTransform(btQuaternion::getIdentity(), bt(-b->com));
        SceneObject& o = rb.object();
        o.setPosition(gl(objectT.getOrigin()));
        o.setRotation(gl(objectT.getRotation()));
        rb.velocity = gl(body.getLinearVelocity());
        rb.angularVelocity = gl(body.getAngularVelocity());
        // Has to follow the setters above, because it records the revision they leave behind. The
        // sleeping test and syncBody both rely on that number.
        noteWritten(*b);
    }
}

// ---- the component ---------------------------------------------------------------------------

RigidBody::~RigidBody() {
    // The world's lists, joints and colliders hold pointers to this state, so they are cleared
    // before it is deleted. removeBody must run first, while the joints still know both ends.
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
    // The comparisons are false for NaN, so a NaN in one of these fields fails its check too.
    fieldCheck(mass > 0, "mass", "must be above 0 kg");
    fieldCheck(drag >= 0, "drag", "must be 0 or more");
    fieldCheck(angularDrag >= 0, "angularDrag", "must be 0 or more");
}

void RigidBody::onEnable() {
    if (auto* w = worldOf(*this)) w->addBody(*this);
}
void RigidBody::onDisable() {
    // The state is kept, so enabling again reuses the same Bullet body.
    if (state_ && state_->world) state_->world->removeBody(*state_);
}

bool RigidBody::inWorld() const { return state_ && state_->live; }

// Creates the body on demand, so it can be had before the component is enabled. Gives null when
// there is no state and no world to make one in.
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
    // Attaching the same action twice has no effect. The pointer is only borrowed: nothing here
    // deletes it.
    if (std::find(acts.begin(), acts.end(), a) != acts.end()) return;
    acts.push_back(a);
    state_->neverSleep = true;
    // For a body that is out of the world, the action waits in the list until addBody passes it
    // on.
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
    // For a body that is not live, removeBody has already taken the action out of the world.
    if (state_->live && state_->world) state_->world->world.removeAction(a);
}

void RigidBody::addForce(glm::vec3 f) {
    if (!state_ || !state_->live || state_->kinematic || !finite(f)) return;
    // Acts at the centre of mass, so it adds no spin. It changes the velocity during the next
    // step, not at once.
    state_->body->applyCentralForce(bt(f));
    state_->body->activate(true);
}
void RigidBody::addImpulse(glm::vec3 j) {
    if (!state_ || !state_->live || state_->kinematic || !finite(j)) return;
    state_->body->applyCentralImpulse(bt(j));
    state_->body->activate(true);
    // An impulse changes the velocity at once: 6 N s on 2 kg adds 3 m/s. It is copied to the
    // component so game code reads the new value, and recorded so syncBody does not take it for a
    // change.
    velocity = gl(state_->body->getLinearVelocity());
    state_->writtenVelocity = velocity;
}
void RigidBody::addTorque(glm::vec3 t) {
    if (!state_ || !state_->live || state_->kinematic || !finite(t)) return;
    state_->body->applyTorque(bt(t));
    state_->body->activate(true);
}

void placeAtPose(SceneObject& what, glm::vec3 position, glm::quat rotation) {
    if (RigidBody* body = what.getComponent<RigidBody>())
        body->teleport(position, rotation);
    else {
        what.setPosition(position);
        what.setRotation(rotation);
    }
}

void RigidBody::teleport(glm::vec3 position, glm::quat rotation) {
    // The object moves first because bodyTransform works out the body's pose from it.
    object().setPosition(position);
    object().setRotation(rotation);
    stop();
    if (state_ && state_->live) {
        btTransform t = state_->world->bodyTransform(*state_);
        state_->body->setWorldTransform(t);
        state_->body->setInterpolationWorldTransform(t);
        // For a kinematic body, this keeps the next syncBody from measuring the distance from the
        // old place.
        state_->motion = t;
        state_->lastGood = t;
        state_->world->noteWritten(*state_);
    }
}

void RigidBody::stop() {
    velocity = angularVelocity = glm::vec3(0);
    // Without a state, clearing the fields is enough: addBody reads them when the body is added.
    if (!state_) return;
    state_->writtenVelocity = state_->writtenAngular = glm::vec3(0);
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->clearForces();
}

}  // namespace hw
