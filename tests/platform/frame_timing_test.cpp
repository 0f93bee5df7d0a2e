// The engine's record of where a frame's time went, which the bench's slow-frame list reads: each
// frame's own physics steps, never the last frame's, and the system that stepped.

#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.hpp"

namespace {

TEST(FrameTiming, EachFrameCountsItsOwnPhysicsSteps) {
    auto e = hwtest::testEngine();
    e->scene().createObject("A").addComponent<hwtest::Recorder>();
    e->frame(0);
    // Frame deltas and the steps each must hold: 0.02 s a step, the rest carried over.
    const struct {
        double delta;
        int steps;
    } frames[] = {{0.05, 2}, {0.005, 0}, {0.005, 1}, {0.1, 5}, {0, 0}, {1.0 / 60, 0}, {1.0 / 60, 1}};
    for (auto& f : frames) {
        hwtest::journal().clear();
        e->frame(f.delta);
        const hw::Engine::FrameTiming& t = e->lastFrameTiming();
        SCOPED_TRACE("a frame of " + std::to_string(f.delta) + " s");
        EXPECT_EQ(t.physicsSteps, f.steps);
        EXPECT_EQ(std::count(hwtest::journal().begin(), hwtest::journal().end(), "A.physics"), f.steps);
        // The slowest system is one that stepped in this frame, and none without a step.
        EXPECT_EQ(t.slowestSystem != nullptr, f.steps > 0);
        EXPECT_EQ(t.physicsWorld > 0, f.steps > 0);
        EXPECT_GE(t.physics, t.physicsWorld + t.physicsEvents);
    }
}

}  // namespace
