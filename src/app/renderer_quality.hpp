#pragma once
// What the graphics quality level (EngineSettings::qualityLevel, 0 low, 1 medium, 2 high, chosen
// in the main menu's settings) asks of the renderer. Low is for slow machines and software GL;
// high spends what a good graphics card has to spare.

#include <algorithm>

namespace hw {

struct RenderQuality {
    int shadowSize;      // texels across the sun's depth map
    float shadowRange;   // m: half the width of the shadowed square round the view
    float drawDistance;  // m: shapes whose nearest point lies further away are not drawn
    int detailBias;      // levels of detail coarser (+) or finer (-) than the size on screen asks
    float minPixels;     // shapes whose radius covers fewer pixels on screen are skipped
    int samples;         // anti-aliasing samples per pixel; 1 draws straight into the window
    int spotLights;      // spot lights a view is lit by at most (the nearest; headlights)
    // Pixels on screen that a model's coarser level of detail may stray from its full mesh; the
    // coarsest level within it is drawn (Renderer::modelLevel).
    float modelErrorPixels;
    // Edge smoothing after the picture is drawn (renderer_smooth.cpp): 0 none, 1, 2 reaching
    // further along the edges and taking fainter ones. It takes the place of multisampling,
    // which a software GL pays for at every pixel drawn.
    int smoothing;

    static constexpr int levels = 3;
    // A saved level outside 0..2 (the store accepts any number) draws as the nearest level.
    static RenderQuality of(int level) {
        constexpr RenderQuality table[levels] = {
            {1024, 40, 300, 1, 1.5f, 1, 2, 2.0f, 0},     // low
            {2048, 60, 800, 0, 0.5f, 1, 4, 1.0f, 1},     // medium
            {4096, 90, 1e9f, -1, 0.25f, 1, 4, 0.5f, 2},  // high: as far as the camera sees
        };
        return table[std::clamp(level, 0, levels - 1)];
    }
    static const char* name(int level) {
        const char* names[levels] = {"low", "medium", "high"};
        return names[std::clamp(level, 0, levels - 1)];
    }
};

}  // namespace hw
