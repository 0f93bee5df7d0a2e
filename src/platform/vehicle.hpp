#pragma once
// Drivable vehicles on Bullet raycast vehicles, their trailers, and the package-wide vehicle
// state (active player vehicle, driving-control scheme, change camera, the driver's intent).
//
// Tuning lives in assets/vehicles/NAME.json (commented JSON, units in the comments); a
// controller names its preset. Every enabled controller whose canControl is set and whose engine
// runs takes the driver's intent; the others keep whatever brake inputs game code gave them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/driving.hpp"
#include "platform/physics.hpp"

class btRaycastVehicle;
class btGeneric6DofSpring2Constraint;

namespace hw {

class VehicleCamera;
class VehiclePackage;
struct WheelSet;

struct WheelSpec {
    glm::vec3 position{0};  // wheel centre at rest, vehicle object space, m
    float radius = 0.5f;    // m
    bool steer = false;
    bool drive = false;
    bool handBrake = false;
    // A trailer's landing leg: it stands on it once let go and folds it up while hitched, so
    // the front of the trailer rides on the truck.
    bool leg = false;
    void describe(Schema& s);
};

struct VehiclePreset {
    std::string name;
    float mass = 1000;                    // kg
    glm::vec3 centerOfMass{0, 0, 0};      // object space, m
    float engineForce = 0;                // N at the driven wheels, all together
    float reverseForce = 0;               // N
    float brakeForce = 0;                 // N, all wheels together
    float handBrakeForce = 0;             // N, hand-brake wheels together
    float idleBrakeForce = 0;             // N, rolling resistance with no throttle
    float engineBrakeForce = 0;           // N off the throttle at top speed, in proportion below it
    float maxSpeed = 0;                   // km/h
    float maxReverseSpeed = 0;            // km/h
    float maxSteerAngle = 30;             // degrees at standstill
    float highSpeedSteerFactor = 0.4f;    // share of the steering left at maximum speed
    float steerSpeed = 90;                // degrees per second at standstill
    float highSpeedSteerSpeedFactor = 1;  // share of steerSpeed left at maximum speed
    float returnSpeed = 0;                // degrees per second back to centre; 0: steerSpeed
    float suspensionRestLength = 0.3f;    // m
    float suspensionTravel = 0.25f;       // m
    float suspensionStiffness = 30;       // 1/s^2 (per kg of chassis)
    float suspensionCompression = 3;      // 1/s
    float suspensionRelaxation = 4;       // 1/s
    float frictionSlip = 2;               // tyre grip, multiple of the wheel load
    float rollInfluence = 0.1f;           // 0 keeps the chassis level in turns, 1 is physical
    glm::vec3 driverEye{0, 1.5f, 0.5f};   // first-person camera point, object space, m
    std::vector<WheelSpec> wheels;
    void describe(Schema& s);
    // Throws FieldError naming the field. A trailer needs no engine and may have two wheels.
    void check(bool drivable) const;
};

// Reads and checks a preset file; throws SceneError naming the file and field.
VehiclePreset loadVehiclePreset(const std::filesystem::path& file, bool drivable);

class VehicleController : public Component, PhysicsWorld::StepHook {
public:
    VehicleController();
    ~VehicleController() override;
    std::string preset;       // assets/vehicles/NAME.json
    bool canControl = false;  // takes the driver's input
    bool engineRunning = true;
    float maxSpeed = -1;       // km/h; below 0 at load: the preset's
    float speed = 0;           // km/h, read; write 0 to stop the vehicle at once
    float throttleInput = 0;   // 0..1, what the engine got in the last step
    float steerInput = 0;      // -1..1
    float brakeInput = 0;      // 0..1; set by game code while the vehicle takes no input
    float handbrakeInput = 0;  // 0..1; likewise
    bool highBeamHeadlightsOn = false;
    bool lowBeamHeadlightsOn = false;
    // A bot sets this and writes `intent` itself; else the driver's intent is copied in.
    bool externalIntent = false;
    DrivingIntent intent;

    void startEngine() { engineRunning = true; }
    void killEngine() { engineRunning = false; }
    // Stops every motion now, of the vehicle and its hitched trailers, as writing 0 to `speed`
    // does.
    void stop();
    bool takesInput() const;
    float forwardSpeed() const;  // km/h, negative when reversing
    RigidBody* body() const;
    const VehiclePreset* tuning() const { return tuning_.get(); }
    int wheelsOnGround() const;
    // How hard the brakes (hand brake included) held in the last step, 0..1; a trailer follows.
    float brakeShare() const { return brakeShare_; }
    // Where the steered wheels point, as a share of full lock at standstill, -1 left..1 right;
    // the on-screen wheel turns with it.
    float steering() const { return steerShare_; }
    // For drawing: the wheels in preset order, world space, turning and spinning.
    std::size_t wheelCount() const;
    glm::vec3 wheelPosition(std::size_t i) const;  // wheel centre
    glm::quat wheelRotation(std::size_t i) const;
    // The wheel's steering angle about the vehicle's up axis, radians (a positive one turns
    // toward +x); 0 past the last wheel.
    float wheelSteering(std::size_t i) const;

    void describe(Schema& s) override;
    void afterLoad() override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void beforeStep(double dt) override;
    void afterStep(double dt) override;
    void release();
    std::shared_ptr<const VehiclePreset> tuning_;
    std::unique_ptr<WheelSet> wheels_;
    PhysicsWorld* world_ = nullptr;
    float steerAngle_ = 0;  // radians
    float brakeShare_ = 0;
    float steerShare_ = 0;
    float publishedSpeed_ = 0;
};

// A trailer: a body with free-rolling wheels, hitched to a truck's body by a joint.
class Trailer : public Component, PhysicsWorld::StepHook {
public:
    Trailer();
    ~Trailer() override;
    std::string preset = "trailer_flatbed";
    Ref<RigidBody> truck;
    glm::vec3 hitch{0, 1, 4};        // on the trailer, its object space, m
    glm::vec3 truckHitch{0, 1, -2};  // on the truck, its object space, m
    bool attached = true;            // set at load: hitched when the scene starts

    void detach();
    // Hitches again, lining the trailer up behind the truck.
    void attach();
    bool hitched() const { return joint_ != nullptr; }
    // Distance between the trailer's hitch point and the truck's, m.
    float hitchGap() const;
    RigidBody* body() const;

    void describe(Schema& s) override;
    void afterLoad() override;
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void beforeStep(double dt) override;
    void afterStep(double) override {}
    void makeJoint();
    void dropJoint();
    void release();
    std::shared_ptr<const VehiclePreset> tuning_;
    std::unique_ptr<WheelSet> wheels_;
    std::unique_ptr<btGeneric6DofSpring2Constraint> joint_;
    PhysicsWorld* world_ = nullptr;
    VehiclePackage* package_ = nullptr;
    bool lineUp_ = false;
    bool legsUp_ = false;
    void foldLegs(bool up);
};

// Package-wide vehicle state, one per engine (engine.system<VehiclePackage>()).
class VehiclePackage : public EngineSystem {
public:
    explicit VehiclePackage(Engine& engine) : engine_(engine) {}
    static VehiclePackage* of(Engine& e) { return e.system<VehiclePackage>(); }

    VehicleController* activePlayerVehicle() const { return active_.get(); }
    void setActivePlayerVehicle(VehicleController* v) { active_.reset(v); }
    // Every live vehicle camera switches between its third-person and first-person views.
    void changeCamera();
    // 0 touch buttons, 2 steering wheel; any other value leaves the scheme as it is.
    void setControlScheme(int scheme);
    int controlScheme() const { return engine_.settings().controlScheme; }

    // What the player's controls say this step: keyboard, gamepad and the on-screen controls of
    // the current scheme, plus `scripted` (scenario commands, bots).
    const DrivingIntent& driver() const { return driver_; }
    DrivingIntent scripted;
    bool readDevices = true;

    // Checked presets by name, read once per run.
    std::shared_ptr<const VehiclePreset> preset(const std::string& name, bool drivable);

    void physicsStep(double dt) override;
    void animate(double dt) override;
    void sceneEnding(Scene&) override;
    // Reads the player's key and controller bindings as the settings saved them.
    void sceneStarted(Scene&) override;

    void add(VehicleController& v);
    void remove(VehicleController& v);
    void add(VehicleCamera& c);
    void remove(VehicleCamera& c);
    void add(Trailer& t);
    void remove(Trailer& t);
    // The trailers hitched to this body.
    std::vector<Trailer*> trailersOf(const RigidBody& truck) const;
    const std::vector<VehicleCamera*>& cameras() const { return cameras_; }

private:
    Engine& engine_;
    Ref<VehicleController> active_;
    DrivingIntent driver_;
    std::vector<VehicleController*> vehicles_;
    std::vector<VehicleCamera*> cameras_;
    std::vector<Trailer*> trailers_;
    std::map<std::string, std::shared_ptr<const VehiclePreset>> presets_;
};

}  // namespace hw
