#include "platform/vehicle_camera.hpp"

#include <cmath>

#include "platform/engine.hpp"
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
}  // namespace

void VehicleCamera::describe(Schema& s) {
    s.field("target", target, Binding::Optional);
    s.field("mode", mode);
    s.field("distance", distance);
    s.field("height", height);
    s.field("verticalOffset", verticalOffset);
    s.field("followRate", followRate);
    s.field("turnRate", turnRate);
    s.op("ChangeCamera", &VehicleCamera::changeCamera);
}

void VehicleCamera::afterLoad() {
    if (mode != ThirdPerson && mode != FirstPerson)
        throw FieldError("field 'mode': must be 0 (third person) or 1 (first person)");
    if (!(followRate > 0) || !(turnRate > 0)) throw FieldError("field 'followRate': rates must be above 0");
}

void VehicleCamera::setTarget(VehicleController* v) { target.reset(v); }

void VehicleCamera::changeCamera() { mode = mode == FirstPerson ? ThirdPerson : FirstPerson; }

void VehicleCamera::onEnable() { VehiclePackage::of(engine())->add(*this); }
void VehicleCamera::onDisable() { VehiclePackage::of(engine())->remove(*this); }
void VehicleCamera::onLateFrame() { follow(engine().deltaTime()); }

void VehicleCamera::follow(double dt) {
    VehicleController* v = target.get();
    if (!v) return;
    const SceneObject& t = v->object();
    SceneObject& rig = object();
    if (mode == FirstPerson) {
        glm::vec3 eye = v->tuning() ? v->tuning()->driverEye : glm::vec3(0, 1.5f, 0.5f);
        rig.setPosition(glm::vec3(t.worldMatrix() * glm::vec4(eye, 1)));
        rig.setRotation(t.rotation());
        lastTarget_ = v;
        yaw_ = headingOf(t);
        return;
    }
    // Values set by game code may be anything; the camera holds its place rather than vanish.
    float d = std::isfinite(distance) ? distance : 0.f;
    float h = std::isfinite(height) ? height : 0.f;
    float aim = std::isfinite(verticalOffset) ? verticalOffset : 0.f;
    glm::vec3 at = t.position();
    bool snap = v != lastTarget_;
    if (!snap && !(dt > 0)) return;  // paused: the view holds still
    float heading = headingOf(t);
    if (snap)
        yaw_ = heading;
    else
        yaw_ = wrapAngle(yaw_ + wrapAngle(heading - yaw_) * (1 - std::exp(-turnRate * static_cast<float>(dt))));
    glm::vec3 wanted = at - glm::vec3(std::sin(yaw_), 0, std::cos(yaw_)) * d + glm::vec3(0, h, 0);
    glm::vec3 now =
        snap ? wanted : glm::mix(rig.position(), wanted, 1 - std::exp(-followRate * static_cast<float>(dt)));
    rig.setPosition(now);
    rig.lookAt(at + glm::vec3(0, aim, 0));
    lastTarget_ = v;
}

}  // namespace hw
