// Control passing between vehicles: the carrier's cars of both modes, the army tank's return,
// and the trailer rig's double placement.

#include "mission_fixture.hpp"
#include "missions/Model_Trailer.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle_camera.hpp"

namespace {

using hwtest::MissionScene;

// The two cars of first-mode level 4 onto the carrier: the reset button shown for the first car
// stays through the second car's turn, and the truck takes over 4 s after the second car parks.
TEST(Handovers, TheCarrierLoadsTwoCarsThenGivesTheTruckBack) {
    MissionScene s("Forklift", 4);
    hw::PlayerObjects& po = *s.po;
    s.touch("pick");
    s.seconds(12.1);  // the text at 6 s, the first car at 12 s
    EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->Level5Car1.get());
    EXPECT_TRUE(s.gps->Level5Car1->canControl);
    EXPECT_TRUE(s.gps->ResetBtn->activeSelf());
    EXPECT_TRUE(po.Car1Pickup->activeSelf());

    po.OnLevel5Car1Parking();
    EXPECT_TRUE(po.Car1Object->activeSelf());
    EXPECT_FALSE(s.gps->Level5Car1->object().activeSelf());
    EXPECT_EQ(po.TrailerOfCars->getInteger("Story"), 0);
    s.seconds(4.1);
    EXPECT_EQ(s.gps->MidStatementString, "DRIVE THE CAR AND PARK IT ON THE TRUCK");
    s.seconds(6);
    EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->Level5Car2.get());
    EXPECT_TRUE(s.gps->ResetBtn->activeSelf());
    EXPECT_TRUE(s.group(3)->activeSelf());
    EXPECT_FALSE(s.group(2)->activeSelf());

    hw::Ref<hw::SceneObject> car2(&s.gps->Level5Car2->object());
    po.OnLevel5Car2Parking();
    EXPECT_FALSE(s.gps->ResetBtn->activeSelf());
    EXPECT_TRUE(s.gps->CameraBtn->activeSelf());
    EXPECT_EQ(po.TrailerOfCars->getInteger("Ramp"), 0);
    s.seconds(4.1);
    EXPECT_FALSE(car2);  // destroyed
    EXPECT_EQ(s.gps->CarCamera->target.get(), s.truck().getComponent<hw::VehicleController>());
    EXPECT_TRUE(s.group(4)->activeSelf());
    EXPECT_FALSE(s.truckBody().isKinematic);
    EXPECT_TRUE(s.followCameraOn());
    auto* package = hw::VehiclePackage::of(*s.engine);
    EXPECT_EQ(package->activePlayerVehicle(), s.truck().getComponent<hw::VehicleController>());
}

// The tank parked on the truck: the truck drives again with the tank model and the trailer blend.
TEST(Handovers, TheParkedTankRidesOnTheTruck) {
    MissionScene s("Forklift", 1);
    hw::PlayerObjects& po = *s.po;
    s.touch("pick");
    s.seconds(5.1);
    hw::SceneObject& parked = s.engine->scene().createObject("ParkedTank", po.TankParent.get());
    hw::Ref<hw::SceneObject> parkedRef(&parked);
    po.SwitchToTruck();
    s.seconds(0.1);
    EXPECT_FALSE(parkedRef);
    EXPECT_TRUE(po.TruckTank->activeSelf());
    EXPECT_FALSE(s.gps->LevelTank->object().activeSelf());
    EXPECT_EQ(po.TruckTrailer->getInteger("Blend"), 1);
    EXPECT_EQ(s.gps->CarCamera->target.get(), s.truck().getComponent<hw::VehicleController>());
    EXPECT_TRUE(s.truck().getComponent<hw::VehicleController>()->canControl);
}

// The three cars of second-mode level 0: the second comes without a change of camera, the third
// closes the carrier view again.
TEST(Handovers, SecondModeCarsComeOneByOneAndOnlyTheFirstAndThirdSwitchCameras) {
    MissionScene s("Excavator", 0);
    hw::PlayerObjects& po = *s.po;
    s.touch("pick");
    s.seconds(2.1);
    po.SecondModeLevel1MidPoint();
    s.seconds(6.1);
    EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->Level1PlayerCars[0].get());
    EXPECT_FALSE(po.CutSceneCamera->activeSelf());
    EXPECT_TRUE(s.gps->Level1CarArrows[0]->activeSelf());

    po.CutSceneCamera->setActive(true);  // the first car's parking opens the carrier view
    s.engine->callOp(po, "ActiveSecondModeLevel1Car2");
    EXPECT_TRUE(po.CutSceneCamera->activeSelf());
    EXPECT_FALSE(s.gps->Level1CarArrows[0]->activeSelf());
    EXPECT_TRUE(s.gps->Level1CarArrows[1]->activeSelf());
    EXPECT_EQ(s.gps->CarCamera->target.get(), s.gps->Level1PlayerCars[1].get());

    s.engine->callOp(po, "ActiveSecondModeLevel1Car3");
    EXPECT_FALSE(po.CutSceneCamera->activeSelf());
    EXPECT_TRUE(s.followCameraOn());
    EXPECT_FALSE(s.gps->Level1CarPickups[1]->activeSelf());
    EXPECT_TRUE(s.gps->Level1CarPickups[2]->activeSelf());
    EXPECT_FALSE(s.gps->Level1DummyCars[2]->activeSelf());
}

// A reset puts the trailer back at once and again a second later.
TEST(Handovers, TrailerResetPlacesTheTrailerTwice) {
    MissionScene s("Forklift", 2);
    hw::Model_Trailer& rig = *s.po->Model_Trailers->getComponent<hw::Model_Trailer>();
    glm::vec3 pose = rig.Model_TrailerPosition->position();
    rig.TrailerReset();
    EXPECT_NEAR(glm::distance(rig.Model_TrailerObject->position(), pose), 0, 1e-3);
    rig.Model_TrailerObject->getComponent<hw::RigidBody>()->teleport(pose + glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
    s.seconds(1.05);
    EXPECT_NEAR(glm::distance(rig.Model_TrailerObject->position(), rig.Model_TrailerPosition->position()), 0, 0.1);
}

}  // namespace
