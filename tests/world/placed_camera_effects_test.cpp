// The camera effects where the scenes place them: the garage's orbit, the level-end orbit round
// the truck that was played, and the follow camera's see-through volume on the first map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../play/play_fixture.hpp"
#include "app/game.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/model.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "world/CameraRotateAround.hpp"

namespace {

using hw::SceneObject;

float bearing(glm::vec3 from, glm::vec3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }
float ground(glm::vec3 v) { return std::hypot(v.x, v.z); }
float turned(float before, float after) { return std::remainder(after - before, 360.f); }
// How straight the view looks at a point: 1 dead ahead.
float aimAt(const SceneObject& view, glm::vec3 point) {
    return glm::dot(view.forward(), glm::normalize(point - view.position()));
}

struct Garage {
    std::unique_ptr<hw::Engine> engine;
    SceneObject* camera = nullptr;
    SceneObject* stand = nullptr;
    Garage() {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        engine->saves().setInt("Garage", 1);
        engine->loadSceneNow("MainMenu");
        frames(2);
        camera = engine->scene().findPath("/AllCars/GarageCamera");
        stand = engine->scene().findPath("/AllCars");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    float yaw() const { return bearing(stand->position(), camera->position()); }
    float fov() const { return camera->getComponent<hw::Camera>()->fieldOfView; }
};

TEST(GarageOrbit, TurnsSlowlyAloneFasterOnADragAndLeavesPressesOnButtonsAlone) {
    Garage g;
    ASSERT_TRUE(g.camera && g.stand);
    ASSERT_TRUE(g.stand->activeInHierarchy());
    ASSERT_EQ(hw::Camera::main(g.engine->scene()), g.camera->getComponent<hw::Camera>());
    glm::vec3 truck = g.engine->scene().findPath("/AllCars/Turntable/Truck0")->position() + glm::vec3(0, 1.5f, 0);
    float radius = ground(g.camera->position() - g.stand->position());

    struct Step {
        const char* what;
        bool held, onWidget;
        float turn;  // degrees a frame once settled
        float fov;
    };
    const Step steps[] = {
        {"left alone", false, false, 5 * 0.01f, 60},
        {"dragged right", true, false, 2 * 5, 40},
        {"held on a button", true, true, 5 * 0.01f, 60},
        {"left alone again", false, false, 5 * 0.01f, 60},
    };
    hw::Input& in = g.engine->input();
    for (const Step& s : steps) {
        in.mouseHeld = s.held;
        in.mouseOnWidget = s.onWidget;
        for (int i = 0; i <= 120; ++i) {
            in.mouseDelta = {s.held ? 40.f : 0.f, 0};  // far past the axis' end
            float before = g.yaw();
            g.frames(1);
            if (i == 120) {
                EXPECT_NEAR(turned(before, g.yaw()), s.turn, s.turn * 0.02f) << s.what;
            }
        }
        EXPECT_NEAR(g.fov(), s.fov, 0.01) << s.what;
        // Wherever it has got to, the view stays on the stand and looks at the truck.
        EXPECT_NEAR(ground(g.camera->position() - g.stand->position()), radius, 0.01) << s.what;
        EXPECT_GT(aimAt(*g.camera, truck), 0.97f) << s.what;
    }
    in.mouseHeld = in.mouseOnWidget = false;
}

// The play scene at a first-mode level with the chosen garage truck.
struct Played : hwtest::PlayScene {
    Played(int level, int vehicle) : PlayScene("Forklift", level, vehicle, 2) {}
    SceneObject& truck() { return *gps->Player; }
    hw::PlayerObjects& po() { return *hw::PlayerObjects::instance; }
    // The truck reaches a trigger of that tag where it stands.
    void touch(const std::string& tag) {
        SceneObject& t = engine->scene().createObject(tag, gps->Level.get());
        t.setTag(tag);
        t.setPosition(truck().position() + glm::vec3(0, 0, 4));
        auto& c = t.addComponent<hw::BoxCollider>();
        c.isTrigger = true;
        po().onTriggerEnter(c);
    }
};

TEST(LevelEndOrbit, CirclesTheTruckThatWasPlayedUntilTheCompletePanel) {
    for (int vehicle : {0, 3}) {
        Played p(2, vehicle);
        ASSERT_EQ(p.gps->Player.get(), p.gps->TotalCars.at(vehicle).get());
        p.touch("drop");
        p.seconds(0.2);
        SceneObject& view = *p.po().PlayerInnerCam;
        ASSERT_TRUE(view.activeInHierarchy()) << vehicle;
        ASSERT_EQ(hw::CameraRotateAround::instance, view.getComponent<hw::CameraRotateAround>());
        EXPECT_EQ(hw::Camera::main(p.engine->scene()), view.getComponent<hw::Camera>()) << vehicle;
        glm::vec3 centre = p.truck().position();
        glm::vec3 at = view.position();
        float before = bearing(centre, at);
        p.seconds(1);
        // 40 degrees a second about the truck, at the same distance and height, looking at it.
        EXPECT_NEAR(turned(before, bearing(centre, view.position())), 40, 1.5) << vehicle;
        EXPECT_NEAR(ground(view.position() - centre), ground(at - centre), 0.05) << vehicle;
        EXPECT_NEAR(view.position().y, at.y, 0.05) << vehicle;
        EXPECT_GT(aimAt(view, centre), 0.95f) << vehicle;
        p.seconds(1.5);
        EXPECT_TRUE(p.gps->GameCompletePanel->activeSelf()) << vehicle;
    }
}

// The follow camera never goes into a building: parked with the hospital where the camera would
// stand, it stops on the truck's side of the wall, and the walls stay as they are.
TEST(SeeThroughBuildings, TheFollowCameraStopsShortOfABuildingBehindTheTruck) {
    Played p(14, 0);
    // The trailer would stand in the building: the truck goes alone.
    p.po().Model_Trailers->setActive(false);
    SceneObject& hospital = *p.at("/FirstModeWorld/Places/Hospital/Building").parent();
    SceneObject& building = *hospital.find("Building");
    // Its walls are its model's meshes (the block's `Look`): the least of their fades, 1 when opaque.
    std::vector<const hw::ModelMesh*> meshes;
    std::function<void(const SceneObject&)> gather = [&](const SceneObject& o) {
        for (const hw::ModelMesh* m : o.getComponents<hw::ModelMesh>()) meshes.push_back(m);
        for (std::size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i));
    };
    gather(building);
    ASSERT_FALSE(meshes.empty());
    auto walls = [&] {
        float a = 1;
        for (const hw::ModelMesh* m : meshes) a = std::min(a, m->alpha);
        return a;
    };
    EXPECT_EQ(walls(), 1);
    auto& cameras = hw::VehiclePackage::of(*p.engine)->cameras();
    ASSERT_FALSE(cameras.empty());
    SceneObject& camera = cameras.front()->object();
    auto park = [&](glm::vec3 at) {
        auto& body = *p.truck().getComponent<hw::RigidBody>();
        body.isKinematic = true;
        p.truck().setPosition(at);
        p.truck().setEulerAngles({0, 0, 0});
        p.seconds(2.5);
    };
    // North of the hospital (its north wall at z 798), facing north: 16 m behind would be inside.
    park({200, 0.5f, 806});
    glm::vec3 c = camera.position();
    EXPECT_GT(c.z, 798) << "camera at " << c.x << ", " << c.y << ", " << c.z;
    EXPECT_LT(c.z, 806);
    EXPECT_GT(c.y, 0.5f);
    EXPECT_EQ(walls(), 1);
    // In the open the camera stands back at its full distance again.
    park({0, 0.5f, 430});
    EXPECT_LT(camera.position().z, 430 - 12);
    EXPECT_EQ(walls(), 1);
}

}  // namespace
