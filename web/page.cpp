// The browser build's side of the page (web/index.html): the save folder copied into the page's
// storage after each committed write, the bot taking over each level the player starts when the
// page's address asks for it (?autoplay), and a few read-only questions the browser test asks
// (the scene, where a widget is, a saved number, how the bot's run ended).
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/ui_layout.hpp"
#include "bot/bot.hpp"
#include "platform/engine.hpp"
#include "platform/save_store.hpp"

namespace hw {

namespace {

Engine* pageEngine = nullptr;
std::string answer;       // the last answer handed to the page (its memory stays ours)
std::string autoplayEnd;  // how the bot's last run ended; empty while it plays or before

// Starts the bot on each level once its scene is up; the bot then plays it as on the desktop.
class PageAutoplay : public EngineSystem {
public:
    explicit PageAutoplay(Engine& engine) : engine_(engine) {}
    void sceneStarted(Scene& scene) override { pending_ = scene.name() == "TaxiGamePlay"; }
    void animate(double) override {
        if (!pending_) return;
        pending_ = false;
        autoplayEnd.clear();
        bot::Bot* b = bot::Bot::of(engine_);
        b->onFinished = [](const bot::Report& r) {
            autoplayEnd = r.text();
            std::printf("haulworks: autoplay: %s\n", r.text().c_str());
        };
        b->start(1e7);
    }

private:
    Engine& engine_;
    bool pending_ = false;
};

glm::vec2 windowPoints() {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}

}  // namespace

void startWebPage(Engine& engine) {
    pageEngine = &engine;
    // The page copies the save folder into its storage (an IndexedDB store) after each write.
    SaveStore::committed = [] {
        EM_ASM({
            if (Module.saveWritten) Module.saveWritten();
        });
    };
    if (EM_ASM_INT({ return new URLSearchParams(location.search).has("autoplay") ? 1 : 0; })) {
        bot::Bot::attach(engine);  // before the loop, so no system is added during a frame
        engine.addSystem(std::make_unique<PageAutoplay>(engine));
    }
}

}  // namespace hw

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* haulworks_scene() {
    hw::answer = hw::pageEngine ? hw::pageEngine->scene().name() : "";
    return hw::answer.c_str();
}

// Where the widget named NAME (or at the path /A/B) is in the page, in CSS pixels from the top
// left: "x y w h", or "" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* haulworks_widget(const char* name) {
    hw::answer.clear();
    if (!hw::pageEngine || !name) return "";
    hw::Scene& scene = hw::pageEngine->scene();
    std::string n = name;
    hw::SceneObject* target = nullptr;
    if (!n.empty() && n[0] == '/') {
        target = scene.findPath(n);
    } else {
        auto all = scene.findAllNamed(n);
        for (hw::SceneObject* o : all)
            if (o->activeInHierarchy()) target = o;
    }
    if (!target) return "";
    for (auto& e : hw::layoutCanvases(scene, hw::windowPoints()))
        if (e.object == target) {
            char text[96];
            std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", e.rect.min.x, e.rect.min.y, e.rect.size().x,
                          e.rect.size().y);
            hw::answer = text;
        }
    return hw::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int haulworks_save_int(const char* key) {
    return hw::pageEngine && key ? hw::pageEngine->saves().getInt(key) : 0;
}

// "won in 84.2 s" once the bot's run ended, "" before.
EMSCRIPTEN_KEEPALIVE const char* haulworks_autoplay() { return hw::autoplayEnd.c_str(); }

EMSCRIPTEN_KEEPALIVE double haulworks_frames() { return hw::pageEngine ? double(hw::pageEngine->frameCount()) : 0; }
}
