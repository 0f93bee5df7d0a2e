#pragma once
// A small engine over the test assets (tests/data), with a behaviour that records its callbacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "platform/engine.hpp"

namespace hwtest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes "Object.callback" for every callback it gets.
class Recorder : public hw::Behaviour {
public:
    hw::Ref<hw::SceneObject> Other;
    int Calls = 0;

    void describe(hw::Schema& s) override {
        s.field("Other", Other, hw::Binding::Optional);
        s.field("Calls", Calls);
        s.op("Ping", &Recorder::Ping);
        s.op("Add", &Recorder::Add);
    }
    void note(const char* what) { journal().push_back(object().name() + "." + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onPhysicsStep() override { note("physics"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() {
        ++Calls;
        note("Ping");
    }
    void Add(int n) { Calls += n; }
};

inline std::unique_ptr<hw::Engine> testEngine() {
    hw::Engine::Options o;
    o.assets = HAULWORKS_TEST_DATA;
    auto e = hw::makeGameEngine(o);
    e->factory().add<Recorder>("Recorder");
    e->log().setEcho(false);
    journal().clear();
    return e;
}

// The journal since the last call, and cleared.
inline std::vector<std::string> takeJournal() { return std::exchange(journal(), {}); }

}  // namespace hwtest
