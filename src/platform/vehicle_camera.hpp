#pragma once
// The follow camera of the vehicle package. It moves its own object (the camera rig): behind and
// above its target in the third-person view, at the driver's eye in the first-person view.
// A drag on the camera pad (or the gamepad's right stick) orbits the third-person view round the target on top of the
// distance and height that game code sets; a while after the drag it eases back behind. Game
// code that turns the rig itself (its reset at a hand-over) brings the view back behind at once.
//
// With a trailer hitched it sits behind the whole rig (the mean heading of cab and trailer, aimed
// a little back from the cab), so the trailer stays on screen through a turn; it looks a little
// into turns, climbs and aims behind while reversing, and is pulled in front of any solid static
// collider (buildings, gantries, the ground) between the view's aim and where it would sit.
// It never stands inside the rig it follows: the sweep looks past moving bodies, so the cab's
// and the trailers' own bounds are kept clear after it (the camera rises over them), and a
// target put somewhere else at once (a respawn, a stage that places the truck) is seen from
// behind at once rather than flown to through whatever lies between. It sits high enough to see
// the road a little way beyond the target over its top (the route's chevrons start there).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace hw {

class SceneObject;
class VehicleController;

// The boxes the solid shapes under `root` are drawn in, each the world matrix of the unit cube
// round its centre; with `ownOnly` what rides on a body of its own (a trailer, a load) is left out.
// See-through shapes (a water spray) do not count.
void drawnBoxes(const SceneObject& root, bool ownOnly, std::vector<glm::mat4>& out);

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
    float lookIntoTurn = 0.5f;      // s of the rig's turning by which the view's aim leads it
    float reverseRise = 4;          // m the camera climbs while reversing...
    float reverseLookBack = 6;      // ...and m behind the rig its aim moves, to show what is behind
    float trailerAim = 0.3f;        // share of the way from the cab to the trailer the view aims at
    float clearance = 0.35f;        // m, the radius kept clear round the camera
    float jumpDistance = 4;         // m a target moves in one frame beyond its speed: put, not driven
    float aimAhead = 0.12f;         // share of the view's distance ahead of the target it aims at
    float seeAhead = 16;            // m of road beyond the target's far edge seen over its top (0: off)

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
    float lastHeading_ = 0;         // radians, the rig's heading at the last follow
    float turning_ = 0;             // radians a second, the rig's smoothed rate of turn
    float reversing_ = 0;           // 0..1, eased towards 1 while the target backs up
    // Where the camera can stand on the way from `from` to `to`, short of solid static colliders.
    glm::vec3 clear(glm::vec3 from, glm::vec3 to) const;
    // `p` lifted over the bounds of the target's own bodies (cab, trailers) it would be inside.
    glm::vec3 outsideRig(const VehicleController& v, glm::vec3 p) const;
    // `p` raised as far as it takes to see the ground `seeAhead` m beyond the target over its own
    // top (a forklift's mast, a tall cab), looking from `p` across the target.
    glm::vec3 overTarget(const VehicleController& v, glm::vec3 p) const;
    glm::vec3 lastAt_{0};  // the target's place at the last follow
    void settleOrbit(float dt, float baseElevation);
};

}  // namespace hw
