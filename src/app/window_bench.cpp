/*
 * Turns the frame records of a benchmark run into a text report on standard output. reportBench
 * makes one pass over the records to build two lists of pointers into the caller's vector, one
 * without the first frame and one narrowed to settled frames, and the helpers above it take their
 * medians and maxima from such lists. The settled median of each quality level is stored on the
 * way, because the closing list of slow frames measures each frame against its own level. partsOf
 * splits one frame into named times, used both for the per-part medians and for the breakdown of a
 * slow frame.
 */
#include "app/window_bench.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/renderer_quality.hpp"

namespace hw {

namespace {

// The member pointer picks the field, so one function serves each of the times. Sorting is partial
// and done on a copy, which leaves the frame order alone. With an even count the upper middle
// value is taken, not an average: 1, 2, 3, 4 gives index 2 and so 3. An empty list gives 0.
double medianOf(const std::vector<const BenchFrame*>& frames, double BenchFrame::*field) {
    std::vector<double> v;
    for (auto* f : frames) v.push_back(f->*field);
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double worstOf(const std::vector<const BenchFrame*>& frames) {
    double worst = 0;
    for (auto* f : frames) worst = std::max(worst, f->ms);
    return worst;
}

// The time of a frame outside the scene's and widgets' calls and the present: the game's update.
double updateMs(const BenchFrame& f) { return std::max(0.0, f.ms - f.sceneMs - f.uiMs - f.presentMs); }

// The parts of a frame by name, in the order they run: the window's events, the engine's phases
// (the render hook's split into the scene walk, the renderer's passes and the widgets), the sound,
// the GL's finish and the swap.
std::vector<std::pair<std::string, double>> partsOf(const BenchFrame& f) {
    const Engine::FrameTiming& e = f.engine;
    const Renderer::Stats::Times &r = f.render, &m = f.map;
    // The map's shadow and resolve passes count in this sum but get no entry of their own below,
    // so the map-* entries can add up to less than "map".
    double map = m.setup + m.shadow + m.warm + m.cull + m.solid + m.sky + m.clear + m.overlay + m.resolve;
    // Includes the map's passes, so that "render-other" below is what remains of the render hook
    // after the scan, both sets of passes and the widgets.
    double drawn = r.setup + r.shadow + r.warm + r.cull + r.solid + r.sky + r.clear + r.overlay + r.resolve + map;
    // The names and their order must be the same for each frame, since reportBench matches parts
    // of different frames by index. World and contacts are taken out of "physics" so that time is
    // not shown twice, while "map" and its map-* entries do overlap, so the list must not be
    // summed as it stands.
    return {{"events", f.eventsMs},
            {"starts", e.starts},
            {"physics", e.physics - e.physicsWorld - e.physicsEvents},
            {"world", e.physicsWorld},
            {"contacts", e.physicsEvents},
            {"behaviours", e.behaviours},
            {"delayed", e.delayed},
            {"animate", e.animate},
            {"late", e.late},
            {"scan", f.scanMs},
            {"setup", r.setup},
            {"shadow", r.shadow},
            {"warm", r.warm},
            {"cull", r.cull},
            {"solid", r.solid},
            {"sky", r.sky},
            {"clear", r.clear},
            {"overlay", r.overlay},
            {"resolve", r.resolve},
            {"map", map},
            {"map-setup", m.setup},
            {"map-warm", m.warm},
            {"map-cull", m.cull},
            {"map-solid", m.solid},
            {"map-sky", m.sky},
            {"map-clear", m.clear},
            {"map-overlay", m.overlay},
            {"widgets", f.uiMs},
            {"render-other", std::max(0.0, e.render - f.scanMs - drawn - f.uiMs)},
            {"routines", e.routines},
            {"destroys", e.destroys},
            {"load", e.load},
            {"audio", f.audioMs},
            {"finish", f.finishMs},
            {"swap", f.swapMs}};
}

// The class name of a system, as the compiler's runtime type names it (demangled where it can).
std::string systemName(const EngineSystem* s) {
    if (!s) return "?";
    const char* raw = typeid(*s).name();
    int status = 1;
    // The demangler allocates its result with malloc, so the caller must free it, and only after
    // the text has been copied into name. On failure the raw name is used, and freeing the null
    // pointer does nothing.
    char* plain = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : raw;
    std::free(plain);
    return name;
}

// "name time" for every part of at least 0.05 ms.
std::string partsText(const std::vector<std::pair<std::string, double>>& parts) {
    std::string out;
    char buf[64];
    for (auto& [name, ms] : parts) {
        // Anything smaller would print as 0.0 with one decimal. Differences that come out negative
        // are dropped here too.
        if (ms < 0.05) continue;
        std::snprintf(buf, sizeof buf, "%s%s %.1f", out.empty() ? "" : ", ", name.c_str(), ms);
        out += buf;
    }
    return out;
}

}  // namespace

void reportBench(const std::vector<BenchFrame>& frames, int settle) {
    if (frames.empty()) return;
    // The first frame builds the shaders; it is reported on its own.
    std::vector<const BenchFrame*> rest, settled;
    // Frames passed since the last scene load. It is tested before it is updated, so with settle
    // at 2 and a load in frame 5, frames 6 and 7 see 0 and 1 and are left out, and frame 8 is the
    // first settled one. The start of the run is treated like a load.
    int sinceLoad = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) rest.push_back(&frames[i]);
        if (i > 0 && sinceLoad >= settle && !frames[i].sceneLoaded) settled.push_back(&frames[i]);
        sinceLoad = frames[i].sceneLoaded ? 0 : sinceLoad + 1;
    }
    // A run of a single frame prints nothing; past this point the averages can divide by the
    // number of frames.
    if (rest.empty()) return;
    double calls = 0, shapes = 0, triangles = 0;
    for (auto* f : rest) calls += f->drawCalls, shapes += f->shapes, triangles += f->triangles;
    double n = double(rest.size());
    std::printf(
        "bench: %zu frames, median %.2f ms, worst %.2f ms (first frame %.2f ms); per frame %.1f draw calls, "
        "%.0f shapes, %.0f triangles\n"
        "bench: median parts: scene %.2f ms, widgets %.2f ms, finish and present %.2f ms\n",
        frames.size(), medianOf(rest, &BenchFrame::ms), worstOf(rest), frames.front().ms, calls / n, shapes / n,
        triangles / n, medianOf(rest, &BenchFrame::sceneMs), medianOf(rest, &BenchFrame::uiMs),
        medianOf(rest, &BenchFrame::presentMs));
    const BenchFrame& first = frames.front();
    std::printf("bench: first frame: %d programs built, %d first draws, %d warm-up draws, %d objects made\n",
                first.programsBuilt, first.firstDraws, first.warmDraws, first.objectsMade);
    // Stays 0 for a level without settled frames, which the slow-frame loop reads as having
    // nothing to compare with.
    std::vector<double> medians(RenderQuality::levels, 0);
    for (int q = 0; q < RenderQuality::levels; ++q) {
        std::vector<const BenchFrame*> level, steady;
        for (auto* f : rest)
            if (f->quality == q) level.push_back(f);
        for (auto* f : settled)
            if (f->quality == q) steady.push_back(f);
        if (level.empty()) continue;
        double tri = 0;
        for (auto* f : level) tri += f->triangles;
        std::printf(
            "bench: quality %-6s %zu frames, median %.2f ms, worst %.2f ms (scene %.2f ms, finish and present "
            "%.2f ms), %.0f triangles, %dx anti-aliasing, edge smoothing %d\n",
            RenderQuality::name(q), level.size(), medianOf(level, &BenchFrame::ms), worstOf(level),
            medianOf(level, &BenchFrame::sceneMs), medianOf(level, &BenchFrame::presentMs), tri / double(level.size()),
            level.front()->samples, level.front()->smoothing);
        // A level may have been drawn only while scenes were settling; it then gets the line above
        // but no settled figures.
        if (steady.empty()) continue;
        medians[std::size_t(q)] = medianOf(steady, &BenchFrame::ms);
        double worst = worstOf(steady);
        // The settled frames that had to make something first: builds mid-drive.
        int making = 0;
        double worstMaking = 0;
        for (auto* f : steady)
            if (f->programsBuilt || f->firstDraws || f->objectsMade)
                ++making, worstMaking = std::max(worstMaking, f->ms);
        // The tiny floor under the median keeps the ratio finite when the median is 0.
        std::printf(
            "bench: settled %-6s %zu frames, median %.2f ms, worst %.2f ms, worst/median %.2f; %d of them made "
            "programs, first draws or objects (worst %.2f ms)\n",
            RenderQuality::name(q), steady.size(), medians[std::size_t(q)], worst,
            worst / std::max(1e-9, medians[std::size_t(q)]), making, worstMaking);
        // The median of each part over the settled frames, to hold a slow frame's parts against.
        std::vector<std::pair<std::string, double>> parts = partsOf(*steady.front());
        // Each part gets its own median, so the values may come from different frames and need not
        // add up to the median frame time.
        for (std::size_t k = 0; k < parts.size(); ++k) {
            std::vector<double> v;
            for (auto* f : steady) v.push_back(partsOf(*f)[k].second);
            std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
            parts[k].second = v[v.size() / 2];
        }
        // Eight buckets for 0 to 7 physics steps; the last also takes larger counts, so a frame
        // with 9 steps is counted under 7.
        std::vector<int> steps(8, 0);
        for (auto* f : steady) ++steps[std::size_t(std::clamp(f->engine.physicsSteps, 0, 7))];
        std::printf("bench: settled %-6s median parts: %s; frames by physics steps:", RenderQuality::name(q),
                    partsText(parts).c_str());
        for (std::size_t k = 0; k < steps.size(); ++k)
            if (steps[k]) std::printf(" %zu steps %d", k, steps[k]);
        std::printf("\n");
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].sceneLoaded)
            std::printf("bench: frame %zu loaded scene %s: %.1f ms\n", i, frames[i].scene.c_str(), frames[i].ms);
    // Every frame of the run twice its level's settled median or slower, with its parts.
    int listed = 0;
    // Starts at 1 because the first frame has had its own line. Frames still settling are compared
    // as well and marked as such.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const BenchFrame& f = frames[i];
        // The clamp keeps a quality outside the known levels from indexing past the medians.
        double median = medians[std::size_t(std::clamp(f.quality, 0, RenderQuality::levels - 1))];
        // With a settled median of 8 ms, frames from 16 ms up are listed.
        if (!(median > 0) || f.ms < 2 * median) continue;
        // Forty frames are printed in full; the forty-first only prints the closing note and ends
        // the loop.
        if (++listed > 40) {
            std::printf("bench: ... more slow frames\n");
            break;
        }
        // Comparing addresses works because settled points into this same vector. A frame that
        // loaded a scene is never in settled, so it also counts as settling.
        bool early = std::find(settled.begin(), settled.end(), &f) == settled.end();
        std::printf(
            "bench: slow frame %zu (%s, %s%s): %.1f ms: update %.1f, scene %.1f, widgets %.1f, present %.1f; "
            "%d programs built, %d first draws, %d warm-up draws, %d objects made%s\n",
            i, RenderQuality::name(f.quality), f.scene.c_str(), early ? ", settling" : "", f.ms, updateMs(f), f.sceneMs,
            f.uiMs, f.presentMs, f.programsBuilt, f.firstDraws, f.warmDraws, f.objectsMade,
            f.sceneLoaded ? ", scene loaded" : "");
        std::printf("bench:   %d physics steps; %s\n", f.engine.physicsSteps, partsText(partsOf(f)).c_str());
        if (f.engine.slowestSystemMs >= 1)
            std::printf("bench:   of the world's steps: %s %.1f ms\n", systemName(f.engine.slowestSystem).c_str(),
                        f.engine.slowestSystemMs);
    }
}

}  // namespace hw
