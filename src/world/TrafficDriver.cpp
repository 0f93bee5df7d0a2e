#include "world/TrafficDriver.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "world/followed_vehicle.hpp"

namespace hw {

namespace {

constexpr float Accel = 2.5f;    // m/s^2 speeding up
constexpr float Decel = 6;       // m/s^2 braking
constexpr float Lateral = 2.5f;  // m/s^2 in turns
constexpr float Gap = 4;         // metres left to what it stops behind
constexpr float HoldSeconds = 2;
constexpr int SenseEvery = 10;          // physics steps between looks ahead
constexpr int WakeEvery = 50;           // physics steps between looks for the player's vehicle
constexpr float TightTurn = 20 / 3.6f;  // m/s: a corner slower than this is a tight turn

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

}  // namespace

void TrafficDriver::describe(Schema& s) {
    s.field("Route", Route, Binding::Optional);
    s.field("Offset", Offset);
    s.field("Speed", Speed);
    s.field("LookAhead", LookAhead);
    s.field("TurnGap", TurnGap);
    s.field("WakeDistance", WakeDistance);
}

void TrafficDriver::onStart() {
    corners_.clear();
    if (SceneObject* route = Route.get())
        for (std::size_t i = 0; i < route->childCount(); ++i) corners_.push_back(route->child(i)->position());
    along_.assign(1, 0);
    for (std::size_t i = 0; i < corners_.size(); ++i)
        along_.push_back(along_.back() + glm::length(corners_[(i + 1) % corners_.size()] - corners_[i]));
    length_ = along_.back();
    if (corners_.size() < 2 || length_ < 1) {
        engine().log().fault(object().path() + ": TrafficDriver has no road to follow, parked");
        parked_ = true;
        return;
    }
    parked_ = false;
    // The speed each corner allows, from the turn there and the length of its two sides.
    std::size_t n = corners_.size();
    limit_.assign(n, Speed / 3.6f);
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 in = flat(corners_[i] - corners_[(i + n - 1) % n]), out = flat(corners_[(i + 1) % n] - corners_[i]);
        float lin = glm::length(in), lout = glm::length(out);
        if (lin < 0.01f || lout < 0.01f) continue;
        float turn = std::acos(std::clamp(glm::dot(in / lin, out / lout), -1.f, 1.f));
        if (turn < 0.01f) continue;
        float radius = 0.5f * (lin + lout) / turn;
        limit_[i] = std::min(limit_[i], std::sqrt(Lateral * radius));
    }
    if (auto* box = object().getComponent<BoxCollider>()) halfLength_ = box->size.z * 0.5f;
    s_ = wrap(Offset);
    place();
}

// Facing from a little behind to a little ahead rounds the loop's corners off.
void TrafficDriver::place() {
    pos_ = pointAt(s_);
    glm::vec3 dir = pointAt(s_ + 3) - pointAt(s_ - 1);
    if (glm::dot(dir, dir) > 1e-6f) dir_ = glm::normalize(dir);
    object().setPosition(pos_);
    object().lookAt(pos_ + dir_);
}

// Far from the vehicle the player drives nobody sees the car: it stands still, looks at nothing
// and its body leaves the physics world until the player comes near. Without such a vehicle it
// always drives.
void TrafficDriver::checkAwake() {
    SceneObject* v = WakeDistance > 0 ? followedVehicle(engine()) : nullptr;
    bool rest = false;
    if (v) {
        glm::vec2 d = flat(v->position() - pos_);
        rest = glm::dot(d, d) > WakeDistance * WakeDistance;
    }
    if (rest == asleep_) return;
    asleep_ = rest;
    // The colliders go out before their body and come back after it, so none is ever static.
    auto colliders = object().getComponents<Collider>();
    RigidBody* body = object().getComponent<RigidBody>();
    if (rest)
        for (Collider* c : colliders) c->setEnabled(false);
    if (body) body->setEnabled(!rest);
    if (!rest)
        for (Collider* c : colliders) c->setEnabled(true);
}

float TrafficDriver::wrap(float s) const {
    s = std::fmod(s, length_);
    return s < 0 ? s + length_ : s;
}

glm::vec3 TrafficDriver::pointAt(float s) const {
    s = wrap(s);
    auto it = std::upper_bound(along_.begin(), along_.end(), s);
    std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, it - along_.begin() - 1));
    i = std::min(i, corners_.size() - 1);
    float seg = along_[i + 1] - along_[i];
    float u = seg > 0 ? (s - along_[i]) / seg : 0;
    return corners_[i] + (corners_[(i + 1) % corners_.size()] - corners_[i]) * u;
}

std::size_t TrafficDriver::nextCorner() const {
    auto next = std::upper_bound(along_.begin(), along_.end() - 1, s_);
    return static_cast<std::size_t>(next - along_.begin()) % corners_.size();
}

bool TrafficDriver::tight(std::size_t corner) const { return limit_[corner] < TightTurn; }

// On the way into a tight turn, whether the player's vehicle is near it; then three rays along
// the lane at bumper height: the middle and both sides of the car.
void TrafficDriver::sense() {
    std::size_t n = corners_.size(), k = nextCorner();
    waiting_ = false;
    if (!tight((k + n - 1) % n))  // not in a turn already
        for (std::size_t look = 0; look < std::min<std::size_t>(n, 4); ++look, k = (k + 1) % n) {
            float d = along_[k] - s_;
            if (d < 0) d += length_;
            if (d > 40) break;
            if (!tight(k)) continue;
            if (SceneObject* v = followedVehicle(engine())) {
                glm::vec2 gap = flat(v->position() - corners_[k]);
                waiting_ = glm::dot(gap, gap) < TurnGap * TurnGap;
                waitAt_ = d - 3;
            }
            break;
        }
    PhysicsWorld* world = PhysicsWorld::of(engine());
    blocked_ = false;
    if (!world) return;
    glm::vec3 f = dir_, r(f.z, 0, -f.x);
    float across = glm::length(r);
    r = across > 1e-4f ? r / across : glm::vec3(1, 0, 0);
    glm::vec3 base = pos_ + glm::vec3(0, 0.9f, 0) + f * (halfLength_ - 0.4f);
    float reach = LookAhead + speed_ * speed_ / (2 * Decel);
    for (float side : {-0.8f, 0.f, 0.8f}) {
        RayHit hit;
        if (!world->raycast(base + r * side, f, reach, hit)) continue;
        // Only bodies stop it: the scenery beside a loop is the loop's business, and the ground
        // of a ramp ahead is not in the way.
        if (!hit.collider->attachedRigidBody()) continue;
        if (!blocked_ || hit.distance < blockedAt_) blockedAt_ = hit.distance;
        blocked_ = true;
    }
}

float TrafficDriver::targetSpeed() const {
    if (engine().time() < holdUntil_) return 0;
    float target = Speed / 3.6f;
    // The distances were measured at the last look; the way driven since comes off them.
    if (waiting_) target = std::min(target, std::sqrt(2 * Decel * std::max(0.f, waitAt_ - sinceSense_)));
    if (blocked_) target = std::min(target, std::sqrt(2 * Decel * std::max(0.f, blockedAt_ - sinceSense_ - Gap)));
    // Slow in time for the next turns.
    std::size_t n = corners_.size(), k = nextCorner();
    for (std::size_t look = 0; look < std::min<std::size_t>(n, 3); ++look, k = (k + 1) % n) {
        float d = along_[k] - s_;
        if (d < 0) d += length_;
        target = std::min(target, std::sqrt(limit_[k] * limit_[k] + 2 * Decel * d));
    }
    return target;
}

void TrafficDriver::onPhysicsStep() {
    if (parked_) return;
    float dt = static_cast<float>(Engine::fixedDeltaTime);
    if (steps_ % WakeEvery == 0) checkAwake();
    if (asleep_) {
        ++steps_;
        speed_ = 0;
        return;
    }
    if (steps_++ % SenseEvery == 0) {
        sense();
        sinceSense_ = 0;
    }
    float target = targetSpeed();
    speed_ = speed_ < target ? std::min(target, speed_ + Accel * dt) : std::max(target, speed_ - Decel * dt);
    if (speed_ <= 0) return;
    s_ = wrap(s_ + speed_ * dt);
    sinceSense_ += speed_ * dt;
    travelled_ += speed_ * dt;
    place();
}

void TrafficDriver::onCollision(Collision&) {
    holdUntil_ = engine().time() + HoldSeconds;
    speed_ = 0;
}

}  // namespace hw
