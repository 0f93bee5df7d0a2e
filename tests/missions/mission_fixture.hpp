#pragma once
// The play scene at a level, with a way to touch the player's vehicle with a tagged trigger as
// the physics would, and to read what the player sees.

#include <gtest/gtest.h>

#include <string>

#include "../play/play_fixture.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"

namespace hwtest {

struct MissionScene : PlayScene {
    hw::PlayerObjects* po = nullptr;

    MissionScene(const std::string& mode, int level) : PlayScene(mode, level, 0, 2) {
        po = hw::PlayerObjects::instance;
        if (!po) throw std::runtime_error("no PlayerObjects");
    }

    // A trigger with that tag under the level root, where the truck stands; the truck enters it.
    hw::SceneObject& touch(const std::string& tag) {
        hw::SceneObject& t = engine->scene().createObject(tag, gps->Level.get());
        t.setTag(tag);
        t.setPosition(truck().position() + glm::vec3(0, 0, 4));
        auto& c = t.addComponent<hw::BoxCollider>();
        c.isTrigger = true;
        po->onTriggerEnter(c);
        return t;
    }
    hw::SceneObject& truck() { return *gps->TotalCars.at(0); }
    hw::RigidBody& truckBody() { return *truck().getComponent<hw::RigidBody>(); }
    bool frozen() { return truckBody().isKinematic && truckBody().drag == 20; }
    bool won() { return gps->GameCompletePanel->activeSelf(); }
    bool lost() { return gps->GameOverPanel->activeSelf(); }
    bool logged(const std::string& line) { return engine->log().contains(line); }
    bool followCameraOn() { return gps->DriveCarCameraComponent->getComponent<hw::Camera>()->enabled(); }
    hw::SceneObject* group(int n) { return gps->Level->child(static_cast<std::size_t>(n)); }
};

}  // namespace hwtest
