// Contacts found in a step: pairs of colliders and of sides, and the trigger and collision
// events dispatched to behaviours after the step.

#include <btBulletDynamicsCommon.h>

#include "platform/physics.hpp"
#include "platform/physics_internal.hpp"

namespace hw {

// Called for a collider whose state must no longer be pointed to. Its collider pairs vanish
// without an Exit event. Side pairs are keyed by serial, so they can outlive it with an empty
// place, which represent() fills again if another collider of that side touches.
void PhysicsWorld::Impl::dropPairs(ColliderState& cs) {
    for (auto it = pairs.begin(); it != pairs.end();)
        it = (it->second.a == &cs || it->second.b == &cs) ? pairs.erase(it) : std::next(it);
    // Another collider of the same body may still stand for it; else the pair lapses quietly.
    for (auto& [key, sp] : sidePairs) {
        if (sp.a == &cs) sp.a = nullptr;
        if (sp.b == &cs) sp.b = nullptr;
    }
}

// A standalone object carries its ColliderState directly. A body carries its BodyState, and the
// contact's index picks the child of its compound. An index out of range, such as the -1 passed by
// raycast(), falls back to the body's first collider; a body without any gives null, as does an
// object with another tag.
ColliderState* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int index) const {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderState*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<BodyState*>(o->getUserPointer());
    const btCompoundShape& comp = *b->compound;
    if (index >= 0 && index < comp.getNumChildShapes())
        return static_cast<ColliderState*>(comp.getChildShape(index)->getUserPointer());
    return b->colliders.empty() ? nullptr : b->colliders.front();
}

bool PhysicsWorld::Impl::dynamicSide(const ColliderState& cs) { return cs.owner && !cs.owner->kinematic; }

// Body and collider serials are mixed in the keys of sidePairs, so the two kinds must not share a
// number.
std::uint64_t PhysicsWorld::Impl::sideOf(const ColliderState& cs) { return cs.owner ? cs.owner->serial : cs.serial; }

// A collider on an object of its own below its body: behaviours there hear of its contacts.
bool PhysicsWorld::Impl::ownObject(const ColliderState& cs) {
    return cs.owner && &cs.c->object() != &cs.owner->rb->object();
}

// Stands for its side: a collider on the side's own object (so its tag is the body's) before
// one on a part below it.
void PhysicsWorld::Impl::represent(ColliderState*& rep, ColliderState* candidate) {
    // The first representative of equal rank stays, so the choice doesn't flip between contacts.
    if (!rep || (ownObject(*rep) && !ownObject(*candidate))) rep = candidate;
}

void PhysicsWorld::Impl::touchSides(ColliderState* a, ColliderState* b, bool trigger, glm::vec3 point,
                                    glm::vec3 normal) {
    std::uint64_t sa = sideOf(*a), sb = sideOf(*b);
    // The lower serial goes first, so sides 7 and 3 share the key (3, 7) whichever way they
    // arrive. The normal points from b to a and has to turn with the swap.
    if (sa > sb) {
        std::swap(a, b);
        std::swap(sa, sb);
        normal = -normal;
    }
    // The trigger flag is part of the key because two bodies can touch solidly and through a
    // trigger at once, and each of these contacts begins and ends by itself.
    auto [it, fresh] = sidePairs.try_emplace(std::make_tuple(sa, sb, trigger), SidePair{nullptr, nullptr, 0});
    SidePair& sp = it->second;
    // Point and normal stay those of the first contact found; later ones just refresh the stamp
    // and the representatives.
    if (fresh) {
        sp.fresh = true;
        sp.point = point;
        sp.normal = normal;
    }
    represent(sp.a, a);
    represent(sp.b, b);
    sp.stamp = stamp;
}

// Works by stamps: each pass takes a new number and marks the pairs it finds with it, so a pair
// still bearing an older one has ended. Events are only queued here; dispatch() delivers them.
// Solid contacts are reported when they begin, with no stay or exit.
void PhysicsWorld::Impl::collect() {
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
            // Bullet may list the two objects in either order, so the key is sorted by serial. Its
            // normal points from its second object to its first and is negated below to match a
            // swap.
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
                // A positive distance is a gap. At 0.005 a solid contact begins but a trigger
                // overlap does not. The test applies to new pairs only: a known pair lasts as long
                // as its manifold has a point, which keeps it from flickering at the edge.
                if (trigger ? d > 0 : d > 0.01f) continue;
                // Static and kinematic sides raise no collision among themselves, though a trigger
                // between them still reports.
                if (!trigger && !dynamicSide(*a) && !dynamicSide(*b)) continue;
                pairs.emplace(key, Pair{a, b, trigger, stamp});
                if (own)
                    events.push_back({trigger ? Event::Enter : Event::Collide, Ref<Collider>(a->c), Ref<Collider>(b->c),
                                      point, normal, false});
            } else if (it->second.stamp != stamp) {
                it->second.stamp = stamp;
                if (trigger && own)
                    events.push_back({Event::Stay, Ref<Collider>(a->c), Ref<Collider>(b->c), {}, {}, false});
            } else {
                // Another point of this pair was already handled in this pass; going on would
                // queue a second Stay.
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
            // Both representatives are set here, because a current stamp means touchSides() filled
            // them in during this very pass.
            if (sp.fresh)
                events.push_back({trigger ? Event::Enter : Event::Collide, Ref<Collider>(sp.a->c),
                                  Ref<Collider>(sp.b->c), sp.point, sp.normal, true});
            else if (trigger)
                events.push_back({Event::Stay, Ref<Collider>(sp.a->c), Ref<Collider>(sp.b->c), {}, {}, true});
            sp.fresh = false;
            ++it;
            continue;
        }
        // An empty place means dropPairs() took the collider away and no other stood in for it, so
        // there is nobody to name in an Exit.
        if (trigger && sp.a && sp.b)
            events.push_back({Event::Exit, Ref<Collider>(sp.a->c), Ref<Collider>(sp.b->c), {}, {}, true});
        it = sidePairs.erase(it);
    }
}

bool PhysicsWorld::Impl::stillThere(const Ref<Collider>& r) {
    Collider* c = r.get();
    return c && c->state_ && c->state_->live && c->isActiveAndEnabled();
}

// Between sides: every live behaviour on the side's object (its body's, or the static
// collider's). Between colliders: those on the collider's own object below its body.
void PhysicsWorld::Impl::deliver(Collider& mine, Collider& other, const Event& e, bool sideA) {
    // Collected as Refs before any call, since a handler may add or destroy components while the
    // loop below runs. If neither branch applies, the list stays empty and nothing is called.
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
        // Each receiver gets the normal pointing towards itself: it is stored from b to a, so side
        // b sees it negated.
        col.normal = sideA ? e.normal : -e.normal;
        // Velocities are read at delivery, with a side without a body counting as still. A body at
        // (10, 0, 0) hitting a static wall sees (10, 0, 0), and the result is always mine minus
        // the other's.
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
        // Counts handler calls, not contacts: one Enter with two active behaviours on each side
        // adds 4.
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

void PhysicsWorld::Impl::dispatch() {
    // Handlers run while this list is walked, so it is moved out of the member first. clear() then
    // puts the moved-from vector into a known empty state.
    auto list = std::move(events);
    events.clear();
    for (auto& e : list) {
        if (!stillThere(e.a) || !stillThere(e.b)) continue;
        // Only enters between sides count, once per pair of sides and before any handler runs.
        // This is the number enterCount() returns and the "enter" command waits on.
        if (e.kind == Event::Enter && e.sides) {
            ++e.a->state_->enters;
            ++e.b->state_->enters;
        }
        deliver(*e.a, *e.b, e, true);
        deliver(*e.b, *e.a, e, false);
    }
}

// Without a body the collider must be set, as it is dereferenced unchecked; deliver() fills it in
// for each collision.
SceneObject& Collision::object() const {
    if (body) return body->object();
    return collider->object();
}

}  // namespace hw
