// Frame cost of animation controllers and tweens, with many more parked on inactive objects.

#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "platform/animation.hpp"
#include "platform/tween.hpp"

namespace {

// Each rig: a looping one-second clip turning and moving a child, and a looping tween on itself.
std::unique_ptr<hw::Engine> rigs(int active, int inactive) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = std::make_unique<hw::Engine>(o);
    hw::Scene& s = e->scene();
    hw::SceneObject& parked = s.createObject("parked");
    parked.setActive(false);
    for (int i = 0; i < active + inactive; ++i) {
        hw::SceneObject& rig = s.createObject("rig", i < active ? nullptr : &parked);
        hw::SceneObject& arm = s.createObject("arm", &rig);
        auto& a = rig.addComponent<hw::Animator>();
        hw::AnimatorState st;
        st.name = "Spin";
        st.clip.loop = true;
        st.clip.duration = 1;
        using P = hw::AnimationTrack::Property;
        st.clip.tracks.push_back({&arm, P::Rotation, {{0, {0, 0, 0}}, {1, {0, 360, 0}}}});
        st.clip.tracks.push_back({&arm, P::Position, {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}}});
        a.states.push_back(st);
        auto& t = rig.addComponent<hw::Tween>();
        t.to = {1, 0, 0};
        t.loop = true;
        t.pingPong = true;
    }
    e->frame(1.0 / 60);
    return e;
}

void BM_Animate_100Rigs(benchmark::State& st) {
    auto e = rigs(100, 0);
    for (auto _ : st) e->frame(1.0 / 60);
}
BENCHMARK(BM_Animate_100Rigs);

void BM_Animate_100Rigs_10000Parked(benchmark::State& st) {
    auto e = rigs(100, 10000);
    for (auto _ : st) e->frame(1.0 / 60);
}
BENCHMARK(BM_Animate_100Rigs_10000Parked);

}  // namespace
