// The engine and rig sounds follow the vehicle's state.

#include "platform/vehicle_sounds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics_fixture.hpp"

using hwtest::PhysicsFixture;

namespace {

// Pearson's coefficient: the summed products of the deviations from both means, scaled by their
// spreads to lie between -1 and 1. For x = 0, 1, 2 and y = 0, 2, 4 the sums are sxy 4, sxx 2 and
// syy 8, so 4 / sqrt(16) = 1. Both series need the same length; a constant one gives 0 / 0, a NaN
// that no EXPECT_GT accepts.
double correlation(const std::vector<double>& x, const std::vector<double>& y) {
    double n = double(x.size()), mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}

// Feeds EngineRevs directly, without a vehicle: update() takes the time step, the speed as a share
// of the top speed, and the throttle.
TEST(EngineRevs, IdleAtRestRiseOnThrottleAndADipAtEachGearChange) {
    hw::EngineRevs r;
    for (int i = 0; i < 60; ++i) r.update(1 / 60.f, 0, 0);
    EXPECT_NEAR(r.revs, 0, 1e-3);
    // At rest pitch() gives back its first argument, the idle end of the range.
    EXPECT_EQ(r.pitch(1, 3), 1.f);
    float idleLoud = r.loudness();
    for (int i = 0; i < 30; ++i) r.update(1 / 60.f, 0, 1);  // the throttle blipped at rest
    EXPECT_GT(r.revs, 0.2f);
    EXPECT_GT(r.loudness(), idleLoud);
    for (int i = 0; i < 120; ++i) r.update(1 / 60.f, 0, 0);  // and let go
    EXPECT_NEAR(r.revs, 0, 1e-3);
    // Speeding up evenly from rest to the top speed over 20 s: every gear in turn, each change
    // a drop in revs and loudness, and the revs still follow the speed.
    std::vector<double> speed, revs;
    int changes = 0, dips = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        // Step 600 gives 0.5; the last step, 1199, stops just short of 1.
        float s = float(i) / (20 * 60);
        // Gear, revs and loudness are taken before the update, since a change can only be
        // recognised and measured against the step before it.
        int gear = r.gear;
        float before = r.revs, loud = r.loudness();
        r.update(1 / 60.f, s, 1);
        if (r.gear != gear) {
            ++changes;
            float lowest = r.revs, quietest = r.loudness();
            // The dip may need several steps to reach its lowest point. A copy looks a quarter of
            // a second ahead at constant speed, so the search does not disturb the course of r
            // itself.
            hw::EngineRevs probe = r;
            for (int k = 0; k < 15; ++k) {
                probe.update(1 / 60.f, s, 1);
                lowest = std::min(lowest, probe.revs), quietest = std::min(quietest, probe.loudness());
            }
            // Both have to fall: revs by more than 0.05, and loudness below 85 %, for instance
            // from 0.8 to under 0.68.
            if (lowest < before - 0.05f && quietest < loud * 0.85f) ++dips;
        }
        speed.push_back(s);
        revs.push_back(r.revs);
    }
    EXPECT_EQ(r.gear, r.gears);
    // Five gears would allow four changes; hunting back and forth between two of them would add
    // more.
    EXPECT_EQ(changes, r.gears - 1);
    EXPECT_EQ(dips, changes);
    EXPECT_GT(correlation(speed, revs), 0.9);
}

// The base class is built first, so the world exists when vehicle() is called. truck must stay
// declared before sounds, whose initializer uses it.
struct Rig : PhysicsFixture {
    hw::VehicleController& truck;
    hw::VehicleSounds& sounds;
    explicit Rig(const char* preset = "truck1")
        : truck(vehicle("Truck", preset, {0, 0.2f, 0})), sounds(truck.object().addComponent<hw::VehicleSounds>()) {}
    // Asks the first source that holds the clip. The answer is also false when no source holds it,
    // so a negative check does not prove that such a source exists.
    bool playing(const std::string& clip) {
        for (auto* a : truck.object().getComponents<hw::AudioSource>())
            if (a->clip == clip) return a->isPlaying();
        return false;
    }
    // The engine lists played sounds as "object: clip", so the prefix must match the name the
    // constructor gives the vehicle.
    int played(const std::string& clip) {
        auto& p = engine->playedSounds();
        return int(std::count(p.begin(), p.end(), "Truck: " + clip));
    }
};

TEST(VehicleSounds, TheEngineRunsWithTheVehicleAndItsPitchFollowsTheSpeed) {
    Rig f;
    f.seconds(1);
    ASSERT_NE(f.sounds.engineSource(), nullptr);
    EXPECT_TRUE(f.playing("Engine"));
    EXPECT_TRUE(f.sounds.engineSource()->spatial);
    EXPECT_NEAR(f.sounds.engineSource()->pitch, f.sounds.idlePitch, 0.01f);  // idle at rest
    f.package().scripted.throttle = 1;
    f.seconds(6);
    EXPECT_GT(f.truck.speed, 30);
    EXPECT_GT(f.sounds.engineSource()->pitch, f.sounds.idlePitch * 1.5f);
    EXPECT_GT(f.sounds.revs().gear, 1);
    f.truck.killEngine();
    f.seconds(0.1);
    EXPECT_FALSE(f.playing("Engine"));  // off with the engine
    f.truck.startEngine();
    f.seconds(0.1);
    EXPECT_TRUE(f.playing("Engine"));
}

// The pause panel stops the game's time: the engine holds where it is and goes on after.
TEST(VehicleSounds, TheEngineHoldsWhileTheGameIsPaused) {
    Rig f;
    f.package().scripted.throttle = 1;
    f.seconds(3);
    ASSERT_TRUE(f.playing("Engine"));
    float pitch = f.sounds.engineSource()->pitch;
    // seconds() goes on stepping frames, but at scale 0 the game's time stands still.
    f.engine->setTimeScale(0);
    f.seconds(0.5);
    EXPECT_FALSE(f.playing("Engine"));
    // isPlaying() is false for a stopped source as well; paused() is what shows that the engine
    // sound is merely held.
    EXPECT_TRUE(f.sounds.engineSource()->paused());
    EXPECT_FALSE(f.playing("TyresAsphalt"));
    f.engine->setTimeScale(1);
    f.seconds(0.1);
    EXPECT_TRUE(f.playing("Engine"));
    // The margin of 30 % allows for the tenth of a second driven since.
    EXPECT_NEAR(f.sounds.engineSource()->pitch, pitch, pitch * 0.3f);
}

TEST(VehicleSounds, EachVehicleHasItsOwnVoiceDeeperForTheHeavier) {
    struct Case {
        const char* preset;
        const char* clip;
    } cases[] = {{"truck1", "Engine"},
                 {"truck5", "Engine"},
                 {"army_tank", "EngineTank"},
                 {"forklift", "EngineForklift"},
                 {"sports_car", "EngineCar"}};
    // Starts above any pitch expected of the first truck. The order of the cases matters: truck1
    // must come before truck5, because each later truck has to be lower.
    float lastTruck = 10;
    for (auto& c : cases) {
        Rig f(c.preset);
        EXPECT_EQ(f.sounds.engineClip, c.clip) << c.preset;
        // Only presets sharing the Engine clip are compared by pitch; the others are told apart by
        // their clip.
        if (std::string(c.clip) == "Engine") {
            EXPECT_LT(f.sounds.idlePitch, lastTruck) << c.preset;  // truck5 outweighs truck1
            lastTruck = f.sounds.idlePitch;
        }
    }
}

TEST(VehicleSounds, ReverseAlarmBrakeHissTyresAndTrailerClunk) {
    Rig f;
    f.seconds(0.5);
    f.package().scripted = {.throttle = 1};
    f.seconds(3);
    EXPECT_TRUE(f.playing("TyresGravel"));  // the test ground is open ground
    EXPECT_FALSE(f.playing("TyresAsphalt"));
    EXPECT_TRUE(f.sounds.onGravel());
    f.package().scripted = {.brake = 1};
    // Waits up to 10 s for the truck to almost stop. A brake held longer turns into reversing, so
    // the loop leaves as soon as the speed is down to 0.5.
    for (int i = 0; i < 600 && f.truck.forwardSpeed() > 0.5f; ++i) f.seconds(1.0 / 60);
    f.seconds(0.2);  // standing on the brakes
    // The hiss belongs to releasing the pedal, so none may sound while it is still pressed.
    EXPECT_EQ(f.played("BrakeHiss"), 0);
    f.package().scripted = {};
    f.seconds(0.2);
    EXPECT_EQ(f.played("BrakeHiss"), 1);  // let go after the stop
    f.package().scripted = {.brake = 1};
    f.seconds(3);
    EXPECT_LT(f.truck.forwardSpeed(), -1);
    EXPECT_TRUE(f.playing("ReverseBeep"));
    f.package().scripted = {.throttle = 1};  // forward again
    f.seconds(3);
    EXPECT_GT(f.truck.forwardSpeed(), 0);
    EXPECT_FALSE(f.playing("ReverseBeep"));

    // A fresh rig, so the driving above has no part in the count. The trailer may already have
    // clunked when first hitched, hence the comparison with before and not with zero.
    Rig g;
    hw::Trailer& t = g.trailer(g.truck, {0, 0.2f, -8});
    g.seconds(0.5);
    int before = g.played("TrailerClunk");
    t.detach();
    g.seconds(0.2);
    t.attach();
    g.seconds(0.2);
    EXPECT_EQ(g.played("TrailerClunk"), before + 1);  // at hook-up
}

TEST(VehicleSounds, ACollisionThumpsLouderForAHarderHit) {
    float loudness[2];
    for (int i = 0; i < 2; ++i) {
        Rig f;
        f.box("Wall", {0, 1.5f, 40}, {20, 3, 1}, 0);
        f.seconds(0.5);
        f.package().scripted = {.throttle = i == 0 ? 0.6f : 1.f};
        loudness[i] = 0;
        // Looks after every frame and stops at the first thump, so the first impact is measured
        // and not a later bounce; 8 s is the limit.
        for (int k = 0; k < 8 * 60 && loudness[i] == 0; ++k) {
            f.seconds(1.0 / 60);
            for (auto* a : f.truck.object().getComponents<hw::AudioSource>())
                for (auto& s : a->pendingOneShots)
                    if (s.clip == "Thump") loudness[i] = std::max(loudness[i], s.volume);
        }
        EXPECT_GT(loudness[i], 0) << i;
    }
    EXPECT_GT(loudness[1], loudness[0]);
}

TEST(VehicleSounds, EveryVehicleOfAStartingSceneGetsItsSounds) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    e->loadSceneNow("ProvingGround");
    // The sounds are looked for only after one frame has run, not straight after loading.
    e->frame(1 / 60.0);
    int vehicles = 0, voiced = 0;
    // std::function gives the lambda a name it can call itself by, which the walk down through the
    // children needs.
    std::function<void(hw::SceneObject&)> visit = [&](hw::SceneObject& s) {
        if (s.getComponent<hw::VehicleController>()) {
            ++vehicles;
            voiced += s.getComponent<hw::VehicleSounds>() != nullptr;
        }
        for (std::size_t i = 0; i < s.childCount(); ++i) visit(*s.child(i));
    };
    for (std::size_t i = 0; i < e->scene().rootCount(); ++i) visit(*e->scene().root(i));
    // The fixed count keeps the next check from passing with 0 == 0 if no vehicle were found.
    EXPECT_EQ(vehicles, 3);
    EXPECT_EQ(voiced, vehicles);
}

}  // namespace
