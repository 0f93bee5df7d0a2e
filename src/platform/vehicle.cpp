/*
 * Simulates trucks and trailers with Bullet's raycast vehicle. JSON presets are read, checked and
 * cached by VehiclePackage, and a WheelSet turns one into wheels on a RigidBody. VehicleController
 * and Trailer hook into the physics world: before a step they set drive, brakes and steering, and
 * after it the controller publishes its speed. Wheel sets and trailer joints are built in
 * beforeStep, once the bodies are in the world, not at creation. VehiclePackage also keeps the
 * lists of controllers, cameras and trailers and the shared driver intent. Fields hold speeds in
 * km/h, while bodies move in m/s.
 */
#include "platform/vehicle.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/scene_object.hpp"
#include "platform/vehicle_camera.hpp"

namespace hw {

namespace {

btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

constexpr float kmh = 3.6f;

// Throws a FieldError that names the field. A comparison with NaN is false, so conditions written
// as the wanted range also refuse NaN.
void need(bool ok, const std::string& field, const std::string& what) {
    if (!ok) throw FieldError("field '" + field + "': " + what);
}

// The name is joined to a folder path and ".json", so separators and ".." are refused to keep the
// lookup in that one folder. The test is broad: "a..b" fails too.
bool plainName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n != "." &&
           n.find("..") == std::string::npos;
}

// Wheel rays see solid things other than their own chassis and what is jointed to it.
struct WheelRaycaster : btVehicleRaycaster {
    btDynamicsWorld* world;
    const btRigidBody* self;
    WheelRaycaster(btDynamicsWorld* w, const btRigidBody* s) : world(w), self(s) {}

    // Fills the result and returns the object hit, or null, which Bullet takes as a wheel with no
    // ground under it. The fraction runs from 0 at the ray's start to 1 at its end.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            const btRigidBody* self;
            Callback(const btVector3& a, const btVector3& b, const btRigidBody* s)
                : ClosestRayResultCallback(a, b), self(s) {}
            // Replaces Bullet's own filter, so collision groups play no part here. Objects without
            // contact response, such as trigger volumes, are passed through, and checkCollideWith
            // leaves out bodies that self is set to ignore.
            bool needsCollision(btBroadphaseProxy* p) const override {
                auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                return o != self && o->hasContactResponse() && self->checkCollideWith(o);
            }
        };
        Callback cb(from, to, self);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
};

// Presets are loaded outside any scene object and shared between vehicles, so a reference in one
// is an error rather than something to resolve later.
struct PresetReader final : ReadContext {
    void deferReference(const std::string&, std::function<std::string(SceneObject&)>) override {
        throw FieldError("a vehicle preset cannot refer to scene objects");
    }
};

}  // namespace

// ---- presets ---------------------------------------------------------------------------------

void WheelSpec::describe(Schema& s) {
    s.field("position", position);
    s.field("radius", radius);
    s.field("steer", steer);
    s.field("drive", drive);
    s.field("handBrake", handBrake);
    s.field("leg", leg);
}

void VehiclePreset::describe(Schema& s) {
    s.field("mass", mass);
    s.field("centerOfMass", centerOfMass);
    s.field("engineForce", engineForce);
    s.field("reverseForce", reverseForce);
    s.field("brakeForce", brakeForce);
    s.field("handBrakeForce", handBrakeForce);
    s.field("idleBrakeForce", idleBrakeForce);
    s.field("engineBrakeForce", engineBrakeForce);
    s.field("maxSpeed", maxSpeed);
    s.field("maxReverseSpeed", maxReverseSpeed);
    s.field("maxSteerAngle", maxSteerAngle);
    s.field("highSpeedSteerFactor", highSpeedSteerFactor);
    s.field("steerSpeed", steerSpeed);
    s.field("highSpeedSteerSpeedFactor", highSpeedSteerSpeedFactor);
    s.field("returnSpeed", returnSpeed);
    s.field("suspensionRestLength", suspensionRestLength);
    s.field("suspensionTravel", suspensionTravel);
    s.field("suspensionStiffness", suspensionStiffness);
    s.field("suspensionCompression", suspensionCompression);
    s.field("suspensionRelaxation", suspensionRelaxation);
    s.field("frictionSlip", frictionSlip);
    s.field("rollInfluence", rollInfluence);
    s.field("driverEye", driverEye);
    s.field("wheels", wheels);
}

// Throws at the first rule broken. Trailers pass drivable as false and stop after the mass,
// suspension, brake and basic wheel rules; engine and steering values are checked for driven
// vehicles alone.
void VehiclePreset::check(bool drivable) const {
    need(mass > 0, "mass", "must be above 0 kg");
    need(suspensionRestLength > 0, "suspensionRestLength", "must be above 0 m");
    need(suspensionTravel > 0, "suspensionTravel", "must be above 0 m");
    need(suspensionStiffness > 0, "suspensionStiffness", "must be above 0");
    need(suspensionCompression >= 0, "suspensionCompression", "must be 0 or more");
    need(suspensionRelaxation >= 0, "suspensionRelaxation", "must be 0 or more");
    need(frictionSlip > 0, "frictionSlip", "must be above 0");
    need(rollInfluence >= 0 && rollInfluence <= 1, "rollInfluence", "must lie in 0..1");
    need(brakeForce >= 0 && handBrakeForce >= 0 && idleBrakeForce >= 0 && engineBrakeForce >= 0, "brakeForce",
         "brake forces must be 0 or more");
    std::size_t minWheels = drivable ? 3 : 2;
    need(wheels.size() >= minWheels, "wheels",
         "needs at least " + std::to_string(minWheels) + " wheels, found " + std::to_string(wheels.size()));
    bool left = false, right = false, driven = false, steered = false;
    // Both start far outside the 50 m limit on positions, so the first wheel replaces both of
    // them.
    float minZ = 1e9f, maxZ = -1e9f;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelSpec& w = wheels[i];
        need(w.radius > 0 && w.radius < 5, "wheels", "entry " + std::to_string(i) + ": radius must lie in 0..5 m");
        need(glm::length(w.position) < 50, "wheels", "entry " + std::to_string(i) + ": position is over 50 m out");
        // Wheels within 5 cm of the middle count for neither side, so a row of wheels along the
        // centre line does not pass as a left and right pair.
        left |= w.position.x < -0.05f;
        right |= w.position.x > 0.05f;
        driven |= w.drive;
        steered |= w.steer;
        minZ = std::min(minZ, w.position.z);
        maxZ = std::max(maxZ, w.position.z);
    }
    need(left && right, "wheels", "needs wheels on both sides (x below and above 0)");
    if (!drivable) return;
    need(driven, "wheels", "needs at least one driven wheel");
    need(steered, "wheels", "needs at least one steered wheel");
    need(maxZ - minZ > 0.3f, "wheels", "needs wheels spread front to back");
    need(engineForce > 0, "engineForce", "must be above 0 N");
    need(reverseForce >= 0, "reverseForce", "must be 0 or more");
    need(maxSpeed > 0, "maxSpeed", "must be above 0 km/h");
    need(maxReverseSpeed >= 0, "maxReverseSpeed", "must be 0 or more");
    need(maxSteerAngle > 0 && maxSteerAngle <= 60, "maxSteerAngle", "must lie in 0..60 degrees");
    need(highSpeedSteerFactor >= 0 && highSpeedSteerFactor <= 1, "highSpeedSteerFactor", "must lie in 0..1");
    need(steerSpeed > 0, "steerSpeed", "must be above 0");
    need(highSpeedSteerSpeedFactor > 0 && highSpeedSteerSpeedFactor <= 1, "highSpeedSteerSpeedFactor",
         "must lie in 0..1, above 0");
    need(returnSpeed >= 0, "returnSpeed", "must be 0 or more");
}

// Reads, fills and checks one preset, turning each kind of failure caught here into a SceneError
// that starts with the file's path. The preset's name comes from the file name without its
// extension, not from the JSON.
VehiclePreset loadVehiclePreset(const std::filesystem::path& file, bool drivable) {
    std::ifstream in(file);
    if (!in) throw SceneError(file.string() + ": cannot read the vehicle preset");
    std::stringstream text;
    text << in.rdbuf();
    VehiclePreset p;
    p.name = file.stem().string();
    try {
        // The last two arguments make the parser throw on bad input and skip comments in the file.
        Json j = Json::parse(text.str(), nullptr, true, true);
        Schema s;
        p.describe(s);
        PresetReader ctx;
        readDescribed(s, j, ctx);
        p.check(drivable);
    } catch (const Json::parse_error& e) {
        // parse_error derives from Json::exception, so this handler has to stand before the wider
        // one.
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    } catch (const Json::exception& e) {
        // Valid JSON that the reader cannot hold, such as a number past the range of a double.
        throw SceneError(file.string() + ": not usable JSON: " + e.what());
    } catch (const FieldError& e) {
        throw SceneError(file.string() + ": " + e.what());
    }
    return p;
}

std::shared_ptr<const VehiclePreset> VehiclePackage::preset(const std::string& name, bool drivable) {
    // One file can be checked under two sets of rules, so each result has its own key: "box" for a
    // truck and "box#trailer" for a trailer. With a shared key, a preset checked as a trailer
    // could reach a truck with no driven wheel.
    std::string key = name + (drivable ? "" : "#trailer");
    if (auto it = presets_.find(key); it != presets_.end()) return it->second;
    if (!plainName(name)) throw SceneError("vehicle preset '" + name + "' is not a plain name");
    auto p = std::make_shared<const VehiclePreset>(
        loadVehiclePreset(engine_.assets() / "vehicles" / (name + ".json"), drivable));
    // Stored only after a successful load; a preset that throws is read again on the next request.
    presets_[key] = p;
    return p;
}

// ---- wheels ----------------------------------------------------------------------------------

struct WheelSet {
    // A Ref rather than a pointer, so the destructor can tell whether the body still exists.
    Ref<RigidBody> body;
    // Bullet's vehicle keeps a pointer to this member, so it is declared before vehicle and
    // destroyed after it.
    WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelSpec> specs;

    WheelSet(RigidBody& rb, const VehiclePreset& p, btDynamicsWorld* world)
        : body(&rb), raycaster(world, rb.bulletBody()), specs(p.wheels) {
        tuning.m_suspensionStiffness = p.suspensionStiffness;
        tuning.m_suspensionCompression = p.suspensionCompression;
        // Bullet uses this value as the damping while the suspension extends; the compression
        // value above applies while it is pressed in.
        tuning.m_suspensionDamping = p.suspensionRelaxation;
        // Bullet wants centimetres here: 0.2 m of travel becomes 20.
        tuning.m_maxSuspensionTravelCm = p.suspensionTravel * 100;
        tuning.m_frictionSlip = p.frictionSlip;
        // Enough to hold the whole vehicle up on any single wheel, with room for bumps.
        tuning.m_maxSuspensionForce = p.mass * 9.81f * 4;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, rb.bulletBody(), &raycaster);
        // The axis indices are right, up and forward, so x runs across the vehicle, y up and z
        // along it.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (const WheelSpec& w : p.wheels) {
            // A preset gives the wheel centre with the suspension at rest, while Bullet wants the
            // top of the suspension, measured from the centre of mass. With a wheel at y 0.5, a
            // rest length of 0.3 and the centre of mass at y 0.8, the connection lies at y 0.
            glm::vec3 connection = w.position + glm::vec3(0, p.suspensionRestLength, 0) - p.centerOfMass;
            btWheelInfo& info = vehicle->addWheel(bt(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                  p.suspensionRestLength, w.radius, tuning, w.steer);
            info.m_rollInfluence = p.rollInfluence;
        }
        rb.attachAction(vehicle.get());
    }
    // The action is taken off the body before the members are destroyed, so the body does not keep
    // a pointer to a freed vehicle. If the body went first there is nothing to detach from.
    ~WheelSet() {
        if (RigidBody* rb = body.get()) rb->detachAction(vehicle.get());
    }
    int onGround() const {
        int n = 0;
        for (int i = 0; i < vehicle->getNumWheels(); ++i) n += vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
        return n;
    }
    void stopWheels() {
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            vehicle->getWheelInfo(i).m_deltaRotation = 0;
            vehicle->applyEngineForce(0, i);
        }
    }
    // Shares the force evenly over the wheels. Bullet reads a brake as the largest impulse for one
    // step, hence the product with dt: 12000 N on 6 wheels at 1/60 s is about 33 N·s each. It
    // applies a brake only to a wheel whose engine force is zero, so that is cleared first.
    void brakeAll(float newtons, double dt) {
        int n = vehicle->getNumWheels();
        for (int i = 0; i < n; ++i) {
            vehicle->applyEngineForce(0, i);
            vehicle->setBrake(static_cast<btScalar>(newtons / n * dt), i);
        }
    }
};

// ---- the controller --------------------------------------------------------------------------

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() { release(); }

// Runs from both onDestroy and the destructor; the second call finds everything empty and does
// nothing. Resetting the wheels also detaches them from the body.
void VehicleController::release() {
    if (world_) world_->removeHook(this);
    world_ = nullptr;
    wheels_.reset();
}

RigidBody* VehicleController::body() const { return object().getComponent<RigidBody>(); }

void VehicleController::describe(Schema& s) {
    s.field("preset", preset);
    s.field("canControl", canControl);
    s.field("engineRunning", engineRunning);
    s.field("maxSpeed", maxSpeed);
    s.field("speed", speed);
    s.field("throttleInput", throttleInput);
    s.field("steerInput", steerInput);
    s.field("brakeInput", brakeInput);
    s.field("handbrakeInput", handbrakeInput);
    s.field("highBeamHeadlightsOn", highBeamHeadlightsOn);
    s.field("lowBeamHeadlightsOn", lowBeamHeadlightsOn);
    s.field("externalIntent", externalIntent);
    s.op("StartEngine", &VehicleController::startEngine);
    s.op("KillEngine", &VehicleController::killEngine);
    s.op("Stop", &VehicleController::stop);
}

void VehicleController::afterLoad() {
    need(plainName(preset), "preset", "must name a file of assets/vehicles, found \"" + preset + "\"");
    need(maxSpeed >= 0 || maxSpeed == -1, "maxSpeed", "must be 0 or more km/h (or -1 for the preset's)");
    need(brakeInput >= 0 && brakeInput <= 1, "brakeInput", "must lie in 0..1");
    need(handbrakeInput >= 0 && handbrakeInput <= 1, "handbrakeInput", "must lie in 0..1");
}

// Loads the preset, copies its mass and centre of mass to the body, then joins the physics steps.
// Without a RigidBody it logs a fault and returns before the hook, so the vehicle is not stepped.
// A preset error is thrown again with the object's path added.
void VehicleController::onCreate() {
    auto* pkg = VehiclePackage::of(engine());
    try {
        tuning_ = pkg->preset(preset, true);
    } catch (const SceneError& e) {
        throw SceneError(std::string(e.what()) + " (preset of '" + object().path() + "')");
    }
    if (maxSpeed < 0) maxSpeed = tuning_->maxSpeed;
    RigidBody* rb = body();
    if (!rb) {
        engine().log().fault(label() + ": a vehicle needs a RigidBody on its own object");
        return;
    }
    rb->mass = tuning_->mass;
    // WheelSet measures its connection points from the preset's centre of mass, so the body has to
    // use the same one.
    rb->centerOfMass = tuning_->centerOfMass;
    world_ = PhysicsWorld::of(engine());
    if (world_) world_->addHook(this);
}

void VehicleController::onEnable() { VehiclePackage::of(engine())->add(*this); }
void VehicleController::onDisable() { VehiclePackage::of(engine())->remove(*this); }
void VehicleController::onDestroy() { release(); }

bool VehicleController::takesInput() const { return isActiveAndEnabled() && canControl && engineRunning; }

// Signed speed along the object's forward axis in km/h: negative while reversing, and blind to
// sideways or vertical motion.
float VehicleController::forwardSpeed() const {
    RigidBody* rb = body();
    if (!rb) return 0;
    return glm::dot(rb->velocity, object().forward()) * kmh;
}

int VehicleController::wheelsOnGround() const { return wheels_ ? wheels_->onGround() : 0; }

std::size_t VehicleController::wheelCount() const {
    return wheels_ ? static_cast<std::size_t>(wheels_->vehicle->getNumWheels()) : 0;
}

// Falls back to the object's own position for an index out of range, which covers every index
// until the first step has built the wheels.
glm::vec3 VehicleController::wheelPosition(std::size_t i) const {
    if (i >= wheelCount()) return object().position();
    // Recomputes the wheel's transform from the chassis as it stands now; false asks for the
    // body's own transform, not the interpolated one.
    wheels_->vehicle->updateWheelTransform(static_cast<int>(i), false);
    return gl(wheels_->vehicle->getWheelInfo(static_cast<int>(i)).m_worldTransform.getOrigin());
}

glm::quat VehicleController::wheelRotation(std::size_t i) const {
    if (i >= wheelCount()) return object().rotation();
    wheels_->vehicle->updateWheelTransform(static_cast<int>(i), false);
    btQuaternion q = wheels_->vehicle->getWheelInfo(static_cast<int>(i)).m_worldTransform.getRotation();
    // glm takes w first, while Bullet's constructor takes it last.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

float VehicleController::wheelSteering(std::size_t i) const {
    if (i >= wheelCount()) return 0;
    return float(wheels_->vehicle->getWheelInfo(static_cast<int>(i)).m_steering);
}

void VehicleController::stop() {
    speed = 0;
    // Kept equal to speed so that the next beforeStep does not take this zero for a new request to
    // stop.
    publishedSpeed_ = 0;
    RigidBody* rb = body();
    if (!rb) return;
    // Hitched trailers are halted further down as well; one still rolling would push the truck
    // through the joint.
    rb->stop();
    if (wheels_) wheels_->stopWheels();
    if (Engine* e = object().engine())
        for (Trailer* t : VehiclePackage::of(*e)->trailersOf(*rb))
            if (RigidBody* tb = t->body()) tb->stop();
}

// Works in order: read the input, choose drive or brake force, turn the steering, spread both over
// the wheels, then cap the speed. It does nothing until the body is in the world and a preset is
// loaded.
void VehicleController::beforeStep(double dt) {
    RigidBody* rb = body();
    if (!rb || !rb->inWorld() || !tuning_) return;
    const VehiclePreset& p = *tuning_;
    if (!wheels_) wheels_ = std::make_unique<WheelSet>(*rb, p, world_->bulletWorld());
    btRaycastVehicle& v = *wheels_->vehicle;

    // Writing 0 to speed from outside is a request to halt. If the last step published 40 and the
    // field now reads 0, the vehicle stops; another written value has no such effect and is
    // replaced after the step.
    if (speed != publishedSpeed_ && speed == 0) stop();
    // The negated test also turns NaN into 0, and a limit of 0 gives no engine force in forward
    // drive.
    if (!(maxSpeed >= 0)) maxSpeed = 0;

    if (takesInput()) {
        if (!externalIntent) intent = VehiclePackage::of(engine())->driver();
        DrivingIntent in = combine(intent, {});
        throttleInput = in.throttle;
        steerInput = in.steer;
        brakeInput = in.brake;
        handbrakeInput = in.handBrake ? 1.f : 0.f;
    } else {
        // Without a driver the throttle and steering are dropped, but the brake inputs keep what
        // was written to them, so a vehicle that takes no input can still be held. Both are
        // clamped here because the fields can be set directly.
        throttleInput = 0;
        steerInput = 0;
        brakeInput = std::isfinite(brakeInput) ? std::clamp(brakeInput, 0.f, 1.f) : 0.f;
        handbrakeInput = std::isfinite(handbrakeInput) ? std::clamp(handbrakeInput, 0.f, 1.f) : 0.f;
    }
    bool engineOn = engineRunning && isActiveAndEnabled();
    float forward = forwardSpeed() / kmh;  // m/s
    float absKmh = std::fabs(forward) * kmh;

    float engineForce = 0, brake = 0;
    // Full force up to 80 % of the limit, then a straight fall to nothing at the limit: a share of
    // 0.9 gives 0.5.
    auto falloff = [](float share) { return std::clamp((1 - share) * 5, 0.f, 1.f); };
    if (engineOn && throttleInput > 0.01f) {
        // Throttle while rolling backwards faster than 0.5 m/s works as a brake; drive sets in
        // once the vehicle has slowed below that.
        if (forward < -0.5f)
            brake = throttleInput * p.brakeForce;
        else
            engineForce = throttleInput * p.engineForce * (maxSpeed > 0 ? falloff(absKmh / maxSpeed) : 0.f);
    }
    if (brakeInput > 0.01f) {
        // The brake pedal doubles as reverse. It brakes while the vehicle rolls forward above 0.5
        // m/s or the engine is off; otherwise, with the throttle released, it drives backwards.
        if (forward > 0.5f || !engineOn)
            brake = std::max(brake, brakeInput * p.brakeForce);
        else if (throttleInput <= 0.01f && p.maxReverseSpeed > 0)
            engineForce = -brakeInput * p.reverseForce * falloff(absKmh / p.maxReverseSpeed);
    }
    // Taken before the idle and engine braking below is added, so coasting does not count as
    // braking for a hitched trailer. The stronger of pedal and handbrake wins.
    brakeShare_ = std::clamp(std::max(p.brakeForce > 0 ? brake / p.brakeForce : 0.f, handbrakeInput), 0.f, 1.f);
    // Measured against the preset's top speed, not the maxSpeed field, so lowering the limit at
    // run time leaves the steering feel alone. The floor of 1 guards the division.
    float speedShare = std::clamp(absKmh / std::max(p.maxSpeed, 1.f), 0.f, 1.f);
    // Off the throttle the engine holds the truck back harder the faster it turns; a stalled
    // engine only rolls.
    if (engineForce == 0 && brake == 0) {
        // With 500 N idle and 2000 N engine braking, half of top speed gives 1500 N. This branch
        // is also reached with the throttle held at the speed limit, where the falloff has brought
        // the drive force to 0.
        brake = p.idleBrakeForce + (engineOn ? p.engineBrakeForce * speedShare : 0.f);
        // At a walk with no pedal the truck comes to a stand.
        if (absKmh < 1.5f) brake = std::max(brake, 0.3f * p.brakeForce);
    }
    // Stood still with no pedal it stays put: the wheels' rolling friction alone lets it creep on
    // the lean a trailer's weight on the hitch gives it.
    bool standing = absKmh < 0.5f && throttleInput <= 0.01f && brakeInput <= 0.01f && wheels_->onGround() >= 3;
    if (standing && !rb->isKinematic) {
        btRigidBody* bb = rb->bulletBody();
        glm::vec3 ahead = object().forward();
        // Only the part along the vehicle is removed, so it can still settle on its suspension or
        // slide sideways.
        bb->setLinearVelocity(bb->getLinearVelocity() - bt(ahead * forward));
    }

    // The wheel turns slower the faster the truck goes, so a short tap at speed is a small
    // correction; let go (or eased off), it comes back to centre at its own rate.
    float steerLimit = glm::radians(p.maxSteerAngle) * (1 - (1 - p.highSpeedSteerFactor) * speedShare);
    // With a 40 degree lock and a high speed factor of 0.25, half of top speed leaves 40 * (1 -
    // 0.75 * 0.5) = 25 degrees.
    float targetSteer = steerInput * steerLimit;
    float rate = p.steerSpeed * (1 - (1 - p.highSpeedSteerSpeedFactor) * speedShare);
    // True when the target is nearer the centre than the wheels are, or lies on the other side.
    // From 20 degrees, targets of 10 or -5 both count, and the faster of the two rates applies.
    bool centring = std::fabs(targetSteer) < std::fabs(steerAngle_) || targetSteer * steerAngle_ < 0;
    if (centring) rate = std::max(rate, p.returnSpeed);
    float maxStep = glm::radians(rate) * static_cast<float>(dt);
    // Moves by at most one step and lands on the target without overshoot: 60 degrees per second
    // at 1/60 s is 1 degree per step.
    steerAngle_ += std::clamp(targetSteer - steerAngle_, -maxStep, maxStep);
    // A share of the full lock, not of the reduced limit, so it shows how far the wheels are
    // really turned at speed.
    steerShare_ = steerLimit > 0 ? std::clamp(steerAngle_ / glm::radians(p.maxSteerAngle), -1.f, 1.f) : 0.f;

    int driven = 0, handWheels = 0, n = v.getNumWheels();
    for (auto& w : wheels_->specs) {
        driven += w.drive;
        handWheels += w.handBrake;
    }
    bool hand = handbrakeInput > 0.01f && handWheels > 0;
    for (int i = 0; i < n; ++i) {
        const WheelSpec& w = wheels_->specs[i];
        v.setSteeringValue(w.steer ? steerAngle_ : 0.f, i);
        // The drive force is split over the driven wheels alone, while the brake force below is
        // split over all of them.
        float f = w.drive && driven ? engineForce / driven : 0.f;
        float b = brake / n;
        // A wheel held by the handbrake gives up its drive, since Bullet would ignore the brake on
        // a wheel that still has engine force.
        if (hand && w.handBrake) {
            f = 0;
            b += handbrakeInput * p.handBrakeForce / handWheels;
        }
        v.applyEngineForce(f, i);
        v.setBrake(f != 0 ? 0.f : static_cast<btScalar>(b * dt), i);
    }

    // The top speed holds downhill too; only the run along the vehicle is cut, so a vehicle in
    // the air still falls.
    if (!rb->isKinematic && absKmh > maxSpeed + 1 && forward != 0) {
        btRigidBody* bb = rb->bulletBody();
        glm::vec3 ahead = object().forward();
        // Carries the sign of the motion, so reversing is capped too. With a limit of 90 km/h, or
        // 25 m/s, moving at 27 gives 2 to remove and at -27 gives -2. The 1 km/h margin above
        // leaves small overshoots alone.
        float excess = forward - std::copysign(maxSpeed / kmh, forward);
        bb->setLinearVelocity(bb->getLinearVelocity() - bt(ahead * excess));
    }
}

void VehicleController::afterStep(double) {
    RigidBody* rb = body();
    if (!rb || !rb->inWorld()) return;
    // Along the ground only: a resting vehicle carries the suspension's push for the next step.
    glm::vec3 up = object().up();
    glm::vec3 v = rb->velocity - up * glm::dot(rb->velocity, up);
    // A length, so the published speed is positive in reverse and includes sideways sliding,
    // unlike forwardSpeed().
    speed = glm::length(v) * kmh;
    publishedSpeed_ = speed;
}

// ---- trailers --------------------------------------------------------------------------------

Trailer::Trailer() = default;
Trailer::~Trailer() { release(); }

// The order matters: dropJoint needs world_ to take the joint out, so it runs before the pointer
// is cleared. Leaving the package first keeps trailersOf from returning a trailer that is being
// taken apart.
void Trailer::release() {
    if (package_) package_->remove(*this);
    package_ = nullptr;
    dropJoint();
    if (world_) world_->removeHook(this);
    world_ = nullptr;
    wheels_.reset();
}

RigidBody* Trailer::body() const { return object().getComponent<RigidBody>(); }

void Trailer::describe(Schema& s) {
    s.field("preset", preset);
    s.field("truck", truck);
    s.field("hitch", hitch);
    s.field("truckHitch", truckHitch);
    s.field("attached", attached);
    s.op("DetachTrailer", &Trailer::detach);
    s.op("AttachTrailer", &Trailer::attach);
}

void Trailer::afterLoad() {
    need(plainName(preset), "preset", "must name a file of assets/vehicles, found \"" + preset + "\"");
}

void Trailer::onCreate() {
    try {
        tuning_ = VehiclePackage::of(engine())->preset(preset, false);
    } catch (const SceneError& e) {
        throw SceneError(std::string(e.what()) + " (preset of '" + object().path() + "')");
    }
    RigidBody* rb = body();
    if (!rb) {
        engine().log().fault(label() + ": a trailer needs a RigidBody on its own object");
        return;
    }
    rb->mass = tuning_->mass;
    rb->centerOfMass = tuning_->centerOfMass;
    world_ = PhysicsWorld::of(engine());
    if (world_) world_->addHook(this);
    package_ = VehiclePackage::of(engine());
    // Registered at creation and removed in release(), not on enable and disable, so a disabled
    // trailer stays listed.
    package_->add(*this);
}

void Trailer::onEnable() {}
void Trailer::onDestroy() { release(); }

void Trailer::detach() {
    attached = false;
    dropJoint();
}

// Only records the wish. The joint is made in a later beforeStep, when both bodies are in the
// world, and lineUp_ makes the trailer move onto the hitch even if the gap is small.
void Trailer::attach() {
    attached = true;
    lineUp_ = true;
}

void Trailer::dropJoint() {
    if (!joint_) return;
    // Bullet's world holds a plain pointer to the joint, so it is removed there before it is
    // freed.
    if (world_) world_->removeJoint(joint_.get());
    joint_.reset();
}

// Distance in metres between the two hitch points in world space. Without a truck it returns 0,
// which reads as no gap.
float Trailer::hitchGap() const {
    RigidBody* t = truck.get();
    if (!t) return 0;
    const SceneObject& to = t->object();
    glm::vec3 truckPoint = to.position() + to.rotation() * truckHitch;
    glm::vec3 myPoint = object().position() + object().rotation() * hitch;
    return glm::length(truckPoint - myPoint);
}

void Trailer::makeJoint() {
    RigidBody* me = body();
    RigidBody* t = truck.get();
    if (!me || !t || !world_) return;
    const SceneObject& to = t->object();
    glm::vec3 truckPoint = to.position() + to.rotation() * truckHitch;
    glm::vec3 myPoint = object().position() + object().rotation() * hitch;
    // A trailer left off its hitch would be yanked there in one step: put it in place instead.
    if (lineUp_ || glm::length(truckPoint - myPoint) > 0.05f) {
        glm::quat r = to.rotation();
        // Takes the truck's rotation and places the origin so that the two hitch points meet.
        // Unrotated, with the truck's point at z -3 and the trailer's hitch at z 5, the origin
        // goes to z -8.
        me->teleport(truckPoint - r * hitch, r);
    }
    lineUp_ = false;
    // Joint frames are measured from each body's centre of mass, while the hitch fields are
    // measured from the object's origin.
    btTransform inTruck(btQuaternion::getIdentity(), bt(truckHitch - t->centerOfMass));
    btTransform inTrailer(btQuaternion::getIdentity(), bt(hitch - me->centerOfMass));
    joint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*t->bulletBody(), *me->bulletBody(), inTruck, inTrailer);
    // Equal lower and upper limits lock the three linear axes, so the hitch points stay together
    // and only the angles below can move.
    joint_->setLinearLowerLimit(btVector3(0, 0, 0));
    joint_->setLinearUpperLimit(btVector3(0, 0, 0));
    // Pitch over bumps, swing through turns, hardly any roll.
    joint_->setAngularLowerLimit(btVector3(-0.4f, -1.35f, -0.15f));
    joint_->setAngularUpperLimit(btVector3(0.4f, 1.35f, 0.15f));
    world_->addJoint(joint_.get(), *t, *me);
}

// Builds the wheels, brings the joint in line with attached and the truck, then sets brakes and
// legs from the result. The joint has to be settled first because both depend on whether it
// exists.
void Trailer::beforeStep(double dt) {
    RigidBody* me = body();
    if (!me || !me->inWorld() || !tuning_) return;
    if (!wheels_) wheels_ = std::make_unique<WheelSet>(*me, *tuning_, world_->bulletWorld());
    RigidBody* t = truck.get();
    if (attached && !joint_ && t && t->inWorld()) makeJoint();
    if (joint_ && (!attached || !t)) dropJoint();
    if (joint_ && hitchGap() > 1.0f) {
        // The truck was put somewhere else: the trailer goes with it rather than being flung there.
        dropJoint();
        lineUp_ = true;
        makeJoint();
    }
    // Hitched, it brakes with its truck; let go, it stands parked.
    float share = 1;
    if (joint_) {
        auto* vc = t ? t->object().getComponent<VehicleController>() : nullptr;
        // A towing body without a VehicleController has no brake share to give, so the trailer
        // rolls on its idle brake alone.
        share = vc ? vc->brakeShare() : 0.f;
    }
    // Half braking with a 20000 N handbrake gives 10000 N; the idle force is a floor, so light
    // resistance remains when the truck does not brake.
    wheels_->brakeAll(std::max(share * tuning_->handBrakeForce, tuning_->idleBrakeForce), dt);
    foldLegs(joint_ != nullptr);
}

// Acts only when the state changes, and not before the wheels exist.
void Trailer::foldLegs(bool up) {
    if (!wheels_ || up == legsUp_) return;
    legsUp_ = up;
    btRaycastVehicle& v = *wheels_->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        if (!wheels_->specs[i].leg) continue;
        // Folded, the leg's ray stops a hand's width short of the road.
        btWheelInfo& w = v.getWheelInfo(i);
        // The ray is the rest length plus the radius, so shortening the rest length lifts its end
        // off the road. Unfolding restores the preset's length.
        w.m_suspensionRestLength1 = up ? 0.02f : tuning_->suspensionRestLength;
        if (up) {
            // Clears what the last ray found, so the folded leg does not still count as touching
            // the ground.
            w.m_raycastInfo.m_isInContact = false;
            w.m_wheelsSuspensionForce = 0;
        }
    }
}

// ---- the package -----------------------------------------------------------------------------

void VehiclePackage::changeCamera() {
    // Walks a copy, so a camera that adds or removes itself during the call does not upset the
    // loop.
    for (auto* c : std::vector<VehicleCamera*>(cameras_)) c->changeCamera();
}

void VehiclePackage::setControlScheme(int scheme) {
    // Any other number is ignored and the current setting stays.
    if (scheme == 0 || scheme == 2) engine_.settings().controlScheme = scheme;
}

void VehiclePackage::physicsStep(double) {
    // Device input is merged with the scripted intent; with readDevices off, the scripted intent
    // drives alone.
    driver_ = readDevices
                  ? combine(intentFromInput(engine_.input(), controlScheme(), engine_.settings().bindings), scripted)
                  : scripted;
    // A search runs only while no vehicle is active. The first enabled and controllable one in the
    // list is taken, and it is not replaced here if it later loses control.
    if (!active_.get())
        for (auto* v : vehicles_)
            if (v->canControl && v->isActiveAndEnabled()) {
                active_.reset(v);
                break;
            }
}

void VehiclePackage::animate(double) {
    if (readDevices && changeCameraPressed(engine_.input(), engine_.settings().bindings)) changeCamera();
}

void VehiclePackage::sceneEnding(Scene&) {
    active_.reset();
    // Cleared so that a scripted throttle or brake does not carry over into the next scene.
    scripted = {};
}

void VehiclePackage::sceneStarted(Scene&) {
    // Read from the saves at each scene start, so bindings saved during one scene are in use in
    // the next.
    engine_.settings().bindings = Bindings::parse(engine_.saves().getString(BindingsSaveKey));
}

void VehiclePackage::add(VehicleController& v) {
    // Adding twice keeps one entry, and removing an absent one does nothing, so callers need not
    // track whether they are listed.
    if (std::find(vehicles_.begin(), vehicles_.end(), &v) == vehicles_.end()) vehicles_.push_back(&v);
}
void VehiclePackage::remove(VehicleController& v) { std::erase(vehicles_, &v); }
void VehiclePackage::add(VehicleCamera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void VehiclePackage::remove(VehicleCamera& c) { std::erase(cameras_, &c); }
void VehiclePackage::add(Trailer& t) {
    if (std::find(trailers_.begin(), trailers_.end(), &t) == trailers_.end()) trailers_.push_back(&t);
}
void VehiclePackage::remove(Trailer& t) { std::erase(trailers_, &t); }

// Trailers whose truck is this very body and that report being hitched; one that merely names the
// truck is left out.
std::vector<Trailer*> VehiclePackage::trailersOf(const RigidBody& truck) const {
    std::vector<Trailer*> out;
    for (auto* t : trailers_)
        if (t->hitched() && t->truck.get() == &truck) out.push_back(t);
    return out;
}

}  // namespace hw
