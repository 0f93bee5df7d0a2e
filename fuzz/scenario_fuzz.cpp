// Any bytes as a scenario script, run over two small scenes: a panel of widgets and the
// vehicle proving ground. A script runs to its end or stops on the first wrong line with that
// line's file and number; it never crashes the runner.

#include <cstdio>

#include "app/camera_pad.hpp"
#include "app/game.hpp"
#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scenario.hpp"
#include "support.hpp"

namespace hw {
void addMissionCommands(Scenario& scenario);
}

namespace {

using namespace hwfuzz;

const fs::path& assets() {
    static fs::path root = [] {
        fs::path r = makeAssets("scenario-assets", {"scenes"});
        fs::copy_file(fs::path(HAULWORKS_FUZZ_DIR) / "scenario" / "Panel.json", r / "scenes" / "Panel.json");
        fs::create_symlink(realAssets() / "scenes" / "ProvingGround.json", r / "scenes" / "ProvingGround.json");
        return r;
    }();
    return root;
}

// A script may ask for hours of game time; the fuzzer wants many short runs. Past the budget
// the game is told to quit, which every running command obeys.
class Budget final : public hw::EngineSystem {
public:
    explicit Budget(hw::Engine& e) : engine_(e) {}
    void physicsStep(double) override {
        if (++steps_ > 1500) engine_.device().quit();
    }
    void animate(double) override {
        if (++frames_ > 600) engine_.device().quit();
    }

private:
    hw::Engine& engine_;
    long steps_ = 0, frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = assets();
    fs::path script = scratch() / "fuzz.scn";
    writeFile(script, std::string_view(reinterpret_cast<const char*>(data), size));

    hw::Engine::Options options;
    options.assets = root;
    auto engine = hw::makeGameEngine(options);
    engine->log().setEcho(false);
    engine->addSystem(std::make_unique<Budget>(*engine));
    hw::Scenario scenario(*engine, "Panel");
    hw::addAnimationCommands(scenario);
    hw::addPhysicsCommands(scenario);
    hw::addPointerCommands(scenario);
    hw::addMissionCommands(scenario);
    scenario.run(script);
    return 0;
}
