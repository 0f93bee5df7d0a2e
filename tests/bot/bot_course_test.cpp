// The bot end to end on a course of its own (tests/data/scenes/BotCourse.json): a truck with a
// trailer on a road that runs north and turns east between buildings to a "Finish" trigger, with
// a pond past the end. The straight line to the finish runs through a building, so only a bot
// that plans over the ground and follows its way gets there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/game.hpp"
#include "bot/bot.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"

namespace {

namespace fs = std::filesystem;
using hw::bot::Bot;
using hw::bot::Outcome;

// The course's scene with the game's vehicles and templates: a folder of links.
struct CourseDir {
    fs::path path;
    ~CourseDir() {
        std::error_code ec;
        fs::remove_all(path, ec);  // links only: the game's folders they point to stay
    }
};

fs::path courseAssets() {
    static CourseDir dir{[] {
        fs::path d = fs::temp_directory_path() / ("haulworks-bot-course-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id may link to a checkout that is
        // gone: start afresh.
        std::error_code ec;
        fs::remove_all(d, ec);
        fs::create_directories(d);
        fs::path game = hw::defaultAssets();
        fs::create_directory_symlink(fs::path(HAULWORKS_TEST_DATA) / "scenes", d / "scenes", ec);
        fs::create_directory_symlink(game / "vehicles", d / "vehicles", ec);
        fs::create_directory_symlink(game / "templates", d / "templates", ec);
        fs::create_directory_symlink(game / "models", d / "models", ec);
        return d;
    }()};
    return dir.path;
}

struct Course {
    std::unique_ptr<hw::Engine> engine;
    explicit Course(std::uint64_t seed = 0) {
        hw::Engine::Options o;
        o.assets = courseAssets();
        o.seed = seed;
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        engine->loadSceneNow("BotCourse");
        engine->frame(1.0 / 60);
    }
    hw::SceneObject& at(const char* path) {
        hw::SceneObject* o = engine->scene().findPath(path);
        if (!o) throw std::runtime_error(std::string("no ") + path);
        return *o;
    }
    // Runs the bot to its end; `each` sees every frame.
    const hw::bot::Report& play(double seconds, const std::function<void()>& each = {}) {
        Bot& b = Bot::attach(*engine);
        b.start(seconds);
        for (int i = 0; i < int(seconds * 60) + 600 && b.playing(); ++i) {
            engine->frame(1.0 / 60);
            if (each) each();
        }
        return b.report();
    }
};

bool insideBox(glm::vec3 p, glm::vec2 centre, glm::vec2 size) {
    return std::fabs(p.x - centre.x) < size.x / 2 && std::fabs(p.z - centre.y) < size.y / 2;
}

TEST(BotCourse, DrivesRoundTheCornerIntoTheFinish) {
    Course c;
    hw::SceneObject& truck = c.at("/Truck");
    hw::SceneObject& trailer = c.at("/Truck/Trailer");
    float furthestOffRoad = 0;
    bool hitBuilding = false;
    const auto& r = c.play(120, [&] {
        for (hw::SceneObject* o : {&truck, &trailer}) {
            glm::vec3 p = o->position();
            hitBuilding |= insideBox(p, {81, 59}, {138, 98}) || insideBox(p, {-36, 75}, {48, 150}) ||
                           insideBox(p, {75, 149}, {190, 22});
        }
        glm::vec3 p = truck.position();
        bool onRoad = (std::fabs(p.x) <= 7 && p.z < 130) || (p.z >= 116 && p.z <= 130 && p.x < 175);
        if (!onRoad) furthestOffRoad = std::max(furthestOffRoad, std::min(std::fabs(std::fabs(p.x) - 7), 50.f));
    });
    EXPECT_EQ(r.outcome, Outcome::Reached) << r.text();
    EXPECT_LT(r.seconds, 60) << r.text();
    EXPECT_FALSE(hitBuilding);
    EXPECT_LT(furthestOffRoad, 5) << "it keeps to the road";
    // The trigger itself saw the truck: reached means driven in, not declared.
    auto* rec = truck.getComponent<hw::ContactRecorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->saw("enter", "Finish"));
    EXPECT_FALSE(rec->saw("enter", "Water"));
    EXPECT_NEAR(truck.position().x, 150, 6);
    EXPECT_NEAR(truck.position().z, 123, 6);
    // Pulled all the way, and let go of the pedals at the end.
    auto* t = trailer.getComponent<hw::Trailer>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->hitched());
    auto& scripted = hw::VehiclePackage::of(*c.engine)->scripted;
    EXPECT_EQ(scripted.throttle, 0);
    EXPECT_EQ(scripted.steer, 0);
    EXPECT_EQ(r.plans, 1);
}

TEST(BotCourse, TheSameSeedPlaysTheSameRun) {
    Course a(7), b(7);
    const auto ra = a.play(120);
    const auto rb = b.play(120);
    EXPECT_EQ(ra.outcome, rb.outcome);
    EXPECT_DOUBLE_EQ(ra.seconds, rb.seconds);
    glm::vec3 pa = a.at("/Truck").position(), pb = b.at("/Truck").position();
    EXPECT_EQ(pa, pb);
}

TEST(BotCourse, AGoalInsideABuildingIsStuckWithNoPath) {
    Course c;
    c.at("/Finish").setPosition({81, 0, 59});
    const auto& r = c.play(120);
    EXPECT_EQ(r.outcome, Outcome::Stuck) << r.text();
    EXPECT_NE(r.why.find("no path"), std::string::npos) << r.why;
    EXPECT_LT(r.seconds, 20);
    EXPECT_LT(glm::length(c.at("/Truck").position() - glm::vec3(0, 0, 0)), 3) << "it stood still";
}

TEST(BotCourse, WithNoGoalItStandsStillAndSaysSo) {
    Course c;
    c.at("/Finish").setActive(false);
    const auto& r = c.play(120);
    EXPECT_EQ(r.outcome, Outcome::Stuck) << r.text();
    EXPECT_NE(r.why.find("no goal"), std::string::npos) << r.why;
    EXPECT_LT(glm::length(c.at("/Truck").position() - glm::vec3(0, 0, 0)), 1);
}

TEST(BotCourse, ATimeLimitEndsTheRun) {
    Course c;
    const auto& r = c.play(5);
    EXPECT_EQ(r.outcome, Outcome::Stuck);
    EXPECT_NE(r.why.find("time limit"), std::string::npos) << r.why;
    EXPECT_NEAR(r.seconds, 5, 0.1);
}

// Something on the way that the map did not have when the bot planned (a crate dropped on the
// road after it set off): it runs into it, backs off, marks it and finds a way round.
TEST(BotCourse, GetsRoundSomethingDroppedInTheWay) {
    Course c;
    int frame = 0;
    const auto& r = c.play(150, [&] {
        if (++frame != 60) return;
        ASSERT_FALSE(Bot::of(*c.engine)->path().empty()) << "planned before the crate falls";
        hw::SceneObject& crate = c.engine->scene().createObject("Crate");
        crate.setPosition({0, 0, 70});
        crate.setActive(false);  // a collider's shape is read when it enters the world
        auto& box = crate.addComponent<hw::BoxCollider>();
        box.size = {8, 3, 2};
        box.center = {-1, 1.5f, 0};  // x from -5 to 3: the east edge of the road stays open
        crate.setActive(true);
    });
    EXPECT_EQ(r.outcome, Outcome::Reached) << r.text();
    EXPECT_GE(r.recoveries, 1);
    EXPECT_GE(r.plans, 2);
}

// Every kind of vehicle a level hands over drives the course: cars, the army tank, the forklift
// (it steers with its back wheels), the fire truck and the heaviest truck.
TEST(BotCourse, EveryPresetDrivesTheCourse) {
    for (const char* preset : {"sports_car", "police_car", "army_tank", "forklift", "fire_truck", "truck5"}) {
        SCOPED_TRACE(preset);
        Course c;
        c.at("/Truck").setActive(false);
        hw::SceneObject& v = c.engine->scene().createObject(preset);
        v.setActive(false);
        v.setPosition({0, 0.05f, 0});
        v.addComponent<hw::RigidBody>();
        auto& box = v.addComponent<hw::BoxCollider>();
        box.size = {1.8f, 1.2f, 4};
        box.center = {0, 1, 0};
        auto& vc = v.addComponent<hw::VehicleController>();
        vc.preset = preset;
        vc.canControl = true;
        v.setActive(true);
        c.at("/CarCamera").getComponent<hw::VehicleCamera>()->setTarget(&vc);
        Bot::attach(*c.engine).setTestGoal(glm::vec3(150, 0, 123), 6);
        const auto& r = c.play(150);
        EXPECT_EQ(r.outcome, Outcome::Reached) << r.text();
        EXPECT_LE(r.recoveries, 1) << r.text();
    }
}

}  // namespace
