// The menu cinematic: a disable in the middle of the third shot, and the passenger's walk.
#include <gtest/gtest.h>

#include "app/game.hpp"
#include "frontend/CutSceneMainMenu.hpp"
#include "frontend/PaasengerOnCS.hpp"
#include "platform/scene_object.hpp"

namespace {

// Builds the game over its default assets without loading a scene, so a test can load one or build
// its own objects in the scene it finds. Echo is off, but the log still records, which the tests
// rely on when they look for a line.
std::unique_ptr<hw::Engine> gameEngine() {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    return e;
}

// Steps whole frames until the given time is covered. The 1e-9 keeps rounding in the summed t from
// adding a frame: run(e, 0.1) plays the frames at 0 and 0.05 and stops at 0.1. A time that is no
// multiple of dt is rounded up.
void run(hw::Engine& e, double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += dt) e.frame(dt);
}

TEST(CutSceneMainMenu, DisablingInShotThreeGoesIdleAndStaysThereUntilEnabledAgain) {
    auto e = gameEngine();
    e->loadSceneNow("MainMenu");
    run(*e, 32.5);  // shot 3 began at 17.5 s; the walk ended at 31.5 s, the seat is due at 33.5 s
    auto& director = *hw::CutSceneMainMenu::instance;
    // Proves that the walk is over, so the disable below falls in the gap between the walk and the
    // seat. If the cinematic's timing changes, the test stops here and does not check another
    // moment by mistake.
    ASSERT_TRUE(e->log().contains("afterwalk"));
    hw::SceneObject& megan = director.Megan->object();

    director.object().setActive(false);
    // The first pass runs before any further frame, so the reset has to happen inside the disable
    // itself. The second looks again at 37.5 s, past the seat due at 33.5 s.
    for (int i = 0; i < 2; ++i) {  // at once, and after the delayed seat and drive-off were due
        for (auto* shot : {&director.FirstCamera, &director.SecondCamera, &director.ThirdCamera,
                           &director.WaterFallSound, &director.BusHornSound, &director.CallingTaxiSound})
            EXPECT_FALSE((*shot)->activeSelf()) << (*shot)->name();
        EXPECT_EQ(megan.parent(), director.MeganParent.get());
        EXPECT_LT(glm::distance(megan.position(), director.MeganPosition->position()), 1e-4f);
        EXPECT_FALSE(director.checkpos);
        EXPECT_FALSE(director.checkwalk);
        run(*e, 5);
    }
    // Ten seconds have now run since the disable, so a drive-off still pending would have shown
    // here.
    EXPECT_EQ(director.ThirdCamera->getComponent<hw::Animator>()->getInteger("CarMove"), 0);

    // Enabling again starts from the first shot and does not resume the third.
    director.object().setActive(true);
    run(*e, 0.1);
    EXPECT_TRUE(director.FirstCamera->activeSelf());
    EXPECT_FALSE(director.ThirdCamera->activeSelf());
}

// A passenger walking a two-point route to a car that stands still.
struct PassengerFixture : ::testing::Test {
    std::unique_ptr<hw::Engine> e = gameEngine();
    hw::SceneObject* make(const char* name, glm::vec3 at, hw::SceneObject* parent = nullptr) {
        auto& o = e->scene().createObject(name, parent);
        o.setPosition(at);
        return &o;
    }
    hw::PaasengerOnCS* passenger = nullptr;
    hw::Animator* car = nullptr;
    hw::SceneObject *carObject = nullptr, *seat = nullptr, *door = nullptr;

    void SetUp() override {
        auto& root = *make("Director", {0, 0, 0});
        // The root stays inactive while the references are filled in, so the director first wakes
        // with all of them set.
        root.setActive(false);
        auto& d = root.addComponent<hw::CutSceneMainMenu>();
        d.FirstCamera = make("A", {}, &root);
        d.SecondCamera = make("B", {}, &root);
        d.WaterFallSound = make("C", {}, &root);
        d.BusHornSound = make("D", {}, &root);
        d.CallingTaxiSound = make("E", {}, &root);
        d.ThirdCamera = make("Shot3", {}, &root);
        car = &d.ThirdCamera->addComponent<hw::Animator>();
        carObject = make("Car", {10, 0, 0}, d.ThirdCamera.get());
        d.PParent = carObject;
        door = make("Door", {9, 0, 1}, carObject);
        seat = make("Seat", {10, 0.5f, 0}, carObject);
        d.PickPoint = door;
        d.PPosition = seat;
        d.MeganParent = make("Street", {}, &root);
        d.MeganPosition = make("Start", {-5, 0, 0}, d.MeganParent.get());
        auto* megan = make("Megan", {-5, 0, 0}, d.MeganParent.get());
        d.Megan = &megan->addComponent<hw::Animator>();
        root.setActive(true);

        auto& p = *make("Passenger", {0, 0, 0}, d.ThirdCamera.get());
        // Held inactive for the same reason: the route, speed and flags must be in place before
        // the passenger wakes.
        p.setActive(false);
        p.addComponent<hw::Animator>();
        passenger = &p.addComponent<hw::PaasengerOnCS>();
        // The route is 1 unit to P0 and 2 more to P1, so at speed 1 it takes 3 s.
        passenger->points = {make("P0", {1, 0, 0}), make("P1", {1, 0, 2})};
        passenger->speed = 1;
        passenger->MMiswalk = true;
        passenger->MMActivePassenger = true;
        p.setActive(true);
        // Must come after the root is enabled, since the director opens on its first shot with
        // this one off. The passenger is a child of this shot and gets frames only while it is
        // active.
        d.ThirdCamera->setActive(true);
    }
};

TEST_F(PassengerFixture, WalksTheRouteThenBoardsAndIsSeatedFiveSecondsLater) {
    hw::SceneObject& me = passenger->object();
    // P0 is passed at 1 s, so at 1.5 s the passenger is half a unit into the second leg and
    // counter is 1.
    run(*e, 1.5);
    EXPECT_EQ(passenger->counter, 1);
    EXPECT_TRUE(me.getComponent<hw::Animator>()->getBool("PWalk"));
    run(*e, 2);  // 3 units of route at 1 unit a second
    EXPECT_FALSE(passenger->MMiswalk);
    EXPECT_TRUE(passenger->DriverPos);
    EXPECT_EQ(me.parent(), carObject);
    EXPECT_LT(glm::distance(me.position(), door->position()), 1e-4f);
    EXPECT_TRUE(me.getComponent<hw::Animator>()->getBool("DriverEnter"));
    EXPECT_FALSE(me.getComponent<hw::Animator>()->getBool("PWalk"));
    // The car has to wait until the passenger is seated, so boarding alone must not move it.
    EXPECT_EQ(car->getInteger("CarMove"), 0);
    // Brings the clock to 8.5 s. Boarding came at about 3 s, so the seat is due at about 8 s.
    run(*e, 5);
    EXPECT_TRUE(e->log().contains("CheckThis"));
    EXPECT_LT(glm::distance(me.position(), seat->position()), 1e-4f);
    EXPECT_EQ(car->getInteger("CarMove"), 1);
    EXPECT_FALSE(passenger->DriverPos);
}

TEST_F(PassengerFixture, StandsStillWhenNotInTheShot) {
    passenger->MMActivePassenger = false;
    // Five seconds would cover the whole 3 s route, so an unchanged position shows that the flag
    // alone holds the passenger back.
    run(*e, 5);
    EXPECT_EQ(passenger->object().position(), glm::vec3(0));
    EXPECT_TRUE(passenger->MMiswalk);
}

}  // namespace
