// The first-mode map's dressing per level and the four weathers with their lightning, on a small
// world made in code: a sun, a sky, a road, a hill, a ground and a tree look, the special areas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "world/Countryside.hpp"
#include "world/Headlights.hpp"
#include "world/SnowyCam.hpp"
#include "world_fixture.hpp"

namespace {

using hw::SceneObject;
using hwtest::WorldFixture;

// Matches the default step of WorldFixture::frame and frames, so a count of frames times Dt is the
// simulated time.
constexpr double Dt = 1.0 / 60;

// Builds the whole world in its constructor and keeps plain pointers into it. The scene made by
// the fixture holds the objects, so the pointers serve only while the rig lives, and each test
// makes its own rig.
struct WeatherRig : WorldFixture {
    hw::Material *sky, *green, *snow, *trees;
    hw::Texture *greenTree, *snowTree;
    hw::Light* sun;
    hw::RenderSettings* settings;
    hw::MeshRenderer *road, *hill, *field;
    hw::Countryside* country = nullptr;
    hw::SnowyCam* cam = nullptr;
    hw::VehicleController* truck = nullptr;
    SceneObject *snowFall = nullptr, *rainFall = nullptr;
    // The order matters: parts[i] is the object called names[i], and the refs array in the
    // constructor lists the Countryside fields in this same order.
    std::vector<std::string> names = {"House0",
                                      "House1",
                                      "House2",
                                      "House3",
                                      "House4",
                                      "ArmyArea",
                                      "ArmyAreaReplacement",
                                      "OilRefinery",
                                      "OilRefineryReplacement",
                                      "RailwayStation",
                                      "RailwayStationReplacement",
                                      "Construction",
                                      "ConstructionReplacement"};
    std::vector<SceneObject*> parts;

    // Puts one component on a new object at the origin. The pointer is filled inside the callback,
    // so this relies on make running it before it returns.
    template <class T>
    T& single(const std::string& name) {
        T* c = nullptr;
        make(name, {0, 0, 0}, [&](SceneObject& o) { c = &o.addComponent<T>(); });
        return *c;
    }
    hw::Material& material(const std::string& name, std::string pattern) {
        auto& m = single<hw::Material>(name);
        m.mainTexture = std::move(pattern);
        return m;
    }
    hw::MeshRenderer& shape(const std::string& name, hw::Material* m) {
        auto& r = single<hw::MeshRenderer>(name);
        r.setMaterial(m);
        return r;
    }

    // The weather goes to the base fixture, which forces it. The level is written under the
    // Forklift key whatever the mode, so an Excavator rig differs only in its ModeName.
    explicit WeatherRig(std::string mode = "Forklift", int level = 0, int weather = 0, bool withCountry = true)
        : WorldFixture(false, weather) {
        // Saved before Countryside and SnowyCam are made, so the mode and level are in place
        // however early those components read them.
        engine->saves().setString("ModeName", mode);
        engine->saves().setInt("LevelIndexForklift", level);
        sky = &material("Sky", "");
        // A starting value that no weather in the tests ends on (they give 0.85, 0.5 or 0.25), so
        // an exposure of 1 later means the sky was not touched.
        sky->setFloat("_Exposure", 1);
        settings = &single<hw::RenderSettings>("Settings");
        settings->skybox.reset(sky);
        settings->ambientMode = "flat";
        sun = &single<hw::Light>("Sun");
        green = &material("GreenRoad", "road");
        snow = &material("SnowRoad", "noise");
        // Starts away from the "camo" of the snow tree texture, so the snow case passes only if
        // the trees' pattern was really changed.
        trees = &material("Trees", "noise");
        greenTree = &single<hw::Texture>("GreenTree");
        greenTree->pattern = "";
        snowTree = &single<hw::Texture>("SnowTree");
        snowTree->pattern = "camo";
        road = &shape("Road", green);
        hill = &shape("Hill", green);
        // The control: it shares the green material with the road and the hill but is put in
        // neither AllRoad nor AllMountain.
        field = &shape("Field", green);
        truck = &vehicle("Truck", "truck1", {0, 1, 0});
        package().setActivePlayerVehicle(truck);
        for (auto& n : names) parts.push_back(&make(n, {0, 0, 0}, [](SceneObject&) {}));
        if (withCountry)
            make("Countryside", {0, 0, 0}, [&](SceneObject& o) {
                auto& c = o.addComponent<hw::Countryside>();
                // Pointers to the fields, so one loop can wire them by index: refs[5] is ArmyArea
                // and gets parts[5], made from names[5]. A name added to one list must be added at
                // the same place in the other.
                hw::Ref<SceneObject>* refs[] = {&c.House0,
                                                &c.House1,
                                                &c.House2,
                                                &c.House3,
                                                &c.House4,
                                                &c.ArmyArea,
                                                &c.ArmyAreaReplacement,
                                                &c.OilRefinery,
                                                &c.OilRefineryReplacement,
                                                &c.RailwayStation,
                                                &c.RailwayStationReplacement,
                                                &c.Construction,
                                                &c.ConstructionReplacement};
                for (std::size_t i = 0; i < parts.size(); ++i) refs[i]->reset(parts[i]);
                // Road and mountain share one material per set, which is why the tests can expect
                // the same look on the road and the hill.
                c.GreenRoad.reset(green), c.SnowRoad.reset(snow);
                c.GreenMountain.reset(green), c.SnowMountain.reset(snow);
                c.Trees.reset(trees), c.GreenTree.reset(greenTree), c.SnowTree.reset(snowTree);
                c.AllRoad.emplace_back(road);
                c.AllMountain.emplace_back(hill);
                country = &c;
            });
        make("Camera", {0, 2, 0}, [&](SceneObject& o) {
            cam = &o.addComponent<hw::SnowyCam>();
            snowFall = &make(
                "Snow", {0, 0, 0}, [](SceneObject&) {}, &o);
            rainFall = &make(
                "Rain", {0, 0, 0}, [](SceneObject&) {}, &o);
            snowFall->setActive(false), rainFall->setActive(false);  // as the scene has them
        });
    }
    // Reads the object's own switch, not its parents'. A name that is not in the list also gives
    // false, so a misspelt one looks hidden.
    bool shown(const std::string& name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return parts[i]->activeSelf();
        return false;
    }
    // The half rounds to the nearest frame before the cast cuts the fraction off: 3.2 s is 192
    // frames even if the division lands just under 192.
    void seconds(double s) { frames(int(s / Dt + 0.5)); }
};

struct Variant {
    int weather;
    const char* name;
    bool snowOn, rainOn;
    float exposure, sunIntensity;
    const char* roadLook;  // the road's material pattern after the weather
    const char* treeLook;
    bool beams;
};

// Runs each weather in a fresh rig, looks once before the weather is applied and once just after,
// and compares every output with its row of the table.
TEST(SnowyCam, EachWeatherSetsTheSkyTheSunTheEffectsTheLooksAndTheBeams) {
    const Variant table[] = {
        {0, "clear", false, false, 0.85f, 1.0f, "road", "", false},
        {1, "storm", false, true, 0.85f, 0.85f, "road", "", false},  // the first flash
        {2, "snow", true, false, 0.85f, 1.0f, "noise", "camo", false},
        {3, "night", false, false, 0.25f, 0.5f, "road", "", true},
    };
    for (const Variant& v : table) {
        SCOPED_TRACE(v.name);
        WeatherRig r("Forklift", 0, v.weather);
        // In the snow row the hill therefore starts with the right look already, and it is the
        // road that proves the change there.
        r.hill->setMaterial(r.snow);  // a look the green set must put back
        r.frames(2);
        EXPECT_FLOAT_EQ(r.sky->getFloat("_Exposure"), 1) << "nothing before half a second";
        // 31 frames in all is 0.517 s. The weather is applied at 0.5 s and the first flash ends at
        // 0.55 s, so only a few frames would do here; a different count can land in the storm's
        // next step.
        r.frames(29);  // 0.52 s in: within the storm's first flash
        EXPECT_EQ(r.cam->range, v.weather);
        EXPECT_EQ(r.snowFall->activeSelf(), v.snowOn);
        EXPECT_EQ(r.rainFall->activeSelf(), v.rainOn);
        EXPECT_FLOAT_EQ(r.sky->getFloat("_Exposure"), v.exposure);
        EXPECT_FLOAT_EQ(r.sun->intensity, v.sunIntensity);
        EXPECT_EQ(r.road->material->mainTexture, v.roadLook);
        EXPECT_EQ(r.hill->material->mainTexture, v.roadLook) << "hills follow the same set";
        // Compares the material itself, not its pattern as the lines above do, so even a swap for
        // a lookalike would fail.
        EXPECT_EQ(r.field->material.get(), r.green) << "a renderer in no list keeps its look";
        EXPECT_EQ(r.trees->mainTexture, v.treeLook);
        EXPECT_EQ(r.truck->highBeamHeadlightsOn, v.beams);
        EXPECT_EQ(r.truck->lowBeamHeadlightsOn, v.beams);
        EXPECT_EQ(r.settings->ambientMode, v.weather == 3 ? "skybox" : "flat");
    }
}

TEST(SnowyCam, LightningFlashesTheSunAndSkyTogetherByItsStepsAndRepeats) {
    WeatherRig r("Forklift", 0, 1);
    // The storm begins half a second in; its steps end 0.05, 0.15, 0.3, 3.05, 3.25, 3.45, 3.65,
    // 3.95, 4.4 and 8.4 s after that, then it begins again.
    struct Sample {
        double at;  // seconds after the storm began
        float value;
    };
    // The value alternates at each step's end, starting at 0.85: 0.5 from 0.05 s, 0.85 from 0.15 s
    // and so on. The samples past 8.4 s test the repeat: 11.9 is 3.5 s into the second round,
    // between 3.45 and 3.65, hence 0.85. Times must rise, since the loop only runs forward.
    const Sample samples[] = {{0.02, 0.85f}, {0.1, 0.5f},   {0.2, 0.85f}, {1.5, 0.5f},  {3.15, 0.85f},
                              {3.35, 0.5f},  {3.55, 0.85f}, {3.8, 0.5f},  {4.2, 0.85f}, {6.0, 0.5f},
                              {8.42, 0.85f}, {8.5, 0.5f},   {11.0, 0.5f}, {11.9, 0.85f}};
    long done = 0;
    for (const Sample& s : samples) {
        // Counts frames from the start of the rig and runs only the difference, so rounding does
        // not add up: 0.02 gives frame 31, 0.1 gives frame 36, and the second sample runs 5
        // frames.
        long frame = std::lround((0.5 + s.at) / Dt);
        r.frames(int(frame - done));
        done = frame;
        SCOPED_TRACE(s.at);
        EXPECT_FLOAT_EQ(r.sun->intensity, s.value);
        EXPECT_FLOAT_EQ(r.sky->getFloat("_Exposure"), s.value);
    }
}

// Asks for a storm on purpose. At 3.2 s one would be 2.7 s old, with the rain on and sun and sky
// at 0.5, so the untouched values of 1 show that it never began.
TEST(SnowyCam, TheSecondModeGetsNoWeatherAndNoLightning) {
    WeatherRig r("Excavator", 0, 1);
    r.seconds(3.2);
    EXPECT_FLOAT_EQ(r.sky->getFloat("_Exposure"), 1);
    EXPECT_FLOAT_EQ(r.sun->intensity, 1);
    EXPECT_FALSE(r.rainFall->activeSelf());
    EXPECT_EQ(r.cam->runningRoutines(), 0u);
}

// Night is the weather that would change the sky, the sun and the beams alike, so each of the last
// three checks would catch it being applied.
TEST(SnowyCam, WithoutCountrysideLogsOneFaultAndLeavesTheSkyClear) {
    WeatherRig r("Forklift", 0, 3, false);
    r.seconds(2);
    int faults = 0;
    // rfind with position 0 tests only the start of the line, so this counts lines with that
    // prefix. Exactly one after two seconds means the fault is not logged again every frame.
    for (auto& line : r.engine->log().lines()) faults += line.rfind("fault: SnowyCam", 0) == 0;
    EXPECT_EQ(faults, 1);
    EXPECT_FLOAT_EQ(r.sky->getFloat("_Exposure"), 1);
    EXPECT_FLOAT_EQ(r.sun->intensity, 1);
    EXPECT_FALSE(r.truck->highBeamHeadlightsOn);
}

TEST(Countryside, EachLevelHidesItsHousesAndShowsItsArea) {
    struct Row {
        int level;
        std::vector<std::string> hidden;  // of the houses, areas and their replacements
    };
    const std::vector<std::string> areas = {"ArmyArea", "OilRefinery", "RailwayStation", "Construction"};
    // Builds a hidden list: every area not in keep, then the names in more. Keeping ArmyArea and
    // adding ArmyAreaReplacement gives OilRefinery, RailwayStation, Construction,
    // ArmyAreaReplacement.
    auto without = [&](std::vector<std::string> keep, std::vector<std::string> more) {
        std::vector<std::string> out;
        for (auto& a : areas)
            if (std::find(keep.begin(), keep.end(), a) == keep.end()) out.push_back(a);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    const Row rows[] = {
        {0, without({}, {})},
        {1, without({"ArmyArea"}, {"ArmyAreaReplacement"})},
        {2, without({}, {})},
        {3, without({"ArmyArea"}, {"ArmyAreaReplacement"})},
        {4, without({}, {"House2"})},
        {5, without({"OilRefinery"}, {"OilRefineryReplacement", "House0", "House1"})},
        {6, without({"Construction"}, {"ConstructionReplacement"})},
        {7, without({"RailwayStation"}, {"RailwayStationReplacement"})},
        {8, without({}, {"House1"})},
        {9, without({}, {})},
        {10, {"House1"}},  // above 9 the areas stay as the map has them
        {11, {"House0", "House4"}},
        {12, {"House1"}},
        {13, {"House3"}},
        {14, {"House1", "House2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        WeatherRig r("Forklift", row.level, 0);
        r.frames(1);
        EXPECT_EQ(r.country->Levelindex, row.level);
        // Checks all thirteen names both ways, so an object hidden without being listed fails just
        // as one wrongly left on does.
        for (auto& n : r.names) {
            bool hidden = std::find(row.hidden.begin(), row.hidden.end(), n) != row.hidden.end();
            EXPECT_EQ(r.shown(n), !hidden) << n;
        }
    }
}

// No frame is run before range is read, so the draw has to happen while the component is being
// created.
TEST(Countryside, DrawsEachWeatherOnCreationUnlessOneIsForced) {
    WorldFixture w(false);
    bool seen[4] = {};
    // With four equally likely weathers, 40 draws would miss one of them about 4 times in 100,000.
    for (int i = 0; i < 40; ++i) {
        hw::Countryside* c = nullptr;
        w.make("Countryside", {0, 0, 0}, [&](SceneObject& o) { c = &o.addComponent<hw::Countryside>(); });
        // These two stop the test before range is used as an index into seen, which has four
        // places.
        ASSERT_GE(c->range, 0);
        ASSERT_LE(c->range, 3);
        seen[c->range] = true;
    }
    for (int range = 0; range < 4; ++range) EXPECT_TRUE(seen[range]) << range;
    WeatherRig forced("Forklift", 0, 2);
    EXPECT_EQ(forced.country->range, 2);
}

TEST(Headlights, TheBeamsFollowTheVehicleSwitches) {
    WorldFixture w(false);
    auto& v = w.vehicle("Truck", "truck1", {0, 1, 0});
    SceneObject& low = w.make(
        "Low", {0, 0, 0}, [](SceneObject&) {}, &v.object());
    SceneObject& high = w.make(
        "High", {0, 0, 0}, [](SceneObject&) {}, &v.object());
    auto& h = v.object().addComponent<hw::Headlights>();
    h.LowBeam.reset(&low), h.HighBeam.reset(&high);
    struct Step {
        bool lowOn, highOn;
    };
    // Goes through all four combinations and back to both off. The step from both on to high only
    // shows that the low beam can go out while the high one stays lit.
    for (Step s : {Step{false, false}, Step{true, false}, Step{true, true}, Step{false, true}, Step{false, false}}) {
        v.lowBeamHeadlightsOn = s.lowOn;
        v.highBeamHeadlightsOn = s.highOn;
        // The switches are plain fields, so the beams are compared only after a frame has let
        // Headlights act on them.
        w.frame();
        EXPECT_EQ(low.activeSelf(), s.lowOn);
        EXPECT_EQ(high.activeSelf(), s.highOn);
    }
}

}  // namespace
