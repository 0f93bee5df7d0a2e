#pragma once
// The play scene with a level of a mode chosen through the save store, as the front end leaves it.

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"

namespace hwtest {

struct PlayScene {
    std::unique_ptr<hw::Engine> engine;
    hw::GamePlayScript* gps = nullptr;

    // `mode` is "Forklift" or "Excavator"; the scene runs `frames` frames of 1/60 s. `weather` -1
    // lets each first-mode load draw its own, 0..3 forces one (as --weather does).
    PlayScene(const std::string& mode, int level, int vehicle = 0, int frames = 1, int weather = -1) {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        o.weather = weather;
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        engine->saves().setString("ModeName", mode);
        engine->saves().setInt(mode == "Forklift" ? "LevelIndexForklift" : "LevelIndexExcavator", level);
        engine->saves().setInt("Vehicle", vehicle);
        engine->loadSceneNow("TaxiGamePlay");
        for (int i = 0; i < frames; ++i) engine->frame(1.0 / 60);
        gps = hw::GamePlayScript::instance;
    }
    hw::SceneObject& at(const std::string& path) {
        hw::SceneObject* o = engine->scene().findPath(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    void seconds(double s) {
        long n = std::lround(s * 60);
        for (long i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
};

}  // namespace hwtest
