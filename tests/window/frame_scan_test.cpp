// The window's one walk over the scene a frame: what it takes, what it leaves, and the world
// matrices it works out on the way down.

#include "app/frame_scan.hpp"

#include <gtest/gtest.h>

#include "../platform/fixture.hpp"
#include "app/mesh.hpp"

namespace {

// Builds one small scene with a decoy for each rule, scans it, then switches the inactive branch
// on and scans again.
TEST(FrameScan, TakesTheLiveComponentsWithTheirWorldMatrices) {
    auto e = hwtest::testEngine();
    hw::Scene& s = e->scene();
    hw::SceneObject& truck = s.createObject("Truck");
    truck.setLocalPosition({10, 0, -4});
    // A turned child under an unevenly scaled parent gets a sheared matrix, so a wrong
    // multiplication order or a dropped parent shows up.
    truck.setLocalEulerAngles({0, 30, 0});
    truck.setLocalScale({2, 1, 1});
    hw::SceneObject& cab = s.createObject("Cab", &truck);
    cab.setLocalPosition({0, 1.5f, 2});
    cab.setLocalEulerAngles({10, 0, 5});
    auto& body = cab.addComponent<hw::MeshRenderer>();
    body.offset = {0, 0.5f, 0};
    body.size = {2, 1, 3};
    cab.addComponent<hw::AudioSource>();
    // The object is active, but its disabled renderer must stay out of both scans.
    s.createObject("Lamp", &cab).addComponent<hw::MeshRenderer>().setEnabled(false);

    hw::SceneObject& level = s.createObject("Level");  // not played: nothing under it counts
    level.addComponent<hw::MeshRenderer>();
    s.createObject("Horn", &level).addComponent<hw::AudioSource>();
    s.createObject("LevelCam", &level).addComponent<hw::Camera>();
    level.setActive(false);

    hw::SceneObject& hud = s.createObject("Hud");
    hud.addComponent<hw::Canvas>();
    s.createObject("Popup", &hud).addComponent<hw::Canvas>();  // draws with the HUD
    // Created before the brighter light, so a scan that kept the first directional light it met
    // would fail.
    auto& dim = s.createObject("Dim").addComponent<hw::Light>();
    dim.type = "directional", dim.intensity = 0.3f;
    auto& bright = s.createObject("Sun").addComponent<hw::Light>();
    bright.type = "directional", bright.intensity = 1.2f;
    // Created with the higher depth first, so the scan has to sort: -1 comes before 5.
    s.createObject("Near").addComponent<hw::Camera>().depth = 5;
    s.createObject("Far").addComponent<hw::Camera>().depth = -1;

    hw::FrameScan scan = hw::scanFrame(s);
    ASSERT_EQ(scan.shapes.size(), 1u);
    EXPECT_EQ(scan.shapes[0].renderer, &body);
    glm::mat4 expected = hw::shapeMatrix(body);
    // The tolerance allows for rounding between the scan's matrix and the one from shapeMatrix.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(scan.shapes[0].model[c][r], expected[c][r], 1e-5f) << c << r;
    ASSERT_EQ(scan.sounds.size(), 1u);
    EXPECT_EQ(&scan.sounds[0]->object(), &cab);
    ASSERT_EQ(scan.canvases.size(), 1u);
    EXPECT_EQ(scan.canvases[0].second, &hud);
    EXPECT_EQ(scan.sun, &bright);
    ASSERT_EQ(scan.cameras.size(), 2u);
    EXPECT_EQ(scan.cameras[0]->object().name(), "Far");

    // Activating the parent adds its own renderer, Horn's sound and LevelCam, one to each list.
    // Lamp's renderer is still off, so there are 2 shapes, not 3.
    level.setActive(true);
    scan = hw::scanFrame(s);
    EXPECT_EQ(scan.shapes.size(), 2u);
    EXPECT_EQ(scan.sounds.size(), 2u);
    EXPECT_EQ(scan.cameras.size(), 3u);
}

}  // namespace
