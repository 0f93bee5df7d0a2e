// What the window does on the CPU each frame before it draws: scanning the scene for shapes,
// cameras, lights, canvases and sounds, and laying out the canvases, in a play scene of thirty levels with one active.

#include <benchmark/benchmark.h>

#include "app/frame_scan.hpp"
#include "app/game.hpp"
#include "app/ui_layout.hpp"
#include "platform/render.hpp"

namespace {

std::unique_ptr<hw::Engine> levels(int shapesPerLevel) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = std::make_unique<hw::Engine>(o);
    hw::Scene& s = e->scene();
    for (int level = 0; level < 30; ++level) {
        hw::SceneObject& root = s.createObject("Level");
        for (int i = 0; i < shapesPerLevel; ++i)
            s.createObject("Shape", &root).addComponent<hw::MeshRenderer>().size = {2, 2, 2};
        root.setActive(level == 0);
    }
    s.createObject("Camera").addComponent<hw::Camera>();
    hw::SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<hw::Canvas>();
    for (int i = 0; i < 60; ++i) {
        hw::SceneObject& w = s.createObject("Widget", &canvas);
        w.addComponent<hw::RectTransform>().anchoredPosition = {float(i * 10), 0};
        w.addComponent<hw::Image>();
    }
    return e;
}

void BM_ScanFrame_30Levels(benchmark::State& st) {
    auto e = levels(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(hw::scanFrame(e->scene()));
}
BENCHMARK(BM_ScanFrame_30Levels)->Arg(100)->Arg(500);

void BM_LayoutCanvases_60Widgets(benchmark::State& st) {
    auto e = levels(100);
    for (auto _ : st) benchmark::DoNotOptimize(hw::layoutCanvases(e->scene(), {1280, 720}));
}
BENCHMARK(BM_LayoutCanvases_60Widgets);

}  // namespace
