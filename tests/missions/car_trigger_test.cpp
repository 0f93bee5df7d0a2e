// The cars driven onto the carrier: which parking trigger runs which step of the level, after
// which delay, and that a car parks only once.

#include "mission_fixture.hpp"
#include "missions/CarTrigger.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "play/LevelRoot.hpp"

namespace {

using hwtest::MissionScene;

struct CarScene : MissionScene {
    using MissionScene::MissionScene;
    // A parking trigger with that tag where the car stands; the car enters it.
    hw::SceneObject& enter(hw::VehicleController& car, const std::string& tag) {
        hw::SceneObject& t = engine->scene().createObject(tag, gps->Level.get());
        t.setTag(tag);
        t.setPosition(car.object().position());
        auto& c = t.addComponent<hw::BoxCollider>();
        c.isTrigger = true;
        trigger(car).onTriggerEnter(c);
        return t;
    }
    hw::CarTrigger& trigger(hw::VehicleController& car) {
        // The airplane level's cars get theirs with that level's data.
        auto* ct = car.object().getComponent<hw::CarTrigger>();
        return ct ? *ct : car.object().addComponent<hw::CarTrigger>();
    }
    bool parkedAndFrozen(hw::VehicleController& car) {
        auto* body = car.object().getComponent<hw::RigidBody>();
        return body->isKinematic && !car.canControl && car.speed == 0;
    }
};

hw::VehicleController& carOf(CarScene& s, const char* mode, int level, int car) {
    if (std::string(mode) == "Forklift") {
        if (level == 12) return car == 0 ? s.gps->Level13Car1.checked() : s.gps->Level13Car2.checked();
        return car == 0 ? s.gps->Level5Car1.checked() : s.gps->Level5Car2.checked();
    }
    if (level == 2) return s.gps->Level3PlayerCars.at(static_cast<std::size_t>(car)).checked();
    return s.gps->Level1PlayerCars.at(static_cast<std::size_t>(car)).checked();
}

// What shows that the level's step for the trigger ran.
using Check = bool (*)(CarScene&);

struct Row {
    const char* mode;
    int level;
    int car;          // the car that drives in
    const char* tag;  // the trigger it reaches
    double delay;     // after which the step runs
    Check ran;
};

bool firstModel(CarScene& s) { return s.po->Car1Object->activeSelf(); }
bool secondModel(CarScene& s) { return s.po->Car2Object->activeSelf(); }
bool policeFirstModel(CarScene& s) { return s.po->Level13Car1Object->activeSelf(); }
bool policeSecondModel(CarScene& s) { return s.po->Level13Car2Object->activeSelf(); }
bool firstDummyOnCarrier(CarScene& s) {
    return s.gps->Level1DummyCars[0]->activeSelf() && !s.gps->Level1PlayerCars[0]->object().activeSelf() &&
           glm::distance(s.gps->Level1DummyCars[0]->position(), s.gps->Level1CarsPositions[0]->position()) < 1e-3 &&
           s.gps->SecondModeMidStatementString == "DRIVE THE SECOND CAR AND PARK IT ON THE TRUCK";
}
bool secondDummyOnDeck(CarScene& s) {
    return s.po->SecondModeCar2 && s.po->CutSceneCamera->activeSelf() && !s.followCameraOn() &&
           s.gps->Level1DummyCars[1]->parent() == s.gps->Car2Parent.get() &&
           !s.gps->AnimationClosePanel->activeSelf();  // the close button comes 2 s later
}
bool thirdDummyAndClose(CarScene& s) {
    return s.po->SecondModeCar3 && s.gps->AnimationClosePanel->activeSelf() &&
           s.gps->Level1DummyCars[2]->activeSelf() && !s.gps->Level1PlayerCars[2]->object().activeSelf();
}
bool loggedPart(CarScene& s, const std::string& part) {
    for (const auto& line : s.engine->log().lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}
bool cargoBox(CarScene& s) {
    // Without the airplane level's director the hand-on is one fault line naming its step.
    hw::SceneObject* root = s.gps->GameLevelExcavator.at(2).root();
    auto* link = root ? root->getComponent<hw::LevelRoot>() : nullptr;
    if (link && link->Director) return !loggedPart(s, "CarTrigger: level");
    return loggedPart(s, "CarTrigger: level 'SecondLevel03' has no director for carParked");
}

TEST(CarTrigger, EachParkingTriggerRunsItsLevelsStepAfterItsDelay) {
    const Row rows[] = {
        {"Forklift", 4, 0, "Car1Park", 0.2, firstModel},
        {"Forklift", 4, 1, "Car2Park", 0.2, secondModel},
        {"Forklift", 12, 0, "Car1Park", 0.2, policeFirstModel},
        {"Forklift", 12, 1, "Car2Park", 0.2, policeSecondModel},
        // The wrong car at a trigger is the car of that trigger.
        {"Forklift", 4, 0, "Car2Park", 0.2, secondModel},
        {"Excavator", 0, 0, "Car1Park", 0.5, firstDummyOnCarrier},
        {"Excavator", 0, 1, "Car2Park", 0.2, secondDummyOnDeck},
        {"Excavator", 0, 2, "Car3Park", 0.2, thirdDummyAndClose},
        {"Excavator", 2, 0, "Car1Park", 0, cargoBox},
        {"Excavator", 2, 1, "Car2Park", 0, cargoBox},
        {"Excavator", 2, 2, "Car3Park", 0, cargoBox},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " " + std::to_string(r.level) + " " + r.tag);
        CarScene s(r.mode, r.level);
        hw::VehicleController& car = carOf(s, r.mode, r.level, r.car);
        car.object().setActive(true);
        s.trigger(car);
        s.seconds(1.0 / 60);  // its start reads the saved level
        hw::Ref<hw::SceneObject> t(&s.enter(car, r.tag));
        EXPECT_TRUE(s.parkedAndFrozen(car));
        EXPECT_FALSE(t->activeSelf());
        if (r.delay > 0) {
            s.seconds(r.delay - 0.05);
            EXPECT_FALSE(r.ran(s)) << "ran early";
        }
        s.seconds(r.delay > 0 ? 0.1 : 1.0 / 60);
        EXPECT_TRUE(r.ran(s));
    }
}

TEST(CarTrigger, TheSecondCarsCloseButtonComesTwoSecondsAfterParking) {
    CarScene s("Excavator", 0);
    hw::VehicleController& car = carOf(s, "Excavator", 0, 1);
    car.object().setActive(true);
    s.enter(car, "Car2Park");
    s.seconds(2.1);
    EXPECT_FALSE(s.gps->AnimationClosePanel->activeSelf());
    s.seconds(0.2);
    EXPECT_TRUE(s.gps->AnimationClosePanel->activeSelf());
}

// "Car3Park" is no place of the first mode; a car there drives on.
TEST(CarTrigger, TheThirdPlaceDoesNothingInTheFirstMode) {
    CarScene s("Forklift", 4);
    hw::VehicleController& car = s.gps->Level5Car1.checked();
    car.canControl = true;
    hw::SceneObject& t = s.enter(car, "Car3Park");
    s.seconds(0.5);
    EXPECT_TRUE(t.activeSelf());
    EXPECT_TRUE(car.canControl);
    EXPECT_FALSE(s.trigger(car).parked());
}

// A second contact, in the same moment or after the car left and came back, parks nothing.
TEST(CarTrigger, ACarParksOnce) {
    struct Case {
        const char* name;
        double gap;  // between the two contacts
    } cases[] = {{"twice at once", 0}, {"back after it left", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarScene s("Forklift", 4);
        hw::VehicleController& car = s.gps->Level5Car1.checked();
        hw::SceneObject& t = s.enter(car, "Car1Park");
        s.seconds(c.gap);
        t.setActive(true);  // the trigger is shown again
        hw::Collider& again = *t.getComponent<hw::BoxCollider>();
        s.trigger(car).onTriggerEnter(again);
        EXPECT_TRUE(t.activeSelf()) << "a parked car leaves the trigger alone";
        s.seconds(0.25);
        ASSERT_TRUE(s.po->Car1Object->activeSelf());
        s.po->Car1Object->setActive(false);
        s.seconds(c.gap + 0.3);
        EXPECT_FALSE(s.po->Car1Object->activeSelf()) << "the parking step ran twice";
    }
}

// In the water the car sinks and the level is lost two seconds later, once.
TEST(CarTrigger, ACarInTheWaterLosesTheLevel) {
    CarScene s("Excavator", 0);
    hw::VehicleController& car = carOf(s, "Excavator", 0, 0);
    car.object().setActive(true);
    s.gps->TimerStart = true;
    s.enter(car, "Water");
    s.enter(car, "Water");
    auto* body = car.object().getComponent<hw::RigidBody>();
    EXPECT_EQ(body->drag, 10);
    EXPECT_FALSE(s.gps->TimerStart);
    s.seconds(1.1);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(s.lost());
    s.seconds(1.0);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(s.lost());
}

// Before the first frame the three cars of second-mode level 0 stand at their stand-still copies.
TEST(CarTrigger, LevelZeroCarsStartAtTheirCopies) {
    CarScene s("Excavator", 0);
    for (std::size_t i = 0; i < 3; ++i) {
        hw::SceneObject& car = s.gps->Level1PlayerCars.at(i)->object();
        car.setPosition(car.position() + glm::vec3(5, 0, 0));
        car.setActive(true);  // its CarTrigger starts now and resets every car
    }
    s.seconds(0.05);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(s.gps->Level1PlayerCars[i]->object().position(), s.gps->Level1DummyCars[i]->position()),
                  0.1);
}

}  // namespace
