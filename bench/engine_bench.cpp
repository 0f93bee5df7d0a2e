// Frame cost of the engine with inactive objects around, and the save store's read and write.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game.hpp"
#include "platform/engine.hpp"

namespace {

// Writes a new rotation each frame, so an active object costs both an update call and a transform
// change.
class Spinner : public hw::Behaviour {
public:
    float angle = 0;
    void onFrame() override {
        angle += 1;
        object().setLocalEulerAngles({0, angle, 0});
    }
};

std::unique_ptr<hw::Engine> sceneWith(int active, int inactive) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = std::make_unique<hw::Engine>(o);
    hw::Scene& s = e->scene();
    for (int i = 0; i < active; ++i) s.createObject("active").addComponent<Spinner>();
    // Only this parent is switched off. The objects under it stay active themselves and are idle
    // through the hierarchy alone.
    hw::SceneObject& parked = s.createObject("parked");
    parked.setActive(false);
    for (int i = 0; i < inactive; ++i) s.createObject("inactive", &parked).addComponent<Spinner>();
    // One untimed frame keeps first-frame work out of the loops that time the scene.
    e->frame(1.0 / 60);
    return e;
}

void BM_Frame_100Active(benchmark::State& st) {
    auto e = sceneWith(100, 0);
    for (auto _ : st) e->frame(1.0 / 60);
}
BENCHMARK(BM_Frame_100Active);

void BM_Frame_100Active_10000Inactive(benchmark::State& st) {
    auto e = sceneWith(100, 10000);
    for (auto _ : st) e->frame(1.0 / 60);
}
BENCHMARK(BM_Frame_100Active_10000Inactive);

void BM_SaveStore_CachedRead(benchmark::State& st) {
    hw::SaveStore store;
    store.setInt("Score", 42);
    for (auto _ : st) benchmark::DoNotOptimize(store.getInt("Score"));
}
BENCHMARK(BM_SaveStore_CachedRead);

void BM_SaveStore_CommittedWrite(benchmark::State& st) {
    auto path = std::filesystem::temp_directory_path() / "haulworks-bench-save.db";
    // A file left by an interrupted run would otherwise be opened again with its old contents.
    std::filesystem::remove(path);
    {
        // The inner scope closes the store before its files are removed below.
        hw::SaveStore store(path.string());
        int i = 0;
        // The value grows by one each pass, so no write repeats what is already stored.
        for (auto _ : st) store.setInt("Score", ++i);
    }
    // SQLite can keep -wal and -shm files beside a database, so they go with it.
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
}
BENCHMARK(BM_SaveStore_CommittedWrite);

}  // namespace
