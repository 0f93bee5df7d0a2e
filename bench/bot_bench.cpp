// The bot: what planning costs on each map (the grid rasterized from the map's static colliders
// over the whole 3 km map, and one A* from one side of it to the other, plain and with the bot's
// weighted heuristic: the second argument is the weight times ten), and the headless frame of a
// level with the bot driving against the same drive replayed without it.

#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "bot/bot.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "world/TrafficDriver.hpp"
#include "world/nav_grid.hpp"

namespace {

using hw::nav::GridBounds;
using hw::nav::NavGrid;
using hw::nav::Planner;
using hw::nav::RigNeeds;

std::unique_ptr<hw::Engine> level(const char* mode, int index) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    e->saves().setString("ModeName", mode);
    e->saves().setInt(std::string(mode) == "Forklift" ? "LevelIndexForklift" : "LevelIndexExcavator", index);
    e->loadSceneNow("TaxiGamePlay");
    e->frame(1.0 / 60);
    return e;
}

struct Map {
    const char* mode;
    glm::vec2 centre, from, to;  // two road points on opposite sides
};
const Map maps[] = {{"Forklift", {0, 0}, {-1100, -700}, {1100, 900}},
                    {"Excavator", {4000, 0}, {3700, -800}, {4300, 800}}};

void BM_BotGridBuild(benchmark::State& st) {
    const Map& m = maps[st.range(0)];
    auto e = level(m.mode, 6);
    GridBounds b{m.centre - glm::vec2(1500), m.centre + glm::vec2(1500)};
    NavGrid g;
    for (auto _ : st) {
        auto shapes = hw::nav::collectShapes(e->scene(), nullptr, false);
        g.build(shapes, b, 2);
        benchmark::DoNotOptimize(g.clearanceAt(m.from));
    }
    st.counters["cells"] = double(g.width()) * g.height();
    st.counters["MB"] = double(g.memoryBytes()) / 1e6;
    st.SetLabel(m.mode);
}
BENCHMARK(BM_BotGridBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BotAStarAcrossTheMap(benchmark::State& st) {
    const Map& m = maps[st.range(0)];
    auto e = level(m.mode, 6);
    NavGrid g;
    g.build(hw::nav::collectShapes(e->scene(), nullptr, false),
            {m.centre - glm::vec2(1500), m.centre + glm::vec2(1500)}, 2);
    Planner p;
    RigNeeds needs;
    needs.heuristicWeight = float(st.range(1)) / 10;
    hw::nav::PlanResult r;
    for (auto _ : st) {
        r = p.plan(g, m.from, m.to, needs);
        hw::nav::smoothPath(g, r, needs, 2);
        benchmark::DoNotOptimize(r.points.data());
    }
    if (!r.found) st.SkipWithError(("no path: " + r.why).c_str());
    st.counters["expanded"] = r.expanded;
    float length = 0;
    int road = 0;
    for (std::size_t i = 1; i < r.points.size(); ++i) length += glm::length(r.points[i] - r.points[i - 1]);
    for (bool b : r.road) road += b;
    st.counters["metres"] = length;
    st.counters["road_share"] = r.road.empty() ? 0 : double(road) / double(r.road.size());
    st.SetLabel(m.mode);
}
BENCHMARK(BM_BotAStarAcrossTheMap)->ArgsProduct({{0, 1}, {10, 18}})->Unit(benchmark::kMillisecond);

// First-mode level 6: the truck and its trailer head north up the 1.6 km main road, over the
// river bridge, the bot clicking through the start panels and planning once in the warm-up.
// Arg 1: the bot drives on. Arg 0: the bot is stopped after the warm-up and its recorded
// intents of a run of its own are replayed, so both time the same drive, frame for frame, and
// the difference is the bot's own work. The map's traffic drives all the while: the counters
// say how many cars were awake (within their wake distance of the truck) and how far they went.
constexpr int Warmup = 400, Span = 3000;  // frames; a span ends before the end of the road

struct Drive {
    std::unique_ptr<hw::Engine> engine;
    hw::DrivingIntent afterWarmup;
    void reset() {
        engine = level("Forklift", 6);
        auto& b = hw::bot::Bot::attach(*engine);
        b.setTestGoal(glm::vec3(0, 0, 990), 5);
        b.start(1e6);
        for (int i = 0; i < Warmup; ++i) engine->frame(1.0 / 60);
        hw::GamePlayScript::instance->GameTime = 1e9f;
        afterWarmup = hw::VehiclePackage::of(*engine)->scripted;
    }
    hw::bot::Bot& bot() { return *hw::bot::Bot::of(*engine); }
    hw::DrivingIntent& scripted() { return hw::VehiclePackage::of(*engine)->scripted; }
    // The traffic cars of the map that are awake, and the metres all of them have driven.
    std::pair<int, double> traffic() const {
        int awake = 0;
        double metres = 0;
        engine->scene().forEach([&](hw::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<hw::TrafficDriver*>(c.get())) {
                    awake += !t->asleep() && !t->parked();
                    metres += t->travelled();
                }
        });
        return {awake, metres};
    }
};

const std::vector<hw::DrivingIntent>& recordedDrive() {
    static std::vector<hw::DrivingIntent> rec = [] {
        std::vector<hw::DrivingIntent> r;
        Drive d;
        d.reset();
        r.push_back(d.afterWarmup);
        for (int i = 0; i < Span; ++i) {
            d.engine->frame(1.0 / 60);
            r.push_back(d.scripted());
        }
        return r;
    }();
    return rec;
}

void BM_BotFrame(benchmark::State& st) {
    bool withBot = st.range(0) != 0;
    const auto& rec = recordedDrive();
    Drive d;
    auto restart = [&] {
        d.reset();
        if (!withBot) d.bot().stop();
    };
    restart();
    int frame = 0;
    double botWork = 0, botPlans = 0, trafficMetres = 0;
    long frames = 0, awakeFrames = 0;
    auto countTraffic = [&] {
        auto [awake, metres] = d.traffic();
        awakeFrames += long(awake) * frame;
        trafficMetres += metres;
    };
    for (auto _ : st) {
        if (!withBot) d.scripted() = rec[std::size_t(frame)];
        d.engine->frame(1.0 / 60);
        ++frames;
        if (++frame == Span) {
            st.PauseTiming();
            countTraffic();
            botWork += d.bot().workSeconds() - d.bot().planSeconds();
            botPlans += d.bot().planSeconds();
            restart();
            frame = 0;
            st.ResumeTiming();
        }
    }
    countTraffic();
    // Awake at the end of each drive, weighted by its frames; metres over the whole run.
    st.counters["traffic_awake"] = double(awakeFrames) / double(std::max(frames, 1L));
    st.counters["traffic_m"] = trafficMetres;
    if (withBot) {
        botWork += d.bot().workSeconds() - d.bot().planSeconds();
        botPlans += d.bot().planSeconds();
        // Its own work a frame, planning apart (the warm-up's plan is not in the timed frames).
        st.counters["bot_us"] = benchmark::Counter(botWork * 1e6 / double(frames));
        st.counters["plan_us"] = benchmark::Counter(botPlans * 1e6 / double(frames));
    }
    if (withBot && !d.bot().playing()) st.SkipWithError(("the bot stopped: " + d.bot().report().text()).c_str());
    st.SetLabel(withBot ? "bot driving" : "its drive replayed, bot stopped");
}
BENCHMARK(BM_BotFrame)->Arg(0)->Arg(1)->MinTime(3);

}  // namespace
