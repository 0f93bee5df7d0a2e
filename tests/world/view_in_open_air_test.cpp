// The view as drawn, every frame of a level the bot plays: the camera the window draws through
// stands in open air, inside no shape of the world or of the rig (a view inside the cab or the
// trailer draws the truck see-through). The second mode's forklift level (cut-scene views, the
// forklift) and the fire-truck level (a trailer taken on, the truck placed at each fire).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "../play/play_fixture.hpp"
#include "app/frame_scan.hpp"
#include "bot/bot.hpp"
#include "platform/model.hpp"
#include "platform/render.hpp"

namespace {

// Whether a ball of radius `r` at `p` reaches into the box that `m` makes of the unit cube.
bool ballInBox(const glm::mat4& m, glm::vec3 p, float r) {
    glm::vec3 d = p - glm::vec3(m[3]);
    float out2 = 0;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis = glm::vec3(m[i]);
        float half = glm::length(axis) * 0.5f;
        if (half < 1e-5f) return false;  // flattened to nothing: not drawn
        float beyond = std::max(0.f, std::fabs(glm::dot(d, axis / (2 * half))) - half);
        out2 += beyond * beyond;
    }
    return out2 < r * r;
}

// Looks at what the window would draw, when it draws (after every late frame).
struct ViewWatch : hw::EngineSystem {
    hw::Engine* engine = nullptr;
    long frames = 0, views = 0, inside = 0;
    std::string first;  // the first frame found inside something, for the message
    void render() override {
        ++frames;
        hw::FrameScan scan = hw::scanFrame(engine->scene());
        const hw::Camera* view = nullptr;  // the topmost full picture of the world
        for (const hw::Camera* c : scan.cameras)
            if (!c->map && c->showShapes && !c->orthographic && c->rect.z > 0.9f && c->rect.w > 0.9f) view = c;
        if (!view) return;
        ++views;
        glm::vec3 at = view->object().position();
        // The near plane's corners lie within this of the camera at a 60 degree view.
        float r = view->nearClipPlane * 1.4f;
        std::string hit;
        for (const auto& s : scan.shapes)
            if (!s.renderer->mapOnly && ballInBox(s.model, at, r)) hit = s.renderer->object().path();
        for (const auto& m : scan.models) {
            const hw::ModelMeshData* d = m.mesh->meshData();
            if (!d) continue;
            glm::mat4 box = m.world * glm::translate(glm::mat4(1), (d->boundsMin + d->boundsMax) * 0.5f) *
                            glm::scale(glm::mat4(1), glm::max(d->boundsMax - d->boundsMin, glm::vec3(1e-3f)));
            if (ballInBox(box, at, r)) hit = m.mesh->object().path();
        }
        if (hit.empty()) return;
        if (!inside++)
            first = "at " + std::to_string(engine->time()) + " s, " + view->object().path() + " inside " + hit;
    }
};

struct Level {
    const char* mode;
    int index;
};

class ViewInOpenAir : public testing::TestWithParam<Level> {};

TEST_P(ViewInOpenAir, EveryFrameTheBotPlays) {
    hwtest::PlayScene p(GetParam().mode, GetParam().index);
    auto watch = std::make_unique<ViewWatch>();
    ViewWatch& w = *watch;
    w.engine = p.engine.get();
    p.engine->addSystem(std::move(watch));
    auto& bot = hw::bot::Bot::attach(*p.engine);
    bot.start(400);
    for (long i = 0; i < 60L * 420 && bot.playing(); ++i) p.engine->frame(1.0 / 60);
    EXPECT_EQ(bot.report().outcome, hw::bot::Outcome::Won) << bot.report().why;
    EXPECT_GT(w.views, 60 * 60);  // the level was driven through, well over a minute of it
    EXPECT_EQ(w.inside, 0) << w.first;
}

INSTANTIATE_TEST_SUITE_P(SecondMode, ViewInOpenAir, testing::Values(Level{"Excavator", 7}, Level{"Excavator", 8}),
                         [](const testing::TestParamInfo<Level>& i) {
                             return "Index" + std::to_string(i.param.index);
                         });

}  // namespace
