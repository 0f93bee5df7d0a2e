/*
 * Saves the current back buffer as a PNG and then describes the same frame in a JSON file next to
 * it. The pixels are read from GL, turned upright and stripped of alpha before encoding. The JSON
 * is put together from the caller's lists of texts and covered rectangles and from the renderer's
 * statistics, so these must belong to the frame still in the back buffer.
 */
#include "app/window_screenshot.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>

#include "platform/schema.hpp"

namespace hw {

bool writeScreenshot(const std::filesystem::path& file, int w, int h, const std::vector<DrawnText>& texts,
                     const std::vector<ScreenRect>& covered, const Renderer::Stats& frame) {
    // Read as RGBA, the one form OpenGL ES (the browser's WebGL 2) must give; written as RGB.
    std::vector<unsigned char> pixels(std::size_t(w) * h * 4);
    // The copy below expects rows packed without padding, row y starting at byte y * w * 4. This
    // setting and the read buffer stay changed in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> flipped(std::size_t(w) * h * 3);
    // GL delivers the bottom row first and PNG wants the top row first, so output row 0 comes from
    // row h - 1. Copying 3 of each 4 bytes drops the alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::copy_n(&pixels[(std::size_t(h - 1 - y) * w + x) * 4], 3, &flipped[(std::size_t(y) * w + x) * 3]);
    if (!stbi_write_png(file.string().c_str(), w, h, 3, flipped.data(), w * 3)) return false;
    // Where the texts went, so a check can look for them in the picture.
    Json list = Json::array();
    for (auto& t : texts)
        list.push_back({{"text", t.text},
                        {"box", {t.box.min.x, t.box.min.y, t.box.max.x, t.box.max.y}},
                        {"color", {t.color.x, t.color.y, t.color.z, t.color.w}},
                        {"rect", {t.rect.min.x, t.rect.min.y, t.rect.max.x, t.rect.max.y}},
                        {"size", t.size},
                        {"layer", t.layer},
                        {"scrolls", t.scrolls}});
    Json views = Json::array();
    for (auto& v : frame.views)
        views.push_back({{"pixels", {v.pixels.x, v.pixels.y, v.pixels.z, v.pixels.w}}, {"clear", v.clear}});
    auto rgb = [](glm::vec3 c) { return Json{c.x, c.y, c.z}; };
    Json ui = Json::array(), widgets = Json::array();
    for (auto& r : covered) widgets.push_back({r.min.x, r.min.y, r.max.x, r.max.y});
    // Copied before the text boxes are added: "widgets" holds the covered rectangles alone, "ui"
    // those and the texts.
    ui = widgets;
    for (auto& t : texts) ui.push_back({t.box.min.x, t.box.min.y, t.box.max.x, t.box.max.y});
    Json out{{"width", w}, {"height", h}, {"texts", list}, {"views", views}, {"ui", ui}, {"widgets", widgets}};
    out["render"] = {{"quality", frame.quality},
                     {"samples", frame.samples},
                     {"smoothing", frame.smoothing},
                     {"shapes", frame.shapes},
                     {"culled", frame.culled},
                     {"triangles", frame.triangles},
                     {"shadowCasters", frame.shadowCasters}};
    // Without a drawn sky the "sky" key is absent, so a reader of the file must test for it.
    if (frame.skyDrawn)
        out["sky"] = {{"zenith", rgb(frame.zenith)},
                      {"horizon", rgb(frame.horizon)},
                      {"exposure", frame.exposure},
                      {"fog", frame.fog},
                      {"fogColor", rgb(frame.fogColor)}};
    std::ofstream(file.string() + ".json") << out.dump(1) << "\n";
    return true;
}

}  // namespace hw
