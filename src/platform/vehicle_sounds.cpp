#include "platform/vehicle_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"

namespace hw {

void EngineRevs::update(float dt, float speedShare, float throttle) {
    if (!(dt > 0)) return;
    gears = std::max(gears, 1);
    float s = std::clamp(std::fabs(speedShare), 0.f, 1.2f);
    float band = 1.f / float(gears);
    if (shifting > 0) {
        shifting = std::max(0.f, shifting - dt);
    } else if (gear < gears && s > float(gear) * band * 0.97f) {
        ++gear;
        shifting = shiftTime;
    } else if (gear > 1 && s < float(gear - 1) * band * 0.8f) {
        --gear;
        shifting = shiftTime * 0.6f;
    }
    float inGear = std::clamp((s - float(gear - 1) * band) / band, 0.f, 1.f);
    // Most of the revs follow the road speed itself, so a faster rig always sounds faster; the
    // rest sweeps up through each gear and falls back at the change.
    float target = 0.7f * s + 0.22f * inGear;
    target = std::max(target, 0.2f * throttle);  // the clutch slips as it pulls away
    target += 0.06f * throttle;
    if (shifting > 0) target -= 0.15f;
    target = std::clamp(target, 0.f, 1.1f);
    float rate = target > revs ? 2.f + 3.f * throttle : 1.6f;  // revs per second
    revs += std::clamp(target - revs, -rate * dt, rate * dt);
    float pedal = shifting > 0 ? 0.f : throttle;
    load += (pedal - load) * std::min(1.f, dt * 6);
}

float EngineRevs::loudness() const { return (0.6f + 0.25f * load + 0.15f * revs) * (shifting > 0 ? 0.7f : 1.f); }

namespace {

constexpr float kmh = 3.6f;

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

void VehicleSounds::describe(Schema& s) {
    s.field("engineClip", engineClip);
    s.field("idlePitch", idlePitch);
    s.field("gears", gears);
    s.field("volume", volume);
    s.field("heavy", heavy);
}

void VehicleSounds::chooseVoice() {
    vehicle_.reset(object().getComponent<VehicleController>());
    const VehiclePreset* p = vehicle_ ? vehicle_->tuning() : nullptr;
    std::string kind = vehicle_ ? vehicle_->preset : std::string();
    float mass = p ? p->mass : 1500;
    if (p && p->maxSpeed > 0) maxSpeed_ = p->maxSpeed;
    std::string clip = "Engine";
    float pitch = 1;
    int g = 5;
    if (contains(kind, "tank")) {
        clip = "EngineTank", g = 4, topRatio_ = 2.6f;
    } else if (contains(kind, "forklift")) {
        clip = "EngineForklift", g = 2, topRatio_ = 2.8f;
    } else if (mass < 2500) {
        clip = "EngineCar", g = 5, topRatio_ = 3.6f;
    } else {
        // Trucks: the heavier, the deeper.
        pitch = std::pow(6500.f / std::max(mass, 1000.f), 0.35f);
        topRatio_ = 3;
    }
    if (p) heavy = mass >= 3000;
    if (engineClip.empty()) engineClip = clip;
    if (!(idlePitch > 0)) idlePitch = pitch;
    if (gears <= 0) gears = g;
    revs_.gears = gears;
}

// The sources are components of this object, found again by their clip when the object is a copy.
AudioSource& VehicleSounds::source(const std::string& clip, bool loop) {
    for (AudioSource* a : object().getComponents<AudioSource>())
        if (a->clip == clip && a->spatial) return *a;
    auto& a = object().addComponent<AudioSource>();
    a.clip = clip;
    a.loop = loop;
    a.spatial = true;
    a.volume = 0;
    return a;
}

void VehicleSounds::onCreate() {
    chooseVoice();
    engine_.reset(&source(engineClip, true));
    engine_->minDistance = 15;  // an engine fills the air round it: full from the chase camera
    asphalt_.reset(&source("TyresAsphalt", true));
    gravelSource_.reset(&source("TyresGravel", true));
    if (heavy) beeper_.reset(&source("ReverseBeep", true));
    shots_.reset(&source("Thump", false));
    shots_->volume = volume;
}

void VehicleSounds::onEnable() {
    havePosition_ = false;
    wasRunning_ = false;
    revs_ = EngineRevs{};
    revs_.gears = std::max(gears, 1);
    if (RigidBody* rb = vehicle_ ? vehicle_->body() : nullptr)
        wasHitched_ = !VehiclePackage::of(engine())->trailersOf(*rb).empty();
}

void VehicleSounds::onDisable() {
    held_ = false;
    for (auto* r : {&engine_, &asphalt_, &gravelSource_, &beeper_})
        if (AudioSource* a = r->get()) a->stop();
}

float VehicleSounds::groundUnder() {
    PhysicsWorld* world = PhysicsWorld::of(engine());
    if (!world || !vehicle_ || vehicle_->wheelCount() == 0) return gravel_ ? 1.f : 0.f;
    float radius =
        vehicle_->tuning() && !vehicle_->tuning()->wheels.empty() ? vehicle_->tuning()->wheels[0].radius : 0.5f;
    RayHit hit;
    if (!world->raycast(vehicle_->wheelPosition(0), {0, -1, 0}, radius + 0.6f, hit) || !hit.collider)
        return gravel_ ? 1.f : 0.f;
    SceneObject& ground = hit.collider->object();
    if (ground.isDescendantOf(object()) || &ground == &object()) return gravel_ ? 1.f : 0.f;
    // The open ground is the only surface without a tag or a body; roads, decks, ramps, trailers
    // and floors are hard.
    bool soft = dynamic_cast<GroundCollider*>(hit.collider) && ground.compareTag("Untagged");
    return soft ? 1.f : 0.f;
}

void VehicleSounds::knock(const std::string& clip, float loudness) {
    if (shots_ && loudness > 0.01f) shots_->playOneShot(clip, std::clamp(loudness, 0.f, 1.5f));
}

void VehicleSounds::onFrame() {
    if (!engine_) return;
    // The game stopped (the pause panel): the engine and everything else holds until it goes on.
    bool stopped = engine().timeScale() <= 0;
    if (stopped != held_)
        for (auto* r : {&engine_, &asphalt_, &gravelSource_, &beeper_, &shots_})
            if (AudioSource* a = r->get()) stopped ? a->pause() : a->unPause();
    held_ = stopped;
    float dt = float(engine().deltaTime());
    if (!(dt > 0)) return;
    knockCooldown_ = std::max(0.f, knockCooldown_ - dt);
    thumpCooldown_ = std::max(0.f, thumpCooldown_ - dt);
    glm::vec3 here = object().position();
    float speed = 0, throttle = 0;  // km/h, signed forward; 0..1
    bool running = true, grounded = true;
    if (VehicleController* v = vehicle_.get()) {
        speed = v->forwardSpeed();
        throttle = v->engineRunning ? std::clamp(v->throttleInput, 0.f, 1.f) : 0.f;
        if (v->brakeInput > 0.05f && std::fabs(speed) < 2 && v->takesInput())
            throttle = std::max(throttle, v->brakeInput * 0.6f);  // reversing pulls too
        running = v->engineRunning && v->enabled();
        grounded = v->wheelsOnGround() > 0;
        if (v->maxSpeed > 0) maxSpeed_ = v->maxSpeed;
    } else {
        // Traffic drives itself: the speed from how far it moved, the throttle from speeding up.
        if (havePosition_) speed = glm::length(here - lastPosition_) / dt * kmh;
        throttle = std::clamp((speed - lastSpeed_) / dt / 10.f, 0.f, 1.f);
    }
    // The fastest motion of the last few frames: a hit may be told a step after it stopped the body.
    if (havePosition_) {
        glm::vec3 now = (here - lastPosition_) / dt;
        lastVelocity_ = glm::length(now) > 0.8f * glm::length(lastVelocity_) ? now : 0.8f * lastVelocity_;
    }
    lastPosition_ = here;
    havePosition_ = true;
    float absSpeed = std::fabs(speed);

    // The engine.
    if (running && !wasRunning_) engine_->play();
    if (!running && wasRunning_) engine_->stop();
    wasRunning_ = running;
    revs_.update(dt, absSpeed / std::max(maxSpeed_, 5.f), throttle);
    engine_->pitch = revs_.pitch(idlePitch, topRatio_);
    engine_->volume = running ? volume * revs_.loudness() : 0.f;

    // The tyres, louder and higher the faster they roll.
    float roll = grounded ? std::clamp(absSpeed / 50.f, 0.f, 1.f) : 0.f;
    gravelMix_ += (groundUnder() - gravelMix_) * std::min(1.f, dt * 4);
    gravel_ = gravelMix_ > 0.5f;
    for (auto [src, share] : {std::pair{asphalt_.get(), 1 - gravelMix_}, std::pair{gravelSource_.get(), gravelMix_}}) {
        if (!src) continue;
        src->volume = volume * 0.5f * roll * share;
        src->pitch = 0.7f + 0.6f * roll;
        if (src->volume > 0.01f && !src->isPlaying()) src->play();
        if (src->volume <= 0.01f && src->isPlaying()) src->stop();
    }

    if (VehicleController* v = vehicle_.get(); v && heavy) {
        // The reverse alarm while the rig backs up.
        bool backing = running && ((v->brakeInput > 0.05f && speed < -0.5f) || speed < -4.f);
        if (beeper_) {
            beeper_->volume = volume * 0.5f;
            if (backing && !beeper_->isPlaying()) beeper_->play();
            if (!backing && beeper_->isPlaying()) beeper_->stop();
        }
        // The air brakes let go with a hiss once the rig stood on them.
        bool held = v->brakeShare() > 0.2f || v->handbrakeInput > 0.5f || v->brakeInput > 0.2f;
        if (absSpeed < 1.5f && held)
            brakedStop_ += dt;
        else if (!held && brakedStop_ > 0.25f) {
            knock("BrakeHiss", 0.8f);
            brakedStop_ = 0;
        } else if (absSpeed >= 1.5f)
            brakedStop_ = 0;
    }

    // The trailer: a clunk at hook-up and at hard knocks over bumps.
    if (RigidBody* rb = vehicle_ ? vehicle_->body() : nullptr) {
        auto trailers = VehiclePackage::of(engine())->trailersOf(*rb);
        bool hitched = !trailers.empty();
        if (hitched && !wasHitched_) knock("TrailerClunk", 1.f);
        wasHitched_ = hitched;
        if (hitched) {
            RigidBody* tb = trailers.front()->body();
            float vy = tb ? tb->velocity.y : 0.f;
            float jolt = std::fabs(vy - trailerVy_) / dt;  // m/s^2
            if (jolt > 30 && knockCooldown_ <= 0 && absSpeed > 3) {
                knock("TrailerClunk", std::clamp(jolt / 120.f, 0.2f, 1.f));
                knockCooldown_ = 0.3f;
            }
            trailerVy_ = vy;
        }
    }
    lastSpeed_ = speed;
}

void VehicleSounds::onCollision(Collision& c) {
    // Louder the harder the hit, along the contact's normal.
    // The bodies' velocities are already those after the hit: the speed just before tells how
    // hard it was.
    glm::vec3 other = c.body ? c.body->velocity : glm::vec3(0);
    float impact = std::max(std::fabs(glm::dot(c.relativeVelocity, c.normal)),
                            std::fabs(glm::dot(lastVelocity_ - other, c.normal)));
    if (impact < 1.5f || thumpCooldown_ > 0) return;
    knock("Thump", std::clamp((impact - 1.f) / 20.f, 0.1f, 1.2f));  // full at about 75 km/h
    thumpCooldown_ = 0.25f;
}

void MotorSound::describe(Schema& s) {
    s.field("clip", clip);
    s.field("levers", levers);
    s.field("volume", volume);
}

// The source is made at the first frame, once whoever added this has set the clip.
void MotorSound::onCreate() {}

void MotorSound::onFrame() {
    if (!source_) makeSource();
    Animator* anim = object().getComponent<Animator>();
    if (!source_ || !anim) return;
    bool stopped = engine().timeScale() <= 0;
    if (stopped) {
        source_->pause();
        return;
    }
    source_->unPause();
    bool held = false;
    if (anim->enabled())
        for (auto& l : levers) held = held || anim->getBool(l);
    source_->volume = volume;
    if (held && !source_->isPlaying()) source_->play();
    if (!held && source_->isPlaying()) source_->stop();
}

void MotorSound::makeSource() {
    for (AudioSource* a : object().getComponents<AudioSource>())
        if (a->clip == clip && a->spatial) source_.reset(a);
    if (source_) return;
    auto& a = object().addComponent<AudioSource>();
    a.clip = clip;
    a.loop = true;
    a.spatial = true;
    a.minDistance = 10;
    source_.reset(&a);
}

void MotorSound::onDisable() {
    if (source_) source_->stop();
}

void VehicleSoundSystem::sceneStarted(Scene& scene) {
    // The levers the play screen holds down, by the parameters they set.
    struct Motor {
        const char* clip;
        std::vector<std::string> levers;
    };
    static const Motor motors[] = {{"CraneMotor", {"CraneMoveDown", "CraneMoveRight", "CraneMoveUp", "CraneMoveLeft"}},
                                   {"ForkLiftMotor", {"ForkliftUp", "ForkliftDown"}}};
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (o.getComponent<VehicleController>() && !o.getComponent<VehicleSounds>()) o.addComponent<VehicleSounds>();
        if (auto* anim = o.getComponent<Animator>(); anim && !o.getComponent<MotorSound>())
            for (auto& m : motors) {
                std::vector<std::string> present;
                for (auto& l : m.levers)
                    if (anim->hasParameter(l)) present.push_back(l);
                if (present.empty()) continue;
                auto& motor = o.addComponent<MotorSound>();
                motor.clip = m.clip;
                motor.levers = present;
                break;
            }
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (std::size_t i = 0; i < scene.rootCount(); ++i) visit(*scene.root(i));
}

}  // namespace hw
