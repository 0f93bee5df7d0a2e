// The physics step of a level-sized world: six vehicles (two with trailers) circling with their
// trigger volumes among 2,000 static colliders. Our step (transform sync both ways, vehicle input,
// trigger and collision events dispatched to behaviours) against Bullet's bare step of the same
// world, timed side by side in one run.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"

namespace {

using hw::SceneObject;

struct LevelWorld {
    std::unique_ptr<hw::Engine> engine;
    hw::PhysicsWorld* world = nullptr;
    int staticColliders = 0;

    // Builds an object while it is switched off: it is placed and filled first, and switched on
    // last. Its components therefore already have their sizes, presets and links when they become
    // active.
    SceneObject& make(const std::string& name, glm::vec3 at, SceneObject* parent,
                      const std::function<void(SceneObject&)>& fill) {
        SceneObject& o = engine->scene().createObject(name, parent);
        o.setActive(false);
        o.setPosition(at);
        fill(o);
        o.setActive(true);
        return o;
    }

    void vehicle(const std::string& name, const std::string& preset, glm::vec3 at, bool withTrailer) {
        SceneObject& v = make(name, at, nullptr, [&](SceneObject& o) {
            o.setTag("Player");
            o.addComponent<hw::RigidBody>();
            auto& c = o.addComponent<hw::BoxCollider>();
            c.size = {2.2f, 1.4f, 4.5f};
            c.center = {0, 1.4f, 0.8f};
            auto& vc = o.addComponent<hw::VehicleController>();
            vc.preset = preset;
            vc.canControl = true;
            o.addComponent<hw::ContactRecorder>();
        });
        // The sensor shares the vehicle's origin but is larger than its body box, 2.6 by 7 against
        // 2.2 by 4.5, so it reaches things before the body does.
        make("Sensor", at, &v, [](SceneObject& o) {
            auto& t = o.addComponent<hw::BoxCollider>();
            t.isTrigger = true;
            t.size = {2.6f, 2.4f, 7};
            t.center = {0, 1.6f, 0};
        });
        if (!withTrailer) return;
        // The offset makes the hitches meet at the start. The truck's hitch lies 2.2 behind the
        // truck, and the trailer's lies 5.2 ahead of the trailer, so the trailer starts 2.2 + 5.2
        // = 7.4 back. Change one of these numbers and the others must follow, or the joint starts
        // out stretched.
        make("Trailer", at + glm::vec3(0, 0, -7.4f), &v, [&](SceneObject& o) {
            o.addComponent<hw::RigidBody>();
            auto& c = o.addComponent<hw::BoxCollider>();
            c.size = {2.4f, 0.6f, 9};
            c.center = {0, 1.3f, 0.5f};
            auto& t = o.addComponent<hw::Trailer>();
            t.truck.reset(v.getComponent<hw::RigidBody>());
            t.hitch = {0, 1.2f, 5.2f};
            t.truckHitch = {0, 1.2f, -2.2f};
        });
    }

    LevelWorld() {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        world = hw::PhysicsWorld::of(*engine);
        make("Ground", {0, 0, 0}, nullptr, [](SceneObject& g) { g.addComponent<hw::GroundCollider>(); });
        // Level props live a few levels down, as in the play scene: level root, stage group, prop.
        SceneObject& level = make("Level", {0, 0, 0}, nullptr, [](SceneObject&) {});
        SceneObject* groups[4];
        for (int i = 0; i < 4; ++i)
            groups[i] = &make("Stage" + std::to_string(i), {0, 0, 0}, &level, [](SceneObject&) {});
        int n = 0;
        // The full grid has 51 x 51 = 2,601 places, less 15 x 15 = 225 in the yard, which is more
        // than the cap. The cap is tested in both loops, so placing ends partway through the row
        // gx = 17, and the 60 coins below bring the total to 2,000.
        for (int gx = -25; gx <= 25 && staticColliders < 1940; ++gx)
            for (int gz = -25; gz <= 25 && staticColliders < 1940; ++gz) {
                glm::vec3 at(gx * 12.f, 0, gz * 12.f);
                if (std::abs(at.x) < 90 && std::abs(at.z) < 90) continue;  // the vehicles' yard
                // n counts placed props only, since the yard is skipped before this line. Props 6,
                // 12, 18 and so on become triggers, 323 of the 1,940.
                bool trigger = (++n % 6) == 0;
                make("Prop", at, groups[n % 4], [&](SceneObject& p) {
                    p.setTag(trigger ? "Coin" : "Obstacle");
                    auto& c = p.addComponent<hw::BoxCollider>();
                    c.size = trigger ? glm::vec3(2, 2, 2) : glm::vec3(4, 6, 4);
                    // Raised by half its height, so the box stands on y = 0: an obstacle 6 high
                    // has its centre at 3.
                    c.center = {0, c.size.y / 2, 0};
                    c.isTrigger = trigger;
                });
                ++staticColliders;
            }
        // Coins along the vehicles' circles, so that triggers fire while we measure.
        for (int i = 0; i < 60; ++i) {
            // Sixty coins on a circle of radius 45 stand 6 degrees, or about 4.7 units, apart.
            float a = glm::two_pi<float>() * i / 60;
            make("Coin", {std::sin(a) * 45, 0, std::cos(a) * 45}, groups[i % 4], [](SceneObject& p) {
                p.setTag("Coin");
                auto& c = p.addComponent<hw::BoxCollider>();
                c.isTrigger = true;
                c.size = {1.5f, 2, 1.5f};
                c.center = {0, 1, 0};
            });
            ++staticColliders;
        }
        vehicle("Truck1", "truck3", {-45, 0.1f, 0}, true);
        vehicle("Truck2", "truck5", {45, 0.1f, 0}, true);
        vehicle("Car", "sports_car", {0, 0.1f, -45}, false);
        vehicle("Police", "police_car", {0, 0.1f, 45}, false);
        vehicle("Forklift", "forklift", {-30, 0.1f, 30}, false);
        vehicle("Tank", "army_tank", {30, 0.1f, -30}, false);
        auto* pkg = hw::VehiclePackage::of(*engine);
        // Set once for the whole run: neither step method below changes it.
        pkg->scripted = {.throttle = 0.5f, .steer = 0.35f};
        // Two seconds of full engine frames, run before timing starts. The measured steps call the
        // physics world directly and leave the rest of the frame out.
        for (int i = 0; i < 120; ++i) engine->frame(1.0 / 60);  // settle and get going
    }

    // Dispatch follows the step so that its cost is counted with the step that raised the events.
    void ourStep() {
        world->physicsStep(hw::Engine::fixedDeltaTime);
        world->dispatchPhysicsEvents();
    }
    // Advances the same world by the same fixed time as ourStep, which is what makes the two times
    // comparable.
    void bareStep() { world->bareStep(hw::Engine::fixedDeltaTime); }
};

// Each pass runs both steps in turn on one world, so both meet nearly the same contacts, and the
// world moves on two fixed steps a pass. The library's own time covers the pair; the split comes
// from the clock readings here.
void BM_PhysicsStep_OursVsBareBullet(benchmark::State& st) {
    LevelWorld lw;
    using Clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    // The warm-up frames have already raised events, so the count is taken here and subtracted at
    // the end.
    std::uint64_t eventsBefore = lw.world->stats().events;
    for (auto _ : st) {
        auto t0 = Clock::now();
        lw.ourStep();
        auto t1 = Clock::now();
        lw.bareStep();
        auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    double n = static_cast<double>(st.iterations());
    auto stats = lw.world->stats();
    st.counters["ours_us"] = ours / n;
    st.counters["bare_us"] = bare / n;
    // A ratio of totals, not a mean of ratios: 300 us against 200 us in all gives 1.5, and a
    // single slow step weighs only by its length.
    st.counters["ratio"] = ours / bare;
    st.counters["static"] = lw.staticColliders;
    st.counters["bodies"] = static_cast<double>(stats.bodies);
    st.counters["events_per_step"] = static_cast<double>(stats.events - eventsBefore) / n;
}
BENCHMARK(BM_PhysicsStep_OursVsBareBullet)->Unit(benchmark::kMicrosecond);

// Builds a world of its own outside the timed loop, so no bare step comes between the measured
// ones.
void BM_PhysicsStep_Ours(benchmark::State& st) {
    LevelWorld lw;
    for (auto _ : st) lw.ourStep();
}
BENCHMARK(BM_PhysicsStep_Ours)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_BareBullet(benchmark::State& st) {
    LevelWorld lw;
    for (auto _ : st) lw.bareStep();
}
BENCHMARK(BM_PhysicsStep_BareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
