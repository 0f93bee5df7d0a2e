#pragma once
// The statistics of a --bench-frames run of the window: per frame what the clock and the
// renderer saw, and the report printed at the end.

#include <string>
#include <vector>

#include "app/renderer.hpp"
#include "platform/engine.hpp"

namespace hw {

// One frame of a --bench-frames run; the scene's and the widgets' times are those of the calls
// that hand them to the GL, the present time that of the GL finishing the picture and showing it.
// What the renderer had to make first (programs, first draws of a program under a GL state,
// framebuffers, textures and meshes) and whether a scene was loaded tell why a frame was slow.
struct BenchFrame {
    double ms, sceneMs, uiMs, presentMs;
    int drawCalls, shapes, triangles, quality, samples;
    int programsBuilt = 0, firstDraws = 0, warmDraws = 0, objectsMade = 0;
    bool sceneLoaded = false;  // the frame ended by replacing the scene
    std::string scene;         // the scene drawn next
    // Where the time went: the engine's phases, the renderer's passes (of the main views and of
    // the map's), and the window's own parts: reading events, walking the scene for the
    // renderer, mixing the sound, waiting for the GL to finish and the swap.
    Engine::FrameTiming engine;
    Renderer::Stats::Times render, map;
    double eventsMs = 0, scanMs = 0, audioMs = 0, finishMs = 0, swapMs = 0;
    int smoothing = 0;  // the edge smoothing drawn (RenderQuality::smoothing)
};
// Prints the run's medians and worst frames, overall and per quality level, and then the same
// once the scenes have settled: without the first frame and the first second (`settle` frames)
// after each scene load. Then the slow frames of the settled part, each with what it made.
void reportBench(const std::vector<BenchFrame>& frames, int settle);

}  // namespace hw
