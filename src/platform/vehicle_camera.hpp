#pragma once
// The follow camera of the vehicle package. It moves its own object (the camera rig): behind and
// above its target in the third-person view, at the driver's eye in the first-person view.
// A drag on the camera pad (or the gamepad's right stick) orbits the third-person view round the target on top of the
// distance and height that game code sets; a while after the drag it eases back behind. Game
// code that turns the rig itself (its reset at a hand-over) brings the view back behind at once.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace hw {

class VehicleController;

class VehicleCamera : public Behaviour {
public:
    enum Mode { ThirdPerson = 0, FirstPerson = 1 };
    Ref<VehicleController> target;
    int mode = ThirdPerson;
    float distance = 10;            // m behind the target, along the ground
    float height = 4;               // m above the target
    float verticalOffset = 0;       // m above the target's origin where the view aims
    float followRate = 6;           // 1/s: how quickly the camera catches up
    float turnRate = 3;             // 1/s: how quickly it swings round behind a turning target
    float orbitSpeed = 0.25f;       // degrees of orbit per reference pixel of drag
    float stickOrbitRate = 120;     // degrees a second of orbit at full tilt of the gamepad's right stick
    float minPitch = 5;             // degrees: the view sinks no lower above the target's horizon...
    float maxPitch = 80;            // ...and rises no higher (short of looking straight down)
    float orbitReturnDelay = 1.5f;  // s after the drag ends before the view eases back behind
    float orbitReturnRate = 2;      // 1/s: how quickly it eases back
    float orbitYaw = 0;             // degrees, the view swung to the right of behind the target
    float orbitPitch = 0;           // degrees, the view raised above the preset's own angle

    void setTarget(VehicleController* v);
    void changeCamera();
    // A drag of the camera pad (reference pixels, x right, y down); `held` while a pointer
    // stays on the pad, which keeps the view from easing back.
    void drag(glm::vec2 pixels, bool held);
    // The gamepad's right stick over `dt` seconds (x right, y up): up looks up, like a drag up.
    void steer(glm::vec2 stick, double dt);
    bool firstPerson() const { return mode == FirstPerson; }
    // Moves the rig for `dt` seconds of following; the engine calls it every frame.
    void follow(double dt);

    void describe(Schema& s) override;
    void afterLoad() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

private:
    const VehicleController* lastTarget_ = nullptr;
    float yaw_ = 0;        // radians, the swung heading the camera sits behind
    float sinceDrag_ = 0;  // s of following since the pad last moved or was let go
    bool held_ = false;
    glm::quat turned_{1, 0, 0, 0};  // the rig's rotation as the last follow left it
    void settleOrbit(float dt, float baseElevation);
};

}  // namespace hw
