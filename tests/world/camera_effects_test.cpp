// The camera effects: shake, the two orbits, see-through buildings, the minimap, the frame-rate
// text and the arc points.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/model.hpp"
#include "platform/render.hpp"
#include "platform/ui.hpp"
#include "world/CameraRotateAround.hpp"
#include "world/CameraShake.hpp"
#include "world/CameraTransparentTrigger.hpp"
#include "world/FpsScript.hpp"
#include "world/Minimap.hpp"
#include "world/Rotate.hpp"
#include "world/SlerpySlerp.hpp"
#include "world_fixture.hpp"

namespace {

using hw::SceneObject;
using hwtest::WorldFixture;

// The expected timers, angles and distances below count on frames of this length, in seconds.
constexpr double Dt = 1.0 / 60;

// The heading of a direction in degrees: 0 along +z, 90 along +x, and 180 or -180 along -z. Height
// is ignored, and differences across that seam need wrapping.
float yawOf(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

// Members are built in the order they are declared, so the vehicle must come before the camera it
// carries and the camera before the shaker that points to it.
struct ShakeRig : WorldFixture {
    ShakeRig() : WorldFixture(false) {}
    // The camera rides on a vehicle away from the origin, as the follow views do.
    SceneObject& vehicle = make("Vehicle", {100, 0, 40}, [](SceneObject&) {});
    SceneObject& camera = make(
        "Camera", {0, 0, 0},
        [](SceneObject& o) {
            // The seat is a local position: with the vehicle at (100, 0, 40) the camera stands at
            // (100, 2, 35) in the world.
            o.setLocalPosition({0, 2, -5});
        },
        &vehicle);
    hw::CameraShake& shake = *make("Shaker", {0, 0, 0}, [&](SceneObject& o) {
                                  o.addComponent<hw::CameraShake>().cameraTransform.reset(&camera);
                              }).getComponent<hw::CameraShake>();
    // Runs exactly one frame with the key down. That frame already belongs to the shake, so one
    // frame time is gone from the timer on return.
    void space() {
        engine->input().press(hw::Key::Space);
        frame();
        engine->input().release(hw::Key::Space);
    }
    // Measured in the vehicle's space, so the vehicle's own place in the world does not enter into
    // it.
    float offset() const { return glm::length(camera.localPosition() - glm::vec3(0, 2, -5)); }
};

TEST(CameraShake, SpaceShakesWithinTheAmountTimesTheFrameTimeForItsDuration) {
    ShakeRig r;
    r.frame();
    // The first frame stores the local seat, which must happen before any shake moves the camera.
    EXPECT_EQ(r.shake.orignalCameraPos, glm::vec3(0, 2, -5));
    r.space();
    EXPECT_TRUE(r.shake.canShake);
    EXPECT_NEAR(r.shake._shakeTimer, 2 - Dt, 1e-4);
    EXPECT_TRUE(r.logged("CheckShakeAmount"));
    float most = 0;
    bool moved = false;
    // With the frame in space(), this makes 119 of the 120 frames that 2 seconds hold, so the
    // shake is still running at the last one.
    for (int i = 0; i < 118; ++i) {
        glm::vec3 before = r.camera.localPosition();
        r.frame();
        most = std::max(most, r.offset());
        moved |= r.camera.localPosition() != before;
    }
    EXPECT_TRUE(moved);
    // The bound is 0.7 / 60, about 0.0117 units from the seat. It holds for the largest offset of
    // the run, so the shakes do not add up from frame to frame.
    EXPECT_LE(most, 0.7f * Dt + 1e-5f);
    // Past its duration the camera stays at its last shaken place.
    r.frames(3);
    // By now 122 frames have passed and the timer has run out, so ten more must leave the camera
    // exactly where it is.
    glm::vec3 last = r.camera.localPosition();
    r.frames(10);
    EXPECT_LE(r.shake._shakeTimer, 0);
    EXPECT_EQ(r.camera.localPosition(), last);
    // Putting it back restores its seat on the vehicle.
    r.shake.ShakeOnZero = true;
    // The flag is a request that the component clears once it has been served.
    r.frame();
    EXPECT_FALSE(r.shake.ShakeOnZero);
    EXPECT_TRUE(r.logged("ShakeResetPosition"));
    EXPECT_EQ(r.camera.localPosition(), glm::vec3(0, 2, -5));
    // The world position shows that the seat was put back as a local one. Written as a world
    // position, (0, 2, -5) would have left the vehicle behind.
    EXPECT_NEAR(glm::length(r.camera.position() - glm::vec3(100, 2, 35)), 0, 1e-4);
}

TEST(CameraShake, SpaceDuringAShakeRestartsItForTheFullDuration) {
    ShakeRig r;
    r.frame();
    r.space();
    r.frames(60);
    // Sixty-one frames have passed since the shake began: 2 - 61/60 = 1 - 1/60.
    EXPECT_NEAR(r.shake._shakeTimer, 1 - Dt, 1e-3);
    r.space();
    // The second press sets the timer back to 2 and does not add to the second that was left,
    // which would have given nearly 3.
    EXPECT_NEAR(r.shake._shakeTimer, 2 - Dt, 1e-4);
}

TEST(CameraRotateAround, OrbitsThePlayerAtItsSpeedWhileTheFlagIsSet) {
    WorldFixture f(false);
    SceneObject& player = f.make("Player", {10, 0, 10}, [](SceneObject&) {});
    SceneObject& cam = f.make("Camera", {10, 3, 0}, [](SceneObject&) {});
    auto& orbit = *f.make("Orbit", {0, 0, 0}, [&](SceneObject& o) {
                        auto& b = o.addComponent<hw::CameraRotateAround>();
                        b.RotateCamera.reset(&cam);
                        b.Player.reset(&player);
                    }).getComponent<hw::CameraRotateAround>();
    // The component makes itself reachable through the static instance as soon as it is set up,
    // before any frame has run.
    EXPECT_EQ(hw::CameraRotateAround::instance, &orbit);
    f.frames(60);
    // Without the flag a full second leaves the camera untouched, so the turn measured below comes
    // from the second run alone.
    EXPECT_EQ(cam.position(), glm::vec3(10, 3, 0));
    orbit.CheckForRotate = true;
    f.frames(60);
    // The offset starts as (0, 3, -10). One second at 40 degrees per second turns it about the
    // vertical axis, to roughly (-6.4, 3, -7.7), while its length and height stay the same.
    glm::vec3 d = cam.position() - player.position();
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 10, 1e-3);
    EXPECT_NEAR(d.y, 3, 1e-4);
    // From straight south, 40 degrees about the up axis.
    EXPECT_NEAR(yawOf(d), -180 + 40, 0.05);
}

// A view 8 units behind the vehicle and 2 above it. The field of view starts at 50, between the 40
// seen during a drag and the 60 seen at rest, so a change either way shows. The vehicle is
// declared first because the view's component refers to it.
struct OrbitRig : WorldFixture {
    OrbitRig() : WorldFixture(false) {}
    SceneObject& root = make("Vehicle", {0, 0, 0}, [](SceneObject&) {});
    SceneObject& cam = make("View", {0, 2, -8}, [&](SceneObject& o) {
        o.addComponent<hw::Camera>().fieldOfView = 50;
        o.addComponent<hw::Rotate>().vehicleRoot.reset(&root);
    });
    hw::Rotate& rotate = *cam.getComponent<hw::Rotate>();
    float fov() const { return cam.getComponent<hw::Camera>()->fieldOfView; }
};

TEST(Rotate, LeftAloneItTurnsSlowlyAndAMouseDragTurnsByTheClampedAxis) {
    OrbitRig r;
    // The turn speed and the field of view ease toward their goals, so ten seconds are run before
    // the settled values are read.
    r.frames(600);
    EXPECT_NEAR(r.rotate.x, 5 * 0.02f, 1e-4);
    EXPECT_NEAR(r.fov(), 60, 0.01);
    // The view circles at its own height, so its distance is taken from the point 2 above the
    // vehicle: still the 8 it began with.
    EXPECT_NEAR(glm::length(r.cam.position() - glm::vec3(0, 2, 0)), 8, 1e-3);

    r.rotate.checkbutton = true;
    r.engine->input().mouseHeld = true;
    // The speed climbs toward the drag's goal over many frames. However far the mouse moves in one
    // of them, the axis is clamped, which limits the speed to 2 * 5 = 10.
    for (int i = 0; i < 300; ++i) {
        r.engine->input().mouseDelta = {100, 0};  // far past the axis' end
        r.frame();
    }
    EXPECT_NEAR(r.rotate.x, 2 * 5, 1e-3);
    EXPECT_EQ(r.fov(), 40);
    float before = yawOf(r.cam.position());
    r.engine->input().mouseDelta = {100, 0};
    r.frame();
    // The heading may jump from 180 to -180 in this frame: 175 to -175 is a difference of -350,
    // which remainder turns back into 10. A settled speed of 10 therefore means 10 degrees per
    // frame.
    EXPECT_NEAR(std::remainder(yawOf(r.cam.position()) - before, 360.f), 10, 0.05);
    r.engine->input().mouseHeld = false;
    r.frames(300);
    // With checkbutton still set, the idle speed settles at 0.05, half of the 0.1 reached at the
    // start without it.
    EXPECT_NEAR(r.rotate.x, 5 * 0.01f, 1e-3);
    EXPECT_EQ(r.fov(), 60);
}

TEST(Rotate, OnlyOneMovingFingerTurnsIt) {
    OrbitRig r;
    auto& touches = r.engine->input().touches;
    touches = {{hw::Touch::Began, 7, {300, 200}}};
    r.frame();
    // The finger travels 30 pixels per frame under one id and ends at 300 + 300 * 30 = 9300, where
    // the next touch rests.
    for (int i = 1; i <= 300; ++i) {
        touches = {{hw::Touch::Moved, 7, {300.f + 30.f * float(i), 200}}};
        r.frame();
    }
    EXPECT_NEAR(r.rotate.x, 2 * 5, 1e-3);
    touches = {{hw::Touch::Stationary, 7, {9300, 200}}};
    // A resting finger keeps the speed it had: the view neither slows to the idle turn nor speeds
    // up.
    r.frames(30);
    EXPECT_NEAR(r.rotate.x, 2 * 5, 1e-3);
    // With two fingers moving, neither counts as a drag, and the speed falls back to the idle 0.1.
    touches = {{hw::Touch::Moved, 7, {9300, 200}}, {hw::Touch::Moved, 8, {100, 100}}};
    r.frames(600);
    EXPECT_NEAR(r.rotate.x, 5 * 0.02f, 1e-3);
}

// A finger that came down on a button is the button's: a second finger dragging the view still
// counts as the only one, and the held button alone does not stop the slow turn.
TEST(Rotate, FingersOnWidgetsAreLeftToThem) {
    OrbitRig r;
    auto& touches = r.engine->input().touches;
    hw::Touch button{hw::Touch::Stationary, 3, {50, 50}};
    button.onWidget = true;
    // The button's touch comes first in the list, so simply taking the first touch or counting all
    // of them would miss the drag.
    touches = {button, {hw::Touch::Began, 7, {300, 200}}};
    r.frame();
    for (int i = 1; i <= 300; ++i) {
        touches = {button, {hw::Touch::Moved, 7, {300.f + 30.f * float(i), 200}}};
        r.frame();
    }
    EXPECT_NEAR(r.rotate.x, 2 * 5, 1e-3);
    // With only the button's touch left, the view must behave as if no finger were down.
    touches = {button};
    r.frames(600);
    EXPECT_NEAR(r.rotate.x, 5 * 0.02f, 1e-3);
}

// A scene for the camera to move through: a tagged building made of two objects, an untagged shed,
// and a depot sharing its material with a truck. The materials come before the objects that wear
// them, as members are built in order.
struct SeeThroughRig : WorldFixture {
    SeeThroughRig() : WorldFixture(false) {}
    hw::Material& material(const std::string& name, glm::vec4 color) {
        return *make(name, {0, 0, 0}, [&](SceneObject& o) {
                    o.addComponent<hw::Material>().color = color;
                }).getComponent<hw::Material>();
    }
    hw::Material& facade = material("Facade", {0.8f, 0.7f, 0.6f, 1});
    hw::Material& shed = material("Shed", {0.3f, 0.3f, 0.3f, 1});
    // Starts at an alpha of 0.4 and is worn by nothing here, so only the trigger's start list can
    // change it.
    hw::Material& glass = material("Glass", {0.5f, 0.6f, 0.9f, 0.4f});
    // A composite building: the collider on the root, the walls below it.
    SceneObject& building = make("Building", {0, 5, 30}, [&](SceneObject& o) {
        o.setTag("Building");
        o.addComponent<hw::BoxCollider>().size = {10, 10, 10};
    });
    SceneObject& walls = make(
        "Walls", {0, 5, 30}, [&](SceneObject& o) { o.addComponent<hw::MeshRenderer>().setMaterial(&facade); },
        &building);
    // Has a collider like the building but no "Building" tag, so entering it must change nothing.
    SceneObject& other = make("Shed", {40, 5, 30}, [&](SceneObject& o) {
        o.addComponent<hw::BoxCollider>().size = {10, 10, 10};
        o.addComponent<hw::MeshRenderer>().setMaterial(&shed);
    });
    // A depot painted like the truck parked by it: one material on both.
    hw::Material& paint = material("Paint", {0.85f, 0.15f, 0.12f, 1});
    SceneObject& depot = make("Depot", {0, 5, 80}, [&](SceneObject& o) {
        o.setTag("Building");
        o.addComponent<hw::BoxCollider>().size = {10, 10, 10};
        o.addComponent<hw::MeshRenderer>().setMaterial(&paint);
    });
    // Stands at x = 20, outside the depot's box of -5 to 5, so the camera inside the depot does
    // not touch the truck.
    SceneObject& truck =
        make("Truck", {20, 1, 80}, [&](SceneObject& o) { o.addComponent<hw::MeshRenderer>().setMaterial(&paint); });
    SceneObject& camera = mover("Camera", {0, 5, 0}, "Untagged", glm::vec3(1), true);
    // The function runs on the spot while the rig is being built, so the glass is in the start
    // list before the first frame.
    hw::CameraTransparentTrigger& trigger = [&]() -> hw::CameraTransparentTrigger& {
        auto& t = camera.addComponent<hw::CameraTransparentTrigger>();
        t.startMat.emplace_back(&glass);
        return t;
    }();
    // Moves the camera in one jump, then runs a few frames so that entering and leaving are
    // noticed before anything is checked.
    void to(glm::vec3 p) {
        camera.setPosition(p);
        frames(3);
    }
};

TEST(CameraTransparentTrigger, ABuildingTheCameraIsInTurnsSeeThroughUntilTheCameraLeavesIt) {
    SeeThroughRig r;
    r.frame();
    // The first frame makes the materials of the start list opaque: the alpha goes from 0.4 to 1
    // and the colour stays.
    EXPECT_EQ(r.glass.color, glm::vec4(0.5f, 0.6f, 0.9f, 1));
    // The building's box reaches from z = 25 to 35, so this puts the camera at its centre.
    r.to({0, 5, 30});
    EXPECT_TRUE(r.logged("CheckEnterTransparent"));
    // Its own colour stays; only the alpha changes.
    EXPECT_EQ(r.facade.color, glm::vec4(0.8f, 0.7f, 0.6f, 0.3f));
    // The facade hangs on a child while the collider and the tag are on the root, so the search
    // for materials has to go below the object that was hit.
    ASSERT_EQ(r.trigger.myMaterials.size(), 1u);
    EXPECT_EQ(r.trigger.myMaterials[0].get(), &r.facade);
    // One jump does two things: it leaves the building, which must turn opaque again, and enters
    // the shed.
    r.to({40, 5, 30});  // an untagged building is left alone
    EXPECT_EQ(r.shed.color.w, 1);
    EXPECT_TRUE(r.logged("CheckExitTransparent"));
    EXPECT_EQ(r.facade.color, glm::vec4(0.8f, 0.7f, 0.6f, 1));
    // Switched off while see-through, the building sends no exit and stays so.
    r.to({0, 5, 30});
    // The facade must still be at 0.3 here from the second entry, which also shows that a building
    // can fade again after it was restored.
    r.building.setActive(false);
    r.to({0, 5, 0});
    EXPECT_EQ(r.facade.color.w, 0.3f);
}

TEST(CameraTransparentTrigger, AMaterialSomethingElseWearsTooStaysOpaque) {
    SeeThroughRig r;
    r.frame();
    r.to({0, 5, 80});
    // The entry is noticed and logged, so the paint stays opaque because the truck wears it too,
    // not because the depot was missed.
    EXPECT_TRUE(r.logged("CheckEnterTransparent"));
    EXPECT_EQ(r.paint.color.w, 1);
    EXPECT_TRUE(r.trigger.myMaterials.empty());
    // Without the truck the depot's paint is its own and fades.
    r.to({0, 5, 0});
    // The sharing is judged on entry, so the camera left the depot first and comes back after this
    // change. A renderer without a material no longer counts as a wearer.
    r.truck.getComponent<hw::MeshRenderer>()->setMaterial(nullptr);
    r.to({0, 5, 80});
    EXPECT_EQ(r.paint.color.w, 0.3f);
}

// Two buildings drawn by the same model node in `Look` children, and a vehicle wearing it too.
struct ModelledSeeThroughRig : WorldFixture {
    ModelledSeeThroughRig() : WorldFixture(false) {}
    // Makes a tagged box with its drawn parts in a child, so the collider and the meshes are on
    // different objects.
    SceneObject& building(const std::string& name, glm::vec3 at) {
        SceneObject& b = make(name, at, [&](SceneObject& o) {
            o.setTag("Building");
            o.addComponent<hw::BoxCollider>().size = {10, 10, 10};
        });
        look(b);
        return b;
    }
    // Hangs the model on the holder at the same place. The file and node names must be set before
    // build, which makes the meshes from them.
    void look(SceneObject& holder) {
        make(
            "Look", holder.position(),
            [&](SceneObject& o) {
                auto& m = o.addComponent<hw::Model>();
                m.model = "landmark_camps";
                m.node = "ArmyTent";
                m.build(engine->assets(), engine->factory(), scene());
            },
            &holder);
    }
    SceneObject& near = building("Near", {0, 5, 30});
    SceneObject& far = building("Far", {40, 5, 30});
    SceneObject& truck = [&]() -> SceneObject& {
        // Gets neither a tag nor a collider: it is here only to show the same node as the
        // buildings.
        SceneObject& t = make("Truck", {20, 1, 80}, [](SceneObject&) {});
        look(t);
        return t;
    }();
    SceneObject& camera = mover("Camera", {0, 5, 0}, "Untagged", glm::vec3(1), true);
    hw::CameraTransparentTrigger& trigger = camera.addComponent<hw::CameraTransparentTrigger>();
    // The fade of every modelled mesh of an object and below it.
    static std::vector<float> alphas(const SceneObject& o) {
        std::vector<float> out;
        for (const hw::ModelMesh* m : o.getComponents<hw::ModelMesh>()) out.push_back(m->alpha);
        for (std::size_t i = 0; i < o.childCount(); ++i)
            for (float a : alphas(*o.child(i))) out.push_back(a);
        return out;
    }
    void to(glm::vec3 p) {
        camera.setPosition(p);
        frames(3);
    }
};

TEST(CameraTransparentTrigger, AModelledBuildingFadesItsOwnMeshesOnlyAndComesBackOpaque) {
    ModelledSeeThroughRig r;
    r.frame();
    // Without this check a model that failed to build would give empty lists, and the comparisons
    // below would hold for no meshes at all.
    ASSERT_FALSE(ModelledSeeThroughRig::alphas(r.near).empty());
    std::size_t meshes = ModelledSeeThroughRig::alphas(r.near).size();
    const hw::ModelMesh* mesh = r.near.find("./Look")->getComponent<hw::ModelMesh>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->asset(), nullptr);
    // A reference into the asset's own material beside a copy of its colour. They can only differ
    // later if the fade was written to the file's material and not to the meshes.
    const hw::ModelMaterial& first = mesh->asset()->materials.at(0);
    glm::vec4 fileColour = first.baseColor;
    r.to({0, 5, 30});
    EXPECT_TRUE(r.logged("CheckEnterTransparent"));
    EXPECT_EQ(ModelledSeeThroughRig::alphas(r.near), std::vector<float>(meshes, 0.3f));
    // The other building and the truck show the same node from the same file: they stay opaque,
    // and so does the file's material.
    EXPECT_EQ(ModelledSeeThroughRig::alphas(r.far), std::vector<float>(meshes, 1.f));
    EXPECT_EQ(ModelledSeeThroughRig::alphas(r.truck), std::vector<float>(meshes, 1.f));
    EXPECT_EQ(first.baseColor, fileColour);
    // Each faded mesh is remembered singly, so leaving the building can restore exactly those.
    EXPECT_EQ(r.trigger.myModels.size(), meshes);
    r.to({0, 5, 0});
    EXPECT_TRUE(r.logged("CheckExitTransparent"));
    EXPECT_EQ(ModelledSeeThroughRig::alphas(r.near), std::vector<float>(meshes, 1.f));
    // Now the roles are swapped, which shows that the fade follows the building entered and not
    // the model it is drawn with.
    r.to({40, 5, 30});
    EXPECT_EQ(ModelledSeeThroughRig::alphas(r.far), std::vector<float>(meshes, 0.3f));
    EXPECT_EQ(ModelledSeeThroughRig::alphas(r.near), std::vector<float>(meshes, 1.f));
}

// A map camera 150 up with a marker below it in the tree, and a player turned by 30 degrees. The
// player is not handed to the minimap here, so each test decides when it gets one.
struct MapRig : WorldFixture {
    MapRig() : WorldFixture(false) {}
    SceneObject& player = make("Player", {30, 1, -40}, [](SceneObject& o) { o.setEulerAngles({0, 30, 0}); });
    SceneObject& screen = make("DriveControl", {0, 0, 0}, [](SceneObject&) {});
    SceneObject& map = make("Map", {0, 150, 0}, [&](SceneObject& o) {
        o.addComponent<hw::Camera>().orthographic = true;
        o.addComponent<hw::Minimap>();
    });
    SceneObject& marker = make(
        "Marker", {0, 0, 0}, [](SceneObject&) {}, &map);
    hw::Minimap& minimap = *map.getComponent<hw::Minimap>();
    // The map counts as drawn only when its camera is enabled and the marker is active.
    bool drawing() const { return map.getComponent<hw::Camera>()->enabled() && marker.activeSelf(); }
};

TEST(Minimap, LooksDownOnThePlayerFromItsOwnHeightWithTheWayAheadUp) {
    MapRig r;
    r.minimap.player.reset(&r.player);
    r.frame();
    EXPECT_TRUE(r.drawing());
    // Only x and z come from the player. The height stays the 150 the map was placed at, not the
    // player's 1.
    EXPECT_NEAR(glm::length(r.map.position() - glm::vec3(30, 150, -40)), 0, 1e-3);
    EXPECT_NEAR(glm::length(r.map.forward() - glm::vec3(0, -1, 0)), 0, 1e-4);
    // The player stands level here, so the top of the map is exactly its forward direction, about
    // (0.5, 0, 0.87).
    EXPECT_NEAR(glm::length(r.map.up() - r.player.forward()), 0, 1e-4);
    // A vehicle nosing up a ramp does not tip the map.
    r.player.setEulerAngles({-12, 30, 3});
    r.player.setPosition({35, 6, -20});
    r.frame();
    EXPECT_NEAR(glm::length(r.map.position() - glm::vec3(35, 150, -20)), 0, 1e-3);
    EXPECT_NEAR(glm::length(r.map.forward() - glm::vec3(0, -1, 0)), 0, 1e-4);
    // Of the three angles only the heading of 30 degrees reaches the map; the pitch of -12 and the
    // roll of 3 are dropped, and the climb to a height of 6 does not lift it.
    EXPECT_NEAR(yawOf(r.map.up()), 30, 0.01);
}

TEST(Minimap, HidesWithoutAVehicleAndWhileItsScreenIsOff) {
    MapRig r;
    r.frame();  // no player, no play scene to take one from
    EXPECT_FALSE(r.drawing());
    r.minimap.player.reset(&r.player);
    r.minimap.ShownWith.reset(&r.screen);
    r.frame();
    EXPECT_TRUE(r.drawing());
    r.screen.setActive(false);
    r.frame();
    EXPECT_FALSE(r.drawing());
    // The screen is switched on again first, so that only the loss of the player can hide the map
    // in the last check.
    r.screen.setActive(true);
    r.engine->destroy(r.player);
    r.frames(2);
    EXPECT_FALSE(r.drawing());
}

TEST(FpsScript, RefreshesOncePerRefreshRateOfRealTimeAlsoWhilePaused) {
    WorldFixture f(false);
    auto& text = *f.make("Fps", {0, 0, 0}, [](SceneObject& o) { o.addComponent<hw::Text>(); }).getComponent<hw::Text>();
    f.make("Counter", {0, 0, 0}, [&](SceneObject& o) { o.addComponent<hw::FpsScript>().fpsText.reset(&text); });
    // With the game's time stopped, the counter can advance only on real time, which is what the
    // frame lengths given below stand for.
    f.engine->setTimeScale(0);
    const std::string scene = "scenes/" + f.scene().name() + ".json";
    // Off (the default): the readout hides and is not written.
    f.frame(1.5);
    EXPECT_FALSE(text.object().activeSelf());
    EXPECT_TRUE(text.text.empty());
    f.engine->settings().showFps = true;
    int refreshes = 0;
    for (int i = 0; i < 12; ++i) {
        // The text is blanked before each frame, so anything found in it afterwards was written by
        // that very frame.
        text.text = "";
        f.frame(0.25);
        if (!text.text.empty()) {
            ++refreshes;
            // Frames of 0.25 s make 1 / 0.25 = 4 per second, followed by the path of the running
            // scene.
            EXPECT_EQ(text.text, "4 FPS " + scene);
        }
    }
    // Twelve frames of 0.25 s are 3 seconds and bring three writes, so the text refreshes once a
    // second and not with each frame.
    EXPECT_EQ(refreshes, 3);  // 3 s of real time
    EXPECT_TRUE(text.object().activeSelf());
}

// One arc to evaluate: count is the number of steps asked for, points the number of results
// expected, normally count + 1.
struct Arc {
    glm::vec3 start, end, center;
    int count;
    std::size_t points;
};

class SlerpPoints : public testing::TestWithParam<Arc> {};

// Each point keeps to the arc: its distance from the centre goes evenly from the start's to
// the end's, and so does its angle; the ends are the given points.
TEST_P(SlerpPoints, RunFromStartToEndRoundTheCentre) {
    const Arc& a = GetParam();
    auto pts = hw::SlerpySlerp::EvaluateSlerpPoints(a.start, a.end, a.center, a.count);
    // The size has to hold before front and back are read, as both are undefined on an empty list.
    ASSERT_EQ(pts.size(), a.points);
    EXPECT_NEAR(glm::length(pts.front() - a.start), 0, 1e-4);
    // A count of zero or less gives the start alone. Leaving here also avoids dividing by that
    // count below.
    if (a.points == 1) return;
    EXPECT_NEAR(glm::length(pts.back() - a.end), 0, 1e-3);
    glm::vec3 s = a.start - a.center, e = a.end - a.center;
    float total = std::acos(glm::dot(glm::normalize(s), glm::normalize(e)));
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // In the second arc t is 1/4 at point 1, so the distance must be 2 + (4 - 2) / 4 = 2.5 and
        // the angle 90 / 4 = 22.5 degrees.
        float t = float(i) / float(a.count);
        glm::vec3 p = pts[i] - a.center;
        EXPECT_NEAR(glm::length(p), glm::length(s) + (glm::length(e) - glm::length(s)) * t, 1e-3) << i;
        // Rounding can push the dot product of two nearly equal directions just past 1, where acos
        // gives no number, so it is clamped.
        float angle = std::acos(std::clamp(glm::dot(glm::normalize(s), glm::normalize(p)), -1.f, 1.f));
        EXPECT_NEAR(angle, total * t, 1e-3) << i;
    }
}

// The angle is measured from the start without a side. That lets the half turn pass whichever way
// it goes, since opposite ends do not fix a plane for the arc.
INSTANTIATE_TEST_SUITE_P(Arcs, SlerpPoints,
                         testing::Values(Arc{{11, 2, 3}, {1, 2, 13}, {1, 2, 3}, 2, 3},  // a quarter turn, radius 10
                                         Arc{{2, 0, 0}, {0, 4, 0}, {0, 0, 0}, 4, 5},    // the radius grows on the way
                                         Arc{{5, 1, 0}, {0, 1, 5}, {0, 1, 0}, 15, 16},  // the layout's own step count
                                         Arc{{5, 0, 0}, {-5, 0, 0}, {0, 0, 0}, 2, 3},   // a half turn: some way round
                                         Arc{{3, 0, 0}, {0, 3, 0}, {0, 0, 0}, 0, 1},    // no steps: the start alone
                                         Arc{{3, 0, 0}, {0, 3, 0}, {0, 0, 0}, -4, 1}));

}  // namespace
