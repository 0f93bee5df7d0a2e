#pragma once
// The window's screenshot: the picture as a PNG, and beside it (FILE.png.json) where every text
// and widget went and what the renderer drew, for the checks of tests/window/.

#include <filesystem>
#include <vector>

#include "app/renderer.hpp"
#include "app/ui_draw.hpp"
#include "app/ui_layout.hpp"

namespace hw {

// Reads the back buffer of the current GL context; false when the PNG cannot be written.
bool writeScreenshot(const std::filesystem::path& file, int w, int h, const std::vector<DrawnText>& texts,
                     const std::vector<ScreenRect>& covered, const Renderer::Stats& frame);

}  // namespace hw
