// The follow camera's orbit: a drag of the camera pad swings the view round the target on top of
// the preset, within the pitch range, and a while after the drag it eases back behind.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.hpp"

using hwtest::PhysicsFixture;

namespace {

struct Orbit {
    PhysicsFixture f;
    hw::VehicleController& truck = f.vehicle("Truck", "truck3", {0, 0.1f, 0});
    hw::SceneObject& rig = f.make("CarCamera", {0, 50, 50}, [](hw::SceneObject& o) {
        auto& c = o.addComponent<hw::VehicleCamera>();
        c.distance = 16;
        c.height = 7.5f;
    });
    hw::VehicleCamera& cam = *rig.getComponent<hw::VehicleCamera>();

    Orbit() {
        cam.setTarget(&truck);
        f.package().scripted = {.handBrake = true};
        f.seconds(0.5);
    }
    void drag(glm::vec2 pixels, bool held = false) {
        f.engine->input().onScreen.cameraDrag = pixels;
        f.engine->input().onScreen.cameraHeld = held;
        f.seconds(1.0 / 60);
    }
    glm::vec3 offset() const { return rig.position() - truck.object().position(); }
    // Degrees the camera has swung round from straight behind (positive: the view turned right),
    // and how far it looks down on the target.
    float yaw() const {
        glm::vec3 o = offset(), fw = truck.object().forward();
        float behind = std::atan2(-fw.x, -fw.z);
        float a = std::atan2(o.x, o.z) - behind;
        return glm::degrees(std::remainder(a, glm::two_pi<float>()));
    }
    float pitch() const {
        glm::vec3 o = offset();
        return glm::degrees(std::atan2(o.y, std::hypot(o.x, o.z)));
    }
    bool lookingAtTarget() const {
        glm::vec3 to = glm::normalize(truck.object().position() - rig.position());
        return glm::dot(rig.forward(), to) > 0.9f;
    }
};

const float presetPitch = glm::degrees(std::atan2(7.5f, 16.f));

TEST(CameraOrbit, ADragTurnsTheViewRoundTheTargetByItsAngle) {
    struct Case {
        glm::vec2 drag;
        float yaw, pitch;  // degrees of orbit the drag asks for
    } cases[] = {
        {{100, 0}, 25, 0},                        // right: the view turns right
        {{-60, 0}, -15, 0},                       //
        {{0, 40}, 0, 10},                         // down: the camera rises to look down
        {{0, -40}, 0, -10}, {{800, 0}, -160, 0},  // the long way round comes out the short way
    };
    for (const auto& c : cases) {
        Orbit o;
        o.drag(c.drag);
        o.f.seconds(1.0 / 60);
        EXPECT_NEAR(o.cam.orbitYaw, c.yaw, 0.01f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(o.cam.orbitPitch, c.pitch, 0.01f);
        o.f.seconds(1);  // the rig catches up, well before the view eases back
        EXPECT_NEAR(o.yaw(), c.yaw, 1) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(o.pitch(), presetPitch + c.pitch, 1);
        EXPECT_NEAR(glm::length(o.offset()), std::hypot(16.f, 7.5f), 0.2f);  // the preset's reach
        EXPECT_TRUE(o.lookingAtTarget());
    }
    Orbit o;
    o.drag({100, 0});
    o.f.seconds(1);
    EXPECT_GT(o.rig.forward().x, 0.2f);  // the truck faces +z; turned right is toward +x
}

TEST(CameraOrbit, PitchStaysBetweenAboveTheGroundAndShortOfStraightDown) {
    struct Case {
        float drag, pitch;
    } cases[] = {{2000, 80}, {-2000, 5}};
    for (auto [drag, pitch] : cases) {
        Orbit o;
        o.drag({0, drag});
        o.f.seconds(1);
        EXPECT_NEAR(o.pitch(), pitch, 1) << drag;
        EXPECT_GT(o.rig.position().y, o.truck.object().position().y);
        EXPECT_TRUE(o.lookingAtTarget());
    }
}

TEST(CameraOrbit, EasesBackBehindOnlyAWhileAfterThePadIsLetGo) {
    Orbit o;
    o.drag({120, 20}, true);
    o.drag({0, 0}, true);
    o.f.engine->input().onScreen.cameraHeld = true;  // a finger resting on the pad
    o.f.seconds(3);
    EXPECT_NEAR(o.cam.orbitYaw, 30, 0.01f);
    o.drag({0, 0}, false);
    o.f.seconds(o.cam.orbitReturnDelay - 0.1);
    EXPECT_NEAR(o.cam.orbitYaw, 30, 0.01f);
    EXPECT_NEAR(o.yaw(), 30, 1);
    o.f.seconds(4);
    EXPECT_EQ(o.cam.orbitYaw, 0);
    EXPECT_EQ(o.cam.orbitPitch, 0);
    EXPECT_NEAR(o.yaw(), 0, 1);
    EXPECT_NEAR(o.pitch(), presetPitch, 1);
}

TEST(CameraOrbit, PresetsChangedByGameCodeApplyUnderTheOrbit) {
    Orbit o;
    o.drag({100, 0});
    o.cam.distance = 8;
    o.cam.height = 2.5f;
    o.f.seconds(1);
    EXPECT_NEAR(o.yaw(), 25, 1);
    EXPECT_NEAR(glm::length(o.offset()), std::hypot(8.f, 2.5f), 0.2f);
    EXPECT_NEAR(o.pitch(), glm::degrees(std::atan2(2.5f, 8.f)), 1);
}

TEST(CameraOrbit, ResettingTheRigOrANewTargetBringsTheViewBehind) {
    Orbit o;
    o.drag({100, 40});
    o.f.seconds(0.5);
    o.rig.setRotation(glm::quat(1, 0, 0, 0));  // game code's reset of the camera rig
    o.f.seconds(1.0 / 60);
    EXPECT_EQ(o.cam.orbitYaw, 0);
    EXPECT_EQ(o.cam.orbitPitch, 0);

    auto& car = o.f.vehicle("Car", "sports_car", {40, 0.1f, 40}, false);
    o.drag({100, 40});
    o.cam.setTarget(&car);
    o.f.seconds(1.0 / 60);
    EXPECT_EQ(o.cam.orbitYaw, 0);
    glm::vec3 off = o.rig.position() - car.object().position();
    EXPECT_LT(glm::dot(off, car.object().forward()), -15);  // straight behind the new one
}

TEST(CameraOrbit, FirstPersonAndPauseIgnoreTheDrag) {
    Orbit o;
    o.drag({100, 0});
    o.f.seconds(1);
    o.f.engine->setTimeScale(0);
    glm::vec3 held = o.rig.position();
    o.drag({200, 100});
    o.f.seconds(2);
    EXPECT_EQ(o.rig.position(), held);
    EXPECT_NEAR(o.cam.orbitYaw, 25, 0.01f);  // nothing saved up for when play goes on
    o.f.engine->setTimeScale(1);

    o.cam.changeCamera();
    o.drag({100, 0});
    glm::vec3 eye = glm::vec3(o.truck.object().worldMatrix() * glm::vec4(o.truck.tuning()->driverEye, 1));
    EXPECT_LT(glm::length(o.rig.position() - eye), 0.01f);
    EXPECT_EQ(o.cam.orbitYaw, 0);
    o.cam.changeCamera();
    o.f.seconds(1);
    EXPECT_NEAR(o.yaw(), 0, 1);  // back outside, seen from behind
}

}  // namespace

namespace {

TEST(CameraOrbit, TheRightStickTurnsTheViewAtItsRateAndHoldsItWhileTilted) {
    Orbit o;
    auto& stick = o.f.engine->input().gamepad.rightStick;
    stick = {1, 0};  // full right for half a second
    o.f.seconds(0.5);
    EXPECT_NEAR(o.cam.orbitYaw, o.cam.stickOrbitRate * 0.5f, 3);
    stick = {0, 0.5f};  // half up: the view looks up, the camera sinks
    o.f.seconds(0.1);
    EXPECT_LT(o.cam.orbitPitch, 0);
    float held = o.cam.orbitYaw;
    o.f.seconds(1);  // still tilted up: no easing back meanwhile
    EXPECT_NEAR(o.cam.orbitYaw, held, 0.01f);
    stick = {0, 0};
    o.f.seconds(o.cam.orbitReturnDelay + 3);
    EXPECT_NEAR(o.cam.orbitYaw, 0, 0.5f);
}

}  // namespace
