/*
 * Builds a game engine with a physics world that tests fill by hand and then step. The constructor
 * makes the engine, turns the log echo off and lays the ground unless told not to; box(),
 * vehicle() and trailer() add their objects through make(). Nothing moves until frames run, which
 * is what seconds() does, so a test can still change a new object before the first step. The
 * references handed out belong to the engine's scene and must not outlive the fixture.
 */
#pragma once
// A small world built in code: ground, and whatever a test adds, stepped by whole frames.

#include <functional>
#include <memory>

#include "app/game.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"

namespace hwtest {

struct PhysicsFixture {
    std::unique_ptr<hw::Engine> engine;
    explicit PhysicsFixture(bool withGround = true, int weather = -1) {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        o.weather = weather;
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        if (withGround) ground();
    }
    hw::Scene& scene() { return engine->scene(); }
    hw::PhysicsWorld& world() { return *hw::PhysicsWorld::of(*engine); }
    hw::VehiclePackage& package() { return *hw::VehiclePackage::of(*engine); }

    // An object whose components are set up by `fill` before it goes live.
    hw::SceneObject& make(const std::string& name, glm::vec3 at, const std::function<void(hw::SceneObject&)>& fill,
                          hw::SceneObject* parent = nullptr) {
        hw::SceneObject& o = scene().createObject(name, parent);
        // Off before the pose and the fields are set, since a component added to a live object
        // could start on its defaults.
        o.setActive(false);
        o.setPosition(at);
        fill(o);
        o.setActive(true);
        return o;
    }
    void ground() {
        make("Ground", {0, 0, 0}, [](hw::SceneObject& o) { o.addComponent<hw::GroundCollider>(); });
    }
    hw::SceneObject& box(const std::string& name, glm::vec3 at, glm::vec3 size, float mass, bool trigger = false,
                         std::string tag = "Untagged") {
        return make(name, at, [&](hw::SceneObject& o) {
            o.setTag(tag);
            auto& c = o.addComponent<hw::BoxCollider>();
            c.size = size;
            c.isTrigger = trigger;
            // Mass 0 adds no RigidBody, which leaves a static collider, as the gates and walls of
            // the tests need.
            if (mass > 0) o.addComponent<hw::RigidBody>().mass = mass;
        });
    }
    // A truck of the given preset: chassis box, a trigger volume on a child, optionally a trailer.
    hw::VehicleController& vehicle(const std::string& name, const std::string& preset, glm::vec3 at,
                                   bool canControl = true) {
        hw::SceneObject& o = make(name, at, [&](hw::SceneObject& v) {
            v.setTag("Player");
            v.addComponent<hw::RigidBody>();
            auto& c = v.addComponent<hw::BoxCollider>();
            c.size = {2.2f, 1.4f, 5.4f};
            c.center = {0, 1.5f, 1.0f};
            auto& vc = v.addComponent<hw::VehicleController>();
            vc.preset = preset;
            vc.canControl = canControl;
        });
        make(
            "Sensor", {0, 0, 0},
            [](hw::SceneObject& s) {
                auto& t = s.addComponent<hw::BoxCollider>();
                t.size = {2.4f, 2.5f, 6.8f};
                t.center = {0, 1.6f, 0};
                t.isTrigger = true;
            },
            &o);
        // make() placed the sensor by world position, so with a truck at x = 10 it would sit 10
        // units away; a zero local position brings it back onto the truck.
        o.child(0)->setLocalPosition({0, 0, 0});
        return *o.getComponent<hw::VehicleController>();
    }
    hw::Trailer& trailer(hw::VehicleController& truck, glm::vec3 at) {
        hw::SceneObject& o = make("Trailer", at, [&](hw::SceneObject& t) {
            t.addComponent<hw::RigidBody>();
            auto& c = t.addComponent<hw::BoxCollider>();
            c.size = {2.4f, 0.6f, 9};
            c.center = {0, 1.3f, 0.5f};
            auto& tr = t.addComponent<hw::Trailer>();
            tr.truck.reset(truck.body());
            tr.hitch = {0, 1.2f, 5.2f};
            // Taken as local offsets, the two points meet for unrotated bodies when the trailer's
            // z is 7.4 below the truck's (5.2 + 2.2).
            tr.truckHitch = {0, 1.2f, -2.2f};
        });
        return *o.getComponent<hw::Trailer>();
    }
    void seconds(double s) {
        // Adding 0.5 before the cut rounds to the nearest frame: 2.5 s gives 150.5 and so 150
        // frames. Without it a product just under a whole number would lose one.
        long n = static_cast<long>(s * 60 + 0.5);
        for (long i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
};

}  // namespace hwtest
