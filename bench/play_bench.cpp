// The play scene: loading all thirty levels, and the frame of one running level with the other
// twenty-nine roots present or gone.

#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"

namespace {

// Stores the mode and level before any scene is loaded, so they are in place when the play scene
// starts. Loading is left to the caller, because one benchmark times it.
std::unique_ptr<hw::Engine> playEngine() {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    e->saves().setString("ModeName", "Forklift");
    e->saves().setInt("LevelIndexForklift", 6);
    return e;
}

void BM_PlaySceneLoad(benchmark::State& st) {
    auto e = playEngine();
    for (auto _ : st) {
        e->loadSceneNow("TaxiGamePlay");
        // Timed along with the load, so work a new scene leaves to its first frame is counted too.
        e->frame(1.0 / 60);
    }
}
BENCHMARK(BM_PlaySceneLoad)->Unit(benchmark::kMillisecond);

// A level past its objective panel, clock running.
std::unique_ptr<hw::Engine> playing(bool onlyThePlayedLevel) {
    auto e = playEngine();
    e->loadSceneNow("TaxiGamePlay");
    e->frame(1.0 / 60);
    auto& gps = *hw::GamePlayScript::instance;
    gps.ObjectiveOk();
    // Floats near 1e9 are 64 apart, so taking a frame's 1/60 from this value would leave it
    // unchanged.
    gps.GameTime = 1e9f;
    if (onlyThePlayedLevel)
        for (const char* mode : {"/Levels/FirstMode", "/Levels/SecondMode"}) {
            hw::SceneObject* group = e->scene().findPath(mode);
            for (std::size_t i = 0; i < group->childCount(); ++i)
                if (group->child(i) != gps.Level.get()) e->destroy(*group->child(i));
        }
    // Ten untimed frames, so that the removals and the level's start are over before measuring.
    for (int i = 0; i < 10; ++i) e->frame(1.0 / 60);
    return e;
}

void BM_PlayFrame_AllLevels(benchmark::State& st) {
    auto e = playing(false);
    for (auto _ : st) e->frame(1.0 / 60);
}
BENCHMARK(BM_PlayFrame_AllLevels);

// Differs from BM_PlayFrame_AllLevels only in the removed roots, so the gap between them is what
// idle levels cost.
void BM_PlayFrame_OnlyPlayedLevel(benchmark::State& st) {
    auto e = playing(true);
    for (auto _ : st) e->frame(1.0 / 60);
}
BENCHMARK(BM_PlayFrame_OnlyPlayedLevel);

}  // namespace
