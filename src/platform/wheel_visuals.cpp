#include "platform/wheel_visuals.hpp"

#include <cmath>
#include <limits>

#include "platform/engine.hpp"
#include "platform/model.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/vehicle.hpp"

namespace hw {

namespace {
// The controller of the vehicle these wheels belong to: on the object or one that holds it (a
// model placed as a child of the physics object).
VehicleController* controllerOf(SceneObject& o) {
    for (SceneObject* p = &o; p; p = p->parent())
        if (auto* vc = p->getComponent<VehicleController>()) return vc;
    return nullptr;
}
}  // namespace

void WheelVisuals::describe(Schema& s) { s.field("radius", radius); }

void WheelVisuals::onStart() { collect(); }

void WheelVisuals::collect() {
    collected_ = true;
    wheels_.clear();
    SceneObject& o = object();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        SceneObject* c = o.child(i);
        if (c->name().rfind("Wheel", 0) != 0) continue;
        // A wheel is a model's wheel node or a cylinder (not a wheelhouse or a post).
        float found = 0;
        if (auto* mm = c->getComponent<ModelMesh>()) {
            if (const ModelMeshData* d = mm->meshData())
                found = (d->boundsMax.y - d->boundsMin.y) * 0.5f * c->localScale().y;
        } else if (auto* mr = c->getComponent<MeshRenderer>(); mr && mr->primitive() == Primitive::Cylinder) {
            found = mr->size.x * 0.5f * c->localScale().x;
        } else {
            continue;
        }
        Wheel w;
        w.node.reset(c);
        w.restPosition = c->localPosition();
        w.restRotation = c->localRotation();
        w.radius = radius > 0 ? radius : std::max(0.05f, found);
        wheels_.push_back(w);
    }
    // Each preset wheel takes the nearest node within 30 cm of its place: that node follows its
    // suspension and radius. Every node steers with the preset wheel nearest to it.
    auto* vc = controllerOf(o);
    const VehiclePreset* preset = vc ? vc->tuning() : nullptr;
    if (!preset || preset->wheels.empty()) return;
    for (std::size_t p = 0; p < preset->wheels.size(); ++p) {
        Wheel* best = nullptr;
        float bestDistance = 0.3f;
        for (Wheel& w : wheels_) {
            float d = glm::length(w.restPosition - preset->wheels[p].position);
            if (w.preset < 0 && d < bestDistance) best = &w, bestDistance = d;
        }
        if (best) {
            best->preset = int(p);
            best->radius = preset->wheels[p].radius;
        }
    }
    for (Wheel& w : wheels_) {
        w.steerWith = w.preset;
        if (w.steerWith >= 0) continue;
        float nearest = 1e9f;
        for (std::size_t p = 0; p < preset->wheels.size(); ++p)
            if (float d = glm::length(w.restPosition - preset->wheels[p].position); d < nearest)
                nearest = d, w.steerWith = int(p);
    }
}

void WheelVisuals::onLateFrame() {
    if (!collected_) collect();
    SceneObject& o = object();
    double dt = engine().deltaTime();
    glm::vec3 here = o.position();
    auto* vc = controllerOf(o);
    // How fast the vehicle rolls forward, m/s: from the physics when it has a body, else from
    // how far the object moved (kinematic traffic, carried trailers).
    float speed = 0;
    if (vc && vc->body()) {
        speed = vc->forwardSpeed() / 3.6f;
    } else if (auto* rb = o.getComponent<RigidBody>(); rb && !rb->isKinematic) {
        speed = glm::dot(rb->velocity, o.forward());
    } else if (havePosition_ && dt > 0) {
        speed = float(glm::dot(here - lastPosition_, o.forward()) / dt);
    }
    lastPosition_ = here;
    havePosition_ = true;
    if (!std::isfinite(speed) || std::abs(speed) > 200) speed = 0;
    glm::mat4 toLocal = glm::inverse(o.worldMatrix());
    for (Wheel& w : wheels_) {
        SceneObject* node = w.node.get();
        if (!node) continue;
        w.spin = std::fmod(w.spin + float(speed * dt) / w.radius, 2 * glm::pi<float>());
        float steer = 0;
        glm::vec3 position = w.restPosition;
        if (vc && w.steerWith >= 0 && std::size_t(w.steerWith) < vc->wheelCount())
            steer = vc->wheelSteering(std::size_t(w.steerWith));
        if (vc && w.preset >= 0 && std::size_t(w.preset) < vc->wheelCount()) {
            // The suspension: the wheel centre's height as the physics has it, within reason.
            glm::vec3 centre = glm::vec3(toLocal * glm::vec4(vc->wheelPosition(std::size_t(w.preset)), 1));
            if (std::isfinite(centre.y))
                position.y = std::clamp(centre.y, w.restPosition.y - 0.4f, w.restPosition.y + 0.4f);
        }
        if (!std::isfinite(steer)) steer = 0;
        // Rolling forward turns the top of the wheel toward +z: about +x, then the steering yaw.
        glm::quat roll = glm::angleAxis(w.spin, glm::vec3(1, 0, 0));
        glm::quat yaw = glm::angleAxis(steer, glm::vec3(0, 1, 0));
        node->setLocalPosition(position);
        node->setLocalRotation(yaw * roll * w.restRotation);
    }
}

}  // namespace hw
