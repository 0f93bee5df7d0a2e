#pragma once
// What a vehicle sounds like as it drives: its engine's revs through a gearbox, the tyres on the
// ground under them, the air brakes letting go after a stop, the reverse alarm, the trailer's
// coupling and its knocks over bumps, and a thud when the body strikes something. Everything
// follows the vehicle's state; the sources it drives are placed in the world.
//
// Every object with a VehicleController gets one when its scene starts (VehicleSoundSystem);
// a template may carry its own to choose the voice. Without a controller (traffic) the speed
// is read from how far the object moved.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/engine.hpp"

namespace hw {

class VehicleController;

// The engine's revs from the road speed, a gearbox and the throttle: a rise on throttle and a fall
// off it, a dip while the clutch is out at a gear change, idle at rest.
struct EngineRevs {
    int gears = 5;
    float shiftTime = 0.35f;  // s the clutch is out at a gear change
    int gear = 1;
    float revs = 0;      // 0 at idle .. 1 at the top of a gear
    float load = 0;      // 0 coasting .. 1 full throttle, smoothed
    float shifting = 0;  // s left of a gear change
    // speedShare: the speed over the vehicle's top speed; throttle 0..1.
    void update(float dt, float speedShare, float throttle);
    // The loop's pitch: idlePitch at idle, idlePitch * topRatio at the top of a gear.
    float pitch(float idlePitch, float topRatio) const { return idlePitch * (1 + (topRatio - 1) * revs); }
    float loudness() const;
};

class VehicleSounds : public Behaviour {
public:
    // Empty or 0: chosen from the vehicle's preset (its mass and kind).
    std::string engineClip;
    float idlePitch = 0;
    int gears = 0;
    float volume = 1;
    bool heavy = false;  // air brakes and the reverse alarm; set from the preset when it has one

    // Read: what the engine does now.
    const EngineRevs& revs() const { return revs_; }
    float engineFrequencyScale() const { return engine_ ? engine_->pitch : 0; }
    bool onGravel() const { return gravel_; }
    AudioSource* engineSource() const { return engine_.get(); }

    void describe(Schema& s) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onCollision(Collision& c) override;

private:
    void chooseVoice();
    AudioSource& source(const std::string& clip, bool loop);
    void knock(const std::string& clip, float loudness);
    float groundUnder();  // 1 on gravel or grass, 0 on a hard surface

    Ref<VehicleController> vehicle_;
    Ref<AudioSource> engine_, asphalt_, gravelSource_, beeper_, shots_;
    EngineRevs revs_;
    float topRatio_ = 3;
    float maxSpeed_ = 60;
    bool wasRunning_ = false;
    bool gravel_ = false;
    float gravelMix_ = 0;
    glm::vec3 lastPosition_{0}, lastVelocity_{0};
    bool havePosition_ = false;
    float lastSpeed_ = 0;
    float brakedStop_ = 0;  // s the rig has stood still on its brakes
    bool wasHitched_ = false;
    float trailerVy_ = 0;
    float knockCooldown_ = 0;
    float thumpCooldown_ = 0;
    bool held_ = false;  // paused with the game
};

class Animator;

// A crane's winch or a fork's hydraulics: its motor runs while one of its levers (bool parameters
// of the animator on this object) is held and the animator moves the part.
class MotorSound : public Behaviour {
public:
    std::string clip = "CraneMotor";
    std::vector<std::string> levers;
    float volume = 0.8f;
    void describe(Schema& s) override;
    void onCreate() override;
    void onDisable() override;
    void onFrame() override;
    bool running() const { return source_ && source_->isPlaying(); }

private:
    void makeSource();
    Ref<AudioSource> source_;
};

// Gives every vehicle in a starting scene its sounds, and the cranes and forks worked by held
// levers their motors.
class VehicleSoundSystem : public EngineSystem {
public:
    void sceneStarted(Scene& scene) override;
};

}  // namespace hw
