#pragma once
// The statistics of a --bench-frames run of the window: per frame what the clock and the
// renderer saw, and the report printed at the end.

#include <vector>

namespace hw {

// The first frame builds the shaders' programs and the font atlas; it is shown apart.
// One frame of a --bench-frames run; the scene's and the widgets' times are those of the calls
// that hand them to the GL, the present time that of the GL finishing the picture and showing it.
struct BenchFrame {
    double ms, sceneMs, uiMs, presentMs;
    int drawCalls, shapes, triangles, quality, samples;
};
// Prints the run's medians and worst frames, overall and per quality level.
void reportBench(const std::vector<BenchFrame>& frames);

}  // namespace hw
