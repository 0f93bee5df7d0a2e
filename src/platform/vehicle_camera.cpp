#include "platform/vehicle_camera.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.hpp"
#include "platform/model.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"

namespace hw {

namespace {
float headingOf(const SceneObject& o) {
    glm::vec3 f = o.forward();
    return std::atan2(f.x, f.z);
}
float wrapAngle(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}
void collectBoxes(const SceneObject& o, bool ownOnly, std::vector<glm::mat4>& out) {
    if (!o.activeSelf()) return;
    for (const MeshRenderer* r : o.getComponents<MeshRenderer>()) {
        if (!r->enabled() || r->mapOnly || r->effectiveColor().w < 0.999f) continue;
        out.push_back(glm::scale(glm::translate(o.worldMatrix(), r->offset), r->size));
    }
    for (const ModelMesh* m : o.getComponents<ModelMesh>()) {
        const ModelMeshData* d = m->enabled() ? m->meshData() : nullptr;
        if (!d) continue;
        glm::vec3 size = glm::max(d->boundsMax - d->boundsMin, glm::vec3(1e-3f));
        out.push_back(glm::scale(glm::translate(o.worldMatrix(), (d->boundsMin + d->boundsMax) * 0.5f), size));
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject* c = o.child(i);
        if (ownOnly && c->getComponent<RigidBody>()) continue;
        collectBoxes(*c, ownOnly, out);
    }
}

}  // namespace

void drawnBoxes(const SceneObject& root, bool ownOnly, std::vector<glm::mat4>& out) {
    if (root.activeInHierarchy()) collectBoxes(root, ownOnly, out);
}

void VehicleCamera::describe(Schema& s) {
    s.field("target", target, Binding::Optional);
    s.field("mode", mode);
    s.field("distance", distance);
    s.field("height", height);
    s.field("verticalOffset", verticalOffset);
    s.field("followRate", followRate);
    s.field("turnRate", turnRate);
    s.field("orbitSpeed", orbitSpeed);
    s.field("stickOrbitRate", stickOrbitRate);
    s.field("minPitch", minPitch);
    s.field("maxPitch", maxPitch);
    s.field("orbitReturnDelay", orbitReturnDelay);
    s.field("orbitReturnRate", orbitReturnRate);
    s.field("orbitYaw", orbitYaw);
    s.field("orbitPitch", orbitPitch);
    s.field("lookIntoTurn", lookIntoTurn);
    s.field("reverseRise", reverseRise);
    s.field("reverseLookBack", reverseLookBack);
    s.field("trailerAim", trailerAim);
    s.field("clearance", clearance);
    s.field("jumpDistance", jumpDistance);
    s.field("seeAhead", seeAhead);
    s.field("aimAhead", aimAhead);
    s.op("ChangeCamera", &VehicleCamera::changeCamera);
}

void VehicleCamera::afterLoad() {
    if (mode != ThirdPerson && mode != FirstPerson)
        throw FieldError("field 'mode': must be 0 (third person) or 1 (first person)");
    if (!(followRate > 0) || !(turnRate > 0)) throw FieldError("field 'followRate': rates must be above 0");
    if (!std::isfinite(orbitSpeed)) throw FieldError("field 'orbitSpeed': must be a number");
    if (!std::isfinite(stickOrbitRate)) throw FieldError("field 'stickOrbitRate': must be a number");
    if (!(minPitch >= -89 && minPitch <= maxPitch && maxPitch <= 89))
        throw FieldError("field 'minPitch': the pitch range must lie within -89..89 degrees, min below max");
    if (!(orbitReturnDelay >= 0) || !(orbitReturnRate > 0))
        throw FieldError("field 'orbitReturnDelay': the delay must be 0 or more and the rate above 0");
    if (!(lookIntoTurn >= 0 && lookIntoTurn <= 5)) throw FieldError("field 'lookIntoTurn': must lie in 0..5 s");
    if (!std::isfinite(reverseRise) || !std::isfinite(reverseLookBack))
        throw FieldError("field 'reverseRise': the reversing view's offsets must be numbers");
    if (!(trailerAim >= 0 && trailerAim <= 1)) throw FieldError("field 'trailerAim': must lie in 0..1");
    if (!(clearance >= 0 && clearance <= 5)) throw FieldError("field 'clearance': must lie in 0..5 m");
    if (!(jumpDistance > 0)) throw FieldError("field 'jumpDistance': must be above 0 m");
    if (!(aimAhead >= 0 && aimAhead <= 1)) throw FieldError("field 'aimAhead': must lie in 0..1");
    if (!(seeAhead >= 0 && seeAhead <= 200)) throw FieldError("field 'seeAhead': must lie in 0..200 m");
}

glm::vec3 VehicleCamera::clear(glm::vec3 from, glm::vec3 to) const {
    PhysicsWorld* pw = PhysicsWorld::of(const_cast<Engine&>(engine()));
    btDiscreteDynamicsWorld* world = pw ? pw->bulletWorld() : nullptr;
    if (!world || !(clearance > 0) || glm::length(to - from) < 1e-3f) return to;
    // Only what never moves: vehicles, loads and swinging gates are looked past.
    struct StaticOnly : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        bool needsCollision(btBroadphaseProxy* p) const override {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            return o->isStaticObject() && o->hasContactResponse() && ClosestConvexResultCallback::needsCollision(p);
        }
    };
    btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
    btSphereShape ball(clearance);
    btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
    StaticOnly cb(a, b);
    world->convexSweepTest(&ball, ta, tb, cb);
    if (!cb.hasHit()) return to;
    glm::vec3 stop = from + (to - from) * std::max(0.f, static_cast<float>(cb.m_closestHitFraction) - 0.01f);
    // A solid right at the aim means the vehicle itself is under or inside it (a deck it was put
    // beneath): a camera pulled onto the vehicle would show nothing, so it keeps its place.
    if (glm::length(stop - from) < 1) return to;
    return stop;
}

glm::vec3 VehicleCamera::outsideRig(const VehicleController& v, glm::vec3 p) const {
    std::vector<RigidBody*> bodies;
    if (RigidBody* b = v.body()) {
        bodies.push_back(b);
        for (Trailer* t : VehiclePackage::of(const_cast<Engine&>(engine()))->trailersOf(*b))
            if (RigidBody* tb = t->body()) bodies.push_back(tb);
    }
    float margin = std::max(clearance, 0.05f);
    // Lifting over one body can put the camera into another's bounds above it: a pass per body.
    for (std::size_t pass = 0; pass < bodies.size(); ++pass) {
        bool moved = false;
        for (RigidBody* b : bodies) {
            if (!b->inWorld()) continue;
            btRigidBody* bb = b->bulletBody();
            if (!bb || !bb->getCollisionShape()) continue;
            btVector3 lo, hi;
            bb->getCollisionShape()->getAabb(bb->getWorldTransform(), lo, hi);
            bool inside = p.x > lo.x() - margin && p.x < hi.x() + margin && p.y > lo.y() - margin &&
                          p.y < hi.y() + margin && p.z > lo.z() - margin && p.z < hi.z() + margin;
            if (!inside) continue;
            p.y = static_cast<float>(hi.y()) + margin;
            moved = true;
        }
        if (!moved) break;
    }
    return p;
}

glm::vec3 VehicleCamera::overTarget(const VehicleController& v, glm::vec3 p) const {
    if (!(seeAhead > 0)) return p;
    std::vector<glm::mat4> boxes;
    drawnBoxes(v.object(), true, boxes);
    if (boxes.empty()) return p;
    // Looking from the camera across the target: how far its shapes reach, and how high.
    glm::vec3 centre = v.object().position();
    glm::vec2 across(centre.x - p.x, centre.z - p.z);
    float toCentre = glm::length(across);
    if (toCentre < 0.5f) return p;
    across /= toCentre;
    std::vector<glm::vec3> corners;
    corners.reserve(boxes.size() * 8);
    float edge = 0, floor = centre.y;
    for (const glm::mat4& b : boxes)
        for (int k = 0; k < 8; ++k) {
            glm::vec3 c = glm::vec3(b * glm::vec4(k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f, 1));
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) continue;
            corners.push_back(c);
            edge = std::max(edge, glm::dot(glm::vec2(c.x - p.x, c.z - p.z), across));
            floor = std::min(floor, c.y);
        }
    if (!(edge > 0)) return p;
    // Only a view below the target's own top (a forklift's mast) sees no road straight ahead at
    // all; one above it (a truck's) keeps its preset height.
    float top = -1e9f;
    for (glm::vec3 c : corners) top = std::max(top, c.y);
    if (p.y > top + clearance) return p;
    // The line from the camera to the ground `seeAhead` beyond the far edge passes over every
    // corner of the shapes on the way.
    float ground = edge + seeAhead, need = -1e9f;
    for (glm::vec3 c : corners) {
        float share = glm::dot(glm::vec2(c.x - p.x, c.z - p.z), across) / ground;
        if (share > 0) need = std::max(need, (c.y + clearance - share * floor) / (1 - share));
    }
    if (std::isfinite(need) && p.y < need) p.y = need;
    return p;
}

void VehicleCamera::setTarget(VehicleController* v) { target.reset(v); }

void VehicleCamera::changeCamera() { mode = mode == FirstPerson ? ThirdPerson : FirstPerson; }

void VehicleCamera::onEnable() { VehiclePackage::of(engine())->add(*this); }
void VehicleCamera::onDisable() { VehiclePackage::of(engine())->remove(*this); }
void VehicleCamera::onLateFrame() {
    double dt = engine().deltaTime();
    // Paused, a drag is dropped rather than saved up for a jump when play goes on.
    if (dt > 0) {
        const Input& in = engine().input();
        drag(in.onScreen.cameraDrag, in.onScreen.cameraHeld);
        // The look keys turn the view as the stick does.
        const Bindings& b = engine().settings().bindings;
        glm::vec2 keys(b.keyValue(in, Action::LookRight) - b.keyValue(in, Action::LookLeft),
                       b.keyValue(in, Action::LookUp) - b.keyValue(in, Action::LookDown));
        steer(glm::clamp(in.gamepad.rightStick + keys, glm::vec2(-1), glm::vec2(1)), dt);
    }
    follow(dt);
}

void VehicleCamera::drag(glm::vec2 pixels, bool held) {
    if (firstPerson()) return;
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) pixels = {0, 0};
    // The frame of release counts as well, so the return delay runs from letting go, not from the
    // last movement.
    if (pixels != glm::vec2(0) || held || held_) sinceDrag_ = 0;
    held_ = held;
    // Right turns the view right; down lifts the camera to look down on the target.
    orbitYaw += pixels.x * orbitSpeed;
    orbitPitch += pixels.y * orbitSpeed;
}

void VehicleCamera::steer(glm::vec2 stick, double dt) {
    if (firstPerson() || !std::isfinite(stick.x) || !std::isfinite(stick.y) || stick == glm::vec2(0)) return;
    if (!(dt > 0) || !std::isfinite(dt)) return;
    sinceDrag_ = 0;
    // At the default 120 degrees a second, full tilt over a dt of 0.02 adds 2.4 degrees.
    glm::vec2 turn = glm::clamp(stick, glm::vec2(-1), glm::vec2(1)) * stickOrbitRate * float(dt);
    orbitYaw += turn.x;
    orbitPitch -= turn.y;
}

void VehicleCamera::settleOrbit(float dt, float baseElevation) {
    // Any amount of drag (or a script's value) comes out the short way round.
    orbitYaw = std::isfinite(orbitYaw) ? std::remainder(orbitYaw, 360.f) : 0.f;
    if (!std::isfinite(orbitPitch)) orbitPitch = 0;
    // The range bounds the dragged view; a preset outside it still shows as set.
    float base = glm::degrees(baseElevation);
    // With a base of 21.8 degrees and a range of 5..80, the orbit may add -16.8..58.2. The min and
    // max with 0 keep 0 inside the bounds, so an undragged preset is never shifted.
    orbitPitch = std::clamp(orbitPitch, std::min(0.f, minPitch - base), std::max(0.f, maxPitch - base));
    sinceDrag_ += dt;
    if (held_ || sinceDrag_ < orbitReturnDelay) return;
    // Exponential decay gives the same result however the time is split into frames: at rate 2,
    // 0.1 s keeps about 82%. The cut-off at 0.05 degrees ends the endless tail.
    float keep = std::exp(-orbitReturnRate * dt);
    orbitYaw = std::fabs(orbitYaw) < 0.05f ? 0.f : orbitYaw * keep;
    orbitPitch = std::fabs(orbitPitch) < 0.05f ? 0.f : orbitPitch * keep;
}

void VehicleCamera::follow(double dt) {
    VehicleController* v = target.get();
    if (!v) return;
    const SceneObject& t = v->object();
    SceneObject& rig = object();
    if (std::fabs(glm::dot(rig.rotation(), turned_)) < 0.99999f) orbitYaw = orbitPitch = 0;
    if (mode == FirstPerson) {
        glm::vec3 eye = v->tuning() ? v->tuning()->driverEye : glm::vec3(0, 1.5f, 0.5f);
        rig.setPosition(glm::vec3(t.worldMatrix() * glm::vec4(eye, 1)));
        rig.setRotation(t.rotation());
        lastTarget_ = v;
        lastAt_ = t.position();
        yaw_ = headingOf(t);
        orbitYaw = orbitPitch = 0;
        turned_ = rig.rotation();
        return;
    }
    // Values set by game code may be anything; the camera holds its place rather than vanish.
    float d = std::isfinite(distance) ? distance : 0.f;
    float h = std::isfinite(height) ? height : 0.f;
    float aim = std::isfinite(verticalOffset) ? verticalOffset : 0.f;
    bool snap = v != lastTarget_;
    if (!snap && !(dt > 0)) return;  // paused: the view holds still
    // A target put elsewhere (a respawn, a stage placing it) is seen from behind at once: eased
    // there, the view would fly through the rig or the walls on the way.
    if (!snap) {
        float moved = glm::length(t.position() - lastAt_);
        float driven = v->body() ? glm::length(v->body()->velocity) * static_cast<float>(dt) : 0.f;
        if (std::isfinite(moved) && moved > jumpDistance + 2 * driven) snap = true;
    }
    lastAt_ = t.position();
    float step = snap ? 0.f : static_cast<float>(dt);

    // The rig: the cab, and the first trailer hitched to it.
    glm::vec3 at = t.position();
    float heading = headingOf(t);
    const Trailer* trailer = nullptr;
    if (const RigidBody* body = v->body())
        for (Trailer* x : VehiclePackage::of(engine())->trailersOf(*body)) trailer = x;
    if (trailer) {
        const SceneObject& tr = trailer->object();
        at = glm::mix(at, tr.position(), trailerAim);
        heading = wrapAngle(heading + wrapAngle(headingOf(tr) - heading) * 0.5f);
    }
    if (snap) {
        yaw_ = heading;
        turning_ = 0;
        reversing_ = 0;
        orbitYaw = orbitPitch = 0;  // a new vehicle is seen from behind
    } else {
        yaw_ = wrapAngle(yaw_ + wrapAngle(heading - yaw_) * (1 - std::exp(-turnRate * step)));
        float rate = wrapAngle(heading - lastHeading_) / step;
        if (!std::isfinite(rate) || std::fabs(rate) > 10) rate = 0;  // a jump, not a turn
        turning_ += (rate - turning_) * (1 - std::exp(-4 * step));
        bool backing = v->forwardSpeed() < -1.5f;
        reversing_ += ((backing ? 1.f : 0.f) - reversing_) * (1 - std::exp(-1.5f * step));
    }
    lastHeading_ = heading;
    glm::vec3 ahead(std::sin(heading), 0, std::cos(heading));
    at -= ahead * (reversing_ * (std::isfinite(reverseLookBack) ? reverseLookBack : 0.f));
    h += reversing_ * (std::isfinite(reverseRise) ? reverseRise : 0.f);

    // The preset's offset as a radius and an elevation, so the orbit can turn it about the target.
    float radius = std::hypot(d, h), elevation = std::atan2(h, d);
    settleOrbit(step, elevation);
    float yaw = yaw_ + glm::radians(orbitYaw), pitch = elevation + glm::radians(orbitPitch);
    glm::vec3 wanted = overTarget(
        *v,
        at + glm::vec3(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)) * radius);
    glm::vec3 now = snap ? wanted : glm::mix(rig.position(), wanted, 1 - std::exp(-followRate * step));
    // Into a turn the aim leads to the inside, up to a quarter of the view's distance.
    glm::vec3 right(std::cos(heading), 0, -std::sin(heading));
    float lead = std::clamp(turning_ * lookIntoTurn * std::max(d, 1.f), -0.25f * radius, 0.25f * radius);
    // A little ahead of the rig, so the road it drives onto shows well below the horizon.
    float leadAhead = aimAhead * std::max(d, 0.f) * (1 - reversing_);
    glm::vec3 look = at + glm::vec3(0, aim, 0) + right * lead + ahead * leadAhead;
    rig.setPosition(outsideRig(*v, clear(at + glm::vec3(0, std::max(aim, 1.f), 0), now)));
    rig.lookAt(look);
    turned_ = rig.rotation();
    lastTarget_ = v;
}

}  // namespace hw
