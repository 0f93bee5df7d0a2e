#pragma once
// Turns a vehicle's drawn wheels: the children named "Wheel..." that are a model's wheel nodes
// or cylinders spin
// with the speed they roll at and steer with the front axle. With a VehicleController on the
// same object each preset wheel drives the node nearest its place (steering and suspension as
// the physics has them); without one (traffic, trailers, parked cars) the wheels roll with the
// object's own motion.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/component.hpp"

namespace hw {

class WheelVisuals : public Behaviour {
public:
    float radius = 0;  // m, for wheels no preset names; 0: half the wheel mesh's height

    struct Wheel {
        Ref<SceneObject> node;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
        float radius = 0.5f;
        int preset = -1;     // the VehicleController's wheel index, -1 when none is near
        int steerWith = -1;  // the preset wheel whose steering it shows (the nearest)
        float spin = 0;      // radians rolled so far
    };
    const std::vector<Wheel>& wheels() const { return wheels_; }

    void describe(Schema& s) override;
    void onStart() override;
    void onLateFrame() override;

private:
    void collect();
    std::vector<Wheel> wheels_;
    bool collected_ = false;
    glm::vec3 lastPosition_{0};
    bool havePosition_ = false;
};

}  // namespace hw
