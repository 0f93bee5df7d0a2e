/*
 * Runs an engine frame by frame and compares the callbacks its behaviours receive, and their
 * order, with what is expected. The Recorder components write to one journal shared by the whole
 * process; testEngine() clears it and takeJournal() hands it over and empties it, so a test takes
 * it once before the part it wants to measure. The later tests cover delayed calls and routines
 * under scaled, frozen and real time, and changes to the hierarchy made in the middle of a frame.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "platform/scene_object.hpp"

using hwtest::Recorder;
using hwtest::takeJournal;
using Lines = std::vector<std::string>;

namespace {

TEST(Lifecycle, SceneLoadCreatesAllBeforeEnablingAndSkipsInactiveObjects) {
    auto e = hwtest::testEngine();
    e->loadSceneNow("Lifecycle");  // A, B active; Hidden inactive, with child C
    // Both objects are created before either is enabled, so onEnable may look for its neighbours.
    // No start appears yet; that waits for a frame.
    EXPECT_EQ(takeJournal(), (Lines{"A.create", "B.create", "A.enable", "B.enable"}));

    // Shorter than a physics step of 0.02 s, which keeps physics lines out of the expected list.
    e->frame(0.001);
    EXPECT_EQ(takeJournal(), (Lines{"A.start", "B.start", "A.frame", "B.frame", "A.late", "B.late"}));

    // The inactive object is created on its first activation, its child with it, in hierarchy order.
    e->scene().findPath("/Hidden")->setActive(true);
    // No frame has run in between: activation calls back at once. Here each object is created and
    // enabled in turn, unlike a scene load, which creates all of them first.
    EXPECT_EQ(takeJournal(), (Lines{"Hidden.create", "Hidden.enable", "C.create", "C.enable"}));
    // Switched off before any frame ran, so neither object has had its start when it comes back.
    e->scene().findPath("/Hidden")->setActive(false);
    EXPECT_EQ(takeJournal(), (Lines{"Hidden.disable", "C.disable"}));
    e->scene().findPath("/Hidden")->setActive(true);
    e->frame(0.001);
    // Created once only; started once, on the first frame it is live.
    EXPECT_EQ(takeJournal(), (Lines{"Hidden.enable", "C.enable", "Hidden.start", "C.start", "A.frame", "B.frame",
                                    "Hidden.frame", "C.frame", "A.late", "B.late", "Hidden.late", "C.late"}));
}

TEST(Lifecycle, OneFrameRunsItsPhasesInOrder) {
    auto e = hwtest::testEngine();
    auto& obj = e->scene().createObject("A");
    auto& r = obj.addComponent<Recorder>();
    // Gets create, enable and start out of the way and leaves 0.01 s towards the next physics
    // step.
    e->frame(0.01);
    takeJournal();

    r.invoke("Ping", 0);
    // The recorder is passed as a parameter because the coroutine keeps its parameters. A capture
    // would live in the lambda object, which is gone after this statement, while the routine still
    // runs.
    r.startRoutine([](Recorder& self) -> hw::Routine {
        co_await hw::nextFrame();
        self.note("routine");
        co_await hw::endOfFrame();
        self.note("endOfFrame");
    }(r));
    // With the 0.01 s left over this makes 0.03 s: one step of 0.02 s, and 0.01 s stays behind.
    e->frame(0.02);  // exactly one physics step
    EXPECT_EQ(takeJournal(), (Lines{"A.physics", "A.frame", "A.Ping", "A.routine", "A.late", "A.endOfFrame"}));
}

TEST(Lifecycle, PhysicsStepsFollowGameTimeInFixedSteps) {
    auto e = hwtest::testEngine();
    e->scene().createObject("A").addComponent<Recorder>();
    // A frame of no length starts the behaviour without adding time to the physics clock.
    e->frame(0);
    takeJournal();
    // Empties the journal as it counts, so each call gives the steps since the one before.
    auto steps = [&] {
        auto lines = takeJournal();
        return std::count(lines.begin(), lines.end(), "A.physics");
    };
    // 0.05 s holds two steps of 0.02 s, with 0.01 s carried over.
    e->frame(0.05);
    EXPECT_EQ(steps(), 2);
    e->frame(0.05);  // the 0.01 carried over completes a third step... and a fourth
    // 0.01 s carried over and 0.05 s new make 0.06 s, three steps.
    EXPECT_EQ(steps(), 3);
    e->setTimeScale(0);
    e->frame(1);
    EXPECT_EQ(steps(), 0);
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndEmptiesHandles) {
    auto e = hwtest::testEngine();
    auto& victim = e->scene().createObject("V");
    victim.addComponent<Recorder>();
    auto& holder = e->scene().createObject("H").addComponent<Recorder>();
    holder.Other = &victim;
    e->frame(0.01);
    takeJournal();

    e->destroy(victim);
    EXPECT_TRUE(holder.Other) << "still there until the frame ends";
    e->frame(0.01);
    auto lines = takeJournal();
    // Being last in the journal, the destroy came after the frame's own callbacks.
    EXPECT_EQ(lines.back(), "V.destroy");
    EXPECT_FALSE(holder.Other);
    EXPECT_EQ(e->scene().findPath("/V"), nullptr);

    // Using the stale handle is one log line, not a crash; the rest of the frame goes on.
    holder.startRoutine([](Recorder& self) -> hw::Routine {
        // Faults at the first use of the empty handle. Were the routine kept alive, the loop would
        // fault again on the next frame.
        for (;;) {
            self.Other->setActive(true);
            co_await hw::nextFrame();
        }
    }(holder));
    e->frame(0.01);
    e->frame(0.01);
    int faults = 0;
    // Adds 1 for each line that holds the text. Two frames have run, so a count of 1 shows that
    // the fault is not repeated.
    for (auto& l : e->log().lines()) faults += l.find("destroyed 'V'") != std::string::npos;
    EXPECT_EQ(faults, 1);
}

TEST(Lifecycle, ASceneChangeDestroysTheOldSceneFirst) {
    auto e = hwtest::testEngine();
    e->loadSceneNow("Lifecycle");
    e->frame(0.01);
    takeJournal();
    e->loadSceneNow("Lifecycle");
    auto lines = takeJournal();
    // Stops here if the journal is too short, as the lines below index into it.
    ASSERT_GE(lines.size(), 6u);
    // Each old object is disabled and then destroyed in turn, and only after the last of them is
    // the first new one created.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"A.disable", "A.destroy", "B.disable", "B.destroy"}));
    EXPECT_EQ(lines[4], "A.create");
}

TEST(DelayedCalls, ZeroDelayRunsOnTheNextFrame) {
    auto e = hwtest::testEngine();
    auto& r = e->scene().createObject("A").addComponent<Recorder>();
    e->frame(0.01);
    r.invoke("Ping", 0);
    // Even with no delay the call is not made from inside invoke(); it waits for the frame.
    EXPECT_EQ(r.Calls, 0);
    e->frame(0.01);
    EXPECT_EQ(r.Calls, 1);
}

TEST(DelayedCalls, RunAfterDeactivationAreDroppedOnDestroyAndFreezeAtScaleZero) {
    auto e = hwtest::testEngine();
    auto& a = e->scene().createObject("A").addComponent<Recorder>();
    auto& b = e->scene().createObject("B").addComponent<Recorder>();
    e->frame(0.01);
    a.invoke("Ping", 0.5);
    a.invoke("Ping", 0.5);  // the same name twice runs twice
    b.invoke("Ping", 0.5);
    // Deactivation leaves delayed calls pending, whereas it ends routines.
    a.object().setActive(false);
    // The object goes at the end of the next frame, so b must not be touched after that.
    e->destroy(b.object());

    e->setTimeScale(0);
    // Ten seconds of real time, twenty times the delay, yet no game time at all.
    for (int i = 0; i < 100; ++i) e->frame(0.1);
    EXPECT_EQ(a.Calls, 0) << "frozen while the game-time scale is 0";
    e->setTimeScale(1);
    // Two quarters make exactly 0.5 with no rounding, so the calls fall due on the second frame
    // and not on the first.
    e->frame(0.25);
    EXPECT_EQ(a.Calls, 0);
    e->frame(0.25);
    EXPECT_EQ(a.Calls, 2) << "runs although its object is inactive";
}

TEST(DelayedCalls, AnUnknownOperationIsALogLine) {
    auto e = hwtest::testEngine();
    auto& a = e->scene().createObject("A").addComponent<Recorder>();
    a.invoke("NoSuchStep", 0);
    e->frame(0.01);
    // The message gives the object's path, the component and the name asked for.
    EXPECT_TRUE(e->log().contains("fault: /A/Recorder: no operation 'NoSuchStep' to call later"));
}

// The coroutine keeps a reference to r, not a copy, so the recorder must outlive the wait.
hw::Routine waitThenNote(Recorder& r, bool realTime, double seconds) {
    if (realTime)
        co_await hw::waitRealSeconds(seconds);
    else
        co_await hw::waitSeconds(seconds);
    r.note("woke");
}

TEST(Routines, RealTimeWaitsRunAtScaleZeroGameTimeWaitsDoNot) {
    auto e = hwtest::testEngine();
    auto& real = e->scene().createObject("Real").addComponent<Recorder>();
    auto& game = e->scene().createObject("Game").addComponent<Recorder>();
    e->frame(0.01);
    takeJournal();
    e->setTimeScale(0);
    real.startRoutine(waitThenNote(real, true, 0.5));
    game.startRoutine(waitThenNote(game, false, 0.5));
    // One second of real time, twice the wait, while game time stands still.
    for (int i = 0; i < 10; ++i) e->frame(0.1);
    auto lines = takeJournal();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Real.woke"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game.woke"), 0);
    // The game-time routine is still waiting; a frozen clock does not drop it.
    EXPECT_EQ(game.runningRoutines(), 1u);
}

// Game durations are 32-bit floats: 0.1f is a little more than 0.1, and six frames of 1/60 s
// summed up do not land exactly on 0.1 either. A wait of N frame-times still ends on frame N.
TEST(Routines, AWaitOfNFrameTimesEndsOnTheNthFrame) {
    // Seconds is a float on purpose, to carry its rounding into the engine's double clock. Where
    // the wait is no whole number of frames it ends on the next one: 0.07 / 0.02 is 3.5, so frame
    // 4, and 0.07 * 60 is 4.2, so frame 5.
    struct Case {
        double dt;
        float seconds;
        int frames;
    } cases[] = {{1.0 / 60, 0.1f, 6}, {1.0 / 60, 0.5f, 30}, {1.0 / 60, 1.5f, 90}, {1.0 / 30, 0.1f, 3},
                 {0.02, 0.07f, 4},    {0.1, 0.3f, 3},       {1.0 / 60, 0.07f, 5}};
    for (auto& c : cases)
        for (int kind = 0; kind < 3; ++kind) {
            // A fresh engine for each kind (0 game time, 1 real time, 2 delayed call), so that the
            // clocks start equal.
            auto e = hwtest::testEngine();
            auto& r = e->scene().createObject("R").addComponent<Recorder>();
            for (int i = 0; i < 37; ++i) e->frame(c.dt);  // a clock that is already a long sum
            if (kind == 2)
                r.invoke("Ping", c.seconds);
            else
                r.startRoutine(waitThenNote(r, kind == 1, c.seconds));
            takeJournal();
            int woke = 0;
            // Looks two frames past the expected one, so a late wake is reported with its frame
            // number. If nothing wakes, the result stays 0.
            for (int frame = 1; frame <= c.frames + 2 && !woke; ++frame) {
                e->frame(c.dt);
                auto lines = takeJournal();
                if (std::count(lines.begin(), lines.end(), kind == 2 ? "R.Ping" : "R.woke")) woke = frame;
            }
            const char* what[] = {"game-time wait", "real-time wait", "delayed call"};
            EXPECT_EQ(woke, c.frames) << what[kind] << " of " << c.seconds << " s at frames of " << c.dt << " s";
        }
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedAndDoNotComeBack) {
    auto e = hwtest::testEngine();
    auto& parent = e->scene().createObject("P");
    auto& r = e->scene().createObject("R", &parent).addComponent<Recorder>();
    e->frame(0.01);
    r.startRoutine(waitThenNote(r, false, 0.1));
    parent.setActive(false);  // an ancestor going inactive stops it too
    // Checked with no frame in between: the routine ends during setActive itself.
    EXPECT_EQ(r.runningRoutines(), 0u);
    parent.setActive(true);
    takeJournal();
    for (int i = 0; i < 10; ++i) e->frame(0.1);
    auto lines = takeJournal();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "R.woke"), 0);

    // Nor may one start on an inactive object.
    parent.setActive(false);
    // The returned 0 stands for no routine started.
    EXPECT_EQ(r.startRoutine(waitThenNote(r, false, 0)), 0u);
}

TEST(Handles, BehavioursThatChangeTheHierarchyWhileTheFrameWalksIt) {
    // A behaviour that, in its frame, deactivates the next one and creates a new one.
    struct Meddler : hw::Behaviour {
        hw::Ref<hw::SceneObject> Victim;
        void onFrame() override {
            if (Victim) Victim->setActive(false);
            object().scene()->createObject("Newcomer").addComponent<Recorder>();
            // Going inactive after one turn keeps it to a single Newcomer, which the last count
            // relies on.
            object().setActive(false);
        }
    };
    auto e = hwtest::testEngine();
    // M is created before V, so its turn comes first in the frame and V can be switched off before
    // its own.
    auto& m = e->scene().createObject("M").addComponent<Meddler>();
    auto& v = e->scene().createObject("V");
    v.addComponent<Recorder>();
    m.Victim = &v;
    e->frame(0.01);
    auto lines = takeJournal();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "V.frame"), 0) << "deactivated before its turn";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Newcomer.frame"), 0) << "joins on the next frame";
    e->frame(0.01);
    lines = takeJournal();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Newcomer.frame"), 1);
}

}  // namespace
