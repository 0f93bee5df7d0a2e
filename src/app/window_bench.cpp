#include "app/window_bench.hpp"

#include <algorithm>
#include <cstdio>

#include "app/renderer_quality.hpp"

namespace hw {

namespace {

void reportAll(const std::vector<BenchFrame>& frames, const std::vector<BenchFrame>& rest) {
    auto median = [&](double BenchFrame::*field) {
        std::vector<double> v;
        for (auto& f : rest) v.push_back(f.*field);
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double worst = 0, calls = 0, shapes = 0, triangles = 0;
    for (auto& f : rest)
        worst = std::max(worst, f.ms), calls += f.drawCalls, shapes += f.shapes, triangles += f.triangles;
    double n = double(rest.size());
    std::printf(
        "bench: %zu frames, median %.2f ms, worst %.2f ms (first frame %.2f ms); per frame %.1f draw calls, "
        "%.0f shapes, %.0f triangles\n"
        "bench: median parts: scene %.2f ms, widgets %.2f ms, finish and present %.2f ms\n",
        frames.size(), median(&BenchFrame::ms), worst, frames.front().ms, calls / n, shapes / n, triangles / n,
        median(&BenchFrame::sceneMs), median(&BenchFrame::uiMs), median(&BenchFrame::presentMs));
}

}  // namespace

void reportBench(const std::vector<BenchFrame>& frames) {
    // The first frame builds the shaders; it is reported on its own.
    std::vector<BenchFrame> rest(frames.begin() + (frames.size() > 1), frames.end());
    reportAll(frames, rest);
    for (int q = 0; q < RenderQuality::levels; ++q) {
        std::vector<BenchFrame> level;
        for (auto& f : rest)
            if (f.quality == q) level.push_back(f);
        if (level.empty()) continue;
        auto median = [&](double BenchFrame::*field) {
            std::vector<double> v;
            for (auto& f : level) v.push_back(f.*field);
            std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        double triangles = 0, worst = 0;
        for (auto& f : level) triangles += f.triangles, worst = std::max(worst, f.ms);
        std::printf(
            "bench: quality %-6s %zu frames, median %.2f ms, worst %.2f ms (scene %.2f ms, finish and present "
            "%.2f ms), %.0f triangles, %dx anti-aliasing\n",
            RenderQuality::name(q), level.size(), median(&BenchFrame::ms), worst, median(&BenchFrame::sceneMs),
            median(&BenchFrame::presentMs), triangles / double(level.size()), level.front().samples);
    }
}

}  // namespace hw
