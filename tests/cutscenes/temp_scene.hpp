#pragma once
// A scene written for one test into a folder of its own and loaded into a fresh game engine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "../temp_name.hpp"
#include "app/game.hpp"
#include "platform/engine.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"

namespace hwtest {

struct TempScene {
    std::filesystem::path root = hwtest::tempPath("haulworks-cutscenes-");
    std::unique_ptr<hw::Engine> engine;

    // `setUp` adds test-only classes or saved values before the scene loads.
    explicit TempScene(const std::string& json, const std::function<void(hw::Engine&)>& setUp = {}) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "Test.json") << json;
        hw::Engine::Options o;
        o.assets = root;
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        if (setUp) setUp(*engine);
        engine->loadSceneNow("Test");
    }
    ~TempScene() {
        engine.reset();
        std::filesystem::remove_all(root);
    }
    hw::SceneObject& at(const std::string& path) {
        hw::SceneObject* o = engine->scene().findPath(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
};

}  // namespace hwtest
