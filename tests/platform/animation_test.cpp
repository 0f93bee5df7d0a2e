/*
 * Checks clips, animator states and tweens by playing small JSON scenes in a real engine and
 * comparing positions, active flags and call counts with values worked out by hand. Stage writes a
 * scene into its own temporary folder, loads it and steps it in frames of 1/8 s, so 8 frames make
 * one second. A Recorder in the scene counts what clip events and tween completions call: "Ping"
 * adds 1 and "Add" adds its argument. Faulty scenes must be refused with a message that names the
 * field, and a last test drives the same components from a scenario script.
 */
#include "platform/animation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../temp_name.hpp"
#include "fixture.hpp"
#include "platform/scenario.hpp"
#include "platform/tween.hpp"

namespace fs = std::filesystem;
using hwtest::Recorder;

namespace {

// Frames of 1/8 s add up exactly, so key times are met without rounding.
constexpr double dt = 0.125;

// One scene written for one test, loaded into a fresh engine.
struct Stage {
    fs::path root = hwtest::tempPath("haulworks-anim-");
    std::unique_ptr<hw::Engine> engine;

    // Clears what an earlier run may have left under the same path, then points the engine's
    // assets at the folder. Recorder has to be registered before a load, since the scenes name it
    // as a component class. Turning the echo off quiets the console; the log can still be
    // searched, as the wrong-type check does.
    Stage() {
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        hw::Engine::Options o;
        o.assets = root;
        engine = hw::makeGameEngine(o);
        engine->factory().add<Recorder>("Recorder");
        engine->log().setEcho(false);
    }
    // The engine goes first, so that nothing it holds still uses the folder when the folder is
    // removed.
    ~Stage() {
        engine.reset();
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. The name is fixed, so a second write replaces the first scene.
    void write(const std::string& json) { std::ofstream(root / "scenes" / "Test.json") << json; }
    void load(const std::string& json) {
        write(json);
        engine->loadSceneNow("Test");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    // Throws on a wrong path, which GoogleTest reports as a failure with the path in it. The
    // helpers below build on this, but they dereference the component unchecked: the object must
    // carry the one asked for.
    hw::SceneObject& at(const char* path) {
        auto* o = engine->scene().findPath(path);
        if (!o) throw std::runtime_error(std::string("no ") + path);
        return *o;
    }
    hw::Animator& animator(const char* path) { return *at(path).getComponent<hw::Animator>(); }
    hw::Tween& tween(const char* path) { return *at(path).getComponent<hw::Tween>(); }
    int calls(const char* path) { return at(path).getComponent<Recorder>()->Calls; }
    // Local, so the keys of a clip can be compared directly, wherever the parent stands.
    float x(const char* path) { return at(path).localPosition().x; }
};

// A rig whose Door slides x 0 -> 10 in one second and pings the rig at 0.5 s.
std::string slidingDoor(bool loop) {
    // The text is cut in two around the loop flag. The clip gives no duration: its length comes
    // from the last key, at 1 s, which is also the period when it loops.
    return std::string(R"({"objects": [{"name": "Rig", "components": [{"class": "Recorder"},
        {"class": "Animator", "states": [{"name": "Slide", "clip": {"loop": )") +
           (loop ? "true" : "false") + R"(,
            "tracks": [{"path": "./Door", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}],
            "events": [{"time": 0.5, "op": "Ping"}]}}]}],
        "children": [{"name": "Door"}]}]})";
}

TEST(Animator, AClipMovesItsPartAndFiresItsEventOncePerPass) {
    // Expected at 1.5 s and 3 s. Played once, the door rests at 10 with one ping. Looping, it is
    // half-way through its second pass at 1.5 s, so x is 5; the pings fall at 0.5, 1.5 and 2.5 s,
    // which gives 2 and then 3.
    struct Case {
        bool loop;
        float xAfter1_5s;
        int callsAfter1_5s, callsAfter3s;
    } cases[] = {{false, 10, 1, 1}, {true, 5, 2, 3}};
    for (auto c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        Stage s;
        s.load(slidingDoor(c.loop));
        s.frames(2);
        EXPECT_FLOAT_EQ(s.x("/Rig/Door"), 2.5f);
        // Three frames are 0.375 s, the last step before the event; the next one lands exactly on
        // 0.5 s.
        s.frames(1);
        EXPECT_EQ(s.calls("/Rig"), 0) << "not before its time";
        s.frames(1);
        EXPECT_FLOAT_EQ(s.x("/Rig/Door"), 5);
        EXPECT_EQ(s.calls("/Rig"), 1) << "at its time";
        s.frames(8);
        EXPECT_FLOAT_EQ(s.x("/Rig/Door"), c.xAfter1_5s);
        EXPECT_EQ(s.calls("/Rig"), c.callsAfter1_5s);
        s.frames(12);
        EXPECT_EQ(s.calls("/Rig"), c.callsAfter3s);
    }
}

// Doors opened and closed by an int parameter, as a trailer's ramp is.
const char* doors = R"({"objects": [{"name": "Trailer", "components": [
    {"class": "Animator", "parameters": {"TruckAnim": 0}, "states": [
      {"name": "Open", "when": {"TruckAnim": 1}, "clip": {"tracks": [
        {"path": "./Ramp", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]}},
      {"name": "Close", "when": {"TruckAnim": 2}, "clip": {"tracks": [
        {"path": "./Ramp", "property": "position", "keys": [[0, [10, 0, 0]], [1, [0, 0, 0]]]}]}}]}],
    "children": [{"name": "Ramp"}]}]})";

TEST(Animator, DisablingFreezesAndParameterChangesWaitForReEnabling) {
    Stage s;
    s.load(doors);
    auto& a = s.animator("/Trailer");
    s.frames(2);
    EXPECT_EQ(a.currentState(), "") << "no state holds for 0";
    // The state is chosen and its clip moved on within the same frame, so the 4 frames that follow
    // count in full: 0.5 s gives x 5.
    a.setInteger("TruckAnim", 1);
    s.frames(4);
    EXPECT_FLOAT_EQ(s.x("/Trailer/Ramp"), 5);

    a.setEnabled(false);
    s.frames(4);
    EXPECT_FLOAT_EQ(s.x("/Trailer/Ramp"), 5) << "frozen mid-way";
    a.setEnabled(true);
    // One frame on from 0.5 s is 0.625 s, so x is 6.25. Had the clip kept time while disabled, it
    // would have reached its end at 10.
    s.frames(1);
    EXPECT_FLOAT_EQ(s.x("/Trailer/Ramp"), 6.25f) << "carries on where it stood";

    a.setEnabled(false);
    a.setInteger("TruckAnim", 2);
    s.frames(4);
    // The parameter itself is stored at once; what waits is the choice of state.
    EXPECT_EQ(a.getInteger("TruckAnim"), 2);
    EXPECT_EQ(a.currentState(), "Open") << "a change while disabled waits";
    EXPECT_FLOAT_EQ(s.x("/Trailer/Ramp"), 6.25f);
    a.setEnabled(true);
    s.frames(1);
    EXPECT_EQ(a.currentState(), "Close");
    // Close runs from 10 down to 0, and 0.125 s into it x is 8.75. The ramp jumps there from 6.25,
    // as the clips are not blended.
    EXPECT_FLOAT_EQ(s.x("/Trailer/Ramp"), 8.75f) << "the new clip starts from its beginning";
}

TEST(Animator, TheFirstStateWhoseConditionsHoldPlays) {
    const char* scene = R"({"objects": [{"name": "Megan", "components": [
        {"class": "Animator", "parameters": {"PWalk": false, "CarMove": 0}, "states": [
          {"name": "Drive", "when": {"CarMove": 1}},
          {"name": "Enter", "when": {"DriverEnter": true, "PWalk": false}},
          {"name": "Walk", "when": {"PWalk": true}},
          {"name": "Idle"}]}]}]})";
    // The order of the states decides. Walk wins over Enter when both flags are set, because Enter
    // also asks for PWalk false; Drive stands first and wins over both; CarMove 2 matches no
    // condition and falls through to Idle, which has none.
    struct Case {
        bool walk, enter;
        int carMove;
        const char* state;
    } cases[] = {{false, false, 0, "Idle"}, {true, false, 0, "Walk"}, {true, true, 0, "Walk"},
                 {false, true, 0, "Enter"}, {true, true, 1, "Drive"}, {false, false, 2, "Idle"}};
    Stage s;
    s.load(scene);
    auto& a = s.animator("/Megan");
    // One animator serves all rows, so each row sets all three parameters and inherits nothing
    // from the row before.
    for (auto c : cases) {
        a.setBool("PWalk", c.walk);
        a.setBool("DriverEnter", c.enter);
        a.setInteger("CarMove", c.carMove);
        s.frames(1);
        EXPECT_EQ(a.currentState(), c.state) << c.walk << c.enter << c.carMove;
    }
    // One name, one type: a wrong-typed set is refused with a line in the log.
    a.setInteger("PWalk", 1);
    // The last row left PWalk false, so a refused set must leave it false. Reading it as an int
    // gives 0, and an unknown name reads as false or 0 without a fault.
    EXPECT_FALSE(a.getBool("PWalk"));
    EXPECT_EQ(a.getInteger("PWalk"), 0);
    EXPECT_TRUE(s.engine->log().contains("fault: /Megan/Animator: parameter 'PWalk' is a bool, not an int"));
    EXPECT_FALSE(a.getBool("Unknown"));
    EXPECT_EQ(a.getInteger("Unknown"), 0);
}

TEST(Animator, DeactivatingItsObjectRewindsItButDisablingDoesNot) {
    // The menu's third shot: "CarMove" is never set back by the game, yet every showing starts over.
    Stage s;
    // Drive is listed first because Wait has no condition and would otherwise hold at all times.
    // CarMove is not declared under "parameters"; it takes its type from the condition and starts
    // at 0.
    s.load(R"({"objects": [{"name": "ThirdCamera", "components": [
        {"class": "Animator", "states": [
          {"name": "Drive", "when": {"CarMove": 1}, "clip": {"tracks": [
            {"path": "./Car", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]}},
          {"name": "Wait", "clip": {"tracks": [
            {"path": "./Car", "property": "position", "keys": [[0, [0, 0, 0]]]},
            {"path": "./Car", "property": "active", "keys": [[0, false], [0.5, true]]}]}}]}],
        "children": [{"name": "Car"}]}]})");
    auto& a = s.animator("/ThirdCamera");
    // Four frames reach 0.5 s, the very time of the key that switches the car on.
    s.frames(4);
    EXPECT_TRUE(s.at("/ThirdCamera/Car").activeSelf());
    a.setInteger("CarMove", 1);
    s.frames(4);
    EXPECT_FLOAT_EQ(s.x("/ThirdCamera/Car"), 5);

    // Off and on again with no frame between: the rewind belongs to the switching itself and does
    // not wait for an update.
    s.at("/ThirdCamera").setActive(false);
    s.at("/ThirdCamera").setActive(true);
    EXPECT_EQ(a.getInteger("CarMove"), 0);
    s.frames(1);
    EXPECT_EQ(a.currentState(), "Wait");
    // Wait is 0.125 s into its clip. Its single position key holds the car at 0, and the car stays
    // hidden until 0.5 s.
    EXPECT_FLOAT_EQ(s.x("/ThirdCamera/Car"), 0);
    EXPECT_FALSE(s.at("/ThirdCamera/Car").activeSelf()) << "from the clip's start";
}

TEST(Animator, EventsRunOnTheirTargetAndACopyAnimatesItsOwnParts) {
    Stage s;
    // The events show the ways to name a target: none means the animator's own object, "#director"
    // goes by id, and "./Hook" is followed from the animator. For SetActive, an argument of 0
    // means off.
    s.load(R"({"objects": [
        {"name": "Director", "id": "director", "components": [{"class": "Recorder"}]},
        {"name": "Crane", "components": [{"class": "Recorder"}, {"class": "Animator", "states": [{"name": "Lift", "clip": {
          "tracks": [{"path": "./Hook", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}],
          "events": [{"time": 0, "op": "Ping"}, {"time": 1, "op": "Add", "arg": 5, "target": "#director"},
                     {"time": 1, "op": "SetActive", "arg": 0, "target": "./Hook"}]}}]}],
         "children": [{"name": "Hook"}]}]})");
    s.frames(1);
    EXPECT_EQ(s.calls("/Crane"), 1) << "an event at time 0 fires as the clip starts";
    auto* copy = s.engine->instantiate(s.at("/Crane"));
    ASSERT_NE(copy, nullptr);
    // Reset, so that the check below does not depend on whether the copy took over the original's
    // count of 1.
    copy->getComponent<Recorder>()->Calls = 0;
    // The original is now at 1 s and has fired its closing events. The copy was made one frame
    // later and stands at 0.875 s, so its hook's scale is 1 + 2 * 0.875 = 2.75.
    s.frames(7);
    EXPECT_EQ(s.calls("/Director"), 5);
    EXPECT_FALSE(s.at("/Crane/Hook").activeSelf());
    // Switching the hook off at 1 s does not lose the last key: the scale still reaches 3.
    EXPECT_EQ(s.at("/Crane/Hook").localScale(), glm::vec3(3));
    EXPECT_EQ(copy->getComponent<Recorder>()->Calls, 1) << "the copy's own start event, on the copy";
    EXPECT_FLOAT_EQ(copy->child(0)->localScale().x, 2.75f) << "the copy moves its own hook, a frame behind";
    s.frames(1);
    EXPECT_EQ(s.calls("/Director"), 10) << "the copy's event targets the original's director";
    EXPECT_FALSE(copy->child(0)->activeSelf());
}

// A barrier arm raised by a tween with a completion event, and a flight along a path.
const char* tweens = R"({"objects": [
    {"name": "Game", "id": "game", "components": [{"class": "Recorder"}]},
    {"name": "Arm", "components": [{"class": "Tween", "property": "position", "from": [0, 0, 0], "to": [4, 0, 0],
       "duration": 1, "EASING": "onComplete": [{"target": "#game", "op": "Ping"}]}]},
    {"name": "Air_Plane", "components": [{"class": "Tween", "path": [[0, 0, 0], [0, 0, 3], [4, 0, 3]],
       "duration": 7, "orientToPath": true, "playOnEnable": false,
       "onComplete": [{"target": "#game", "op": "Add", "arg": 100}]}]}]})";

// The scene text holds a marker of 10 characters, including the space after its colon, and is not
// valid JSON until the marker is replaced. With "linear" it becomes "easing": "linear", followed
// by the completion list. Scenes made from that text therefore have to pass through here before
// they are loaded.
std::string withEasing(const std::string& easing) {
    std::string scene = tweens;
    scene.replace(scene.find("\"EASING\": "), 10, "\"easing\": \"" + easing + "\", ");
    return scene;
}

TEST(Tween, ReachesItsTargetAtItsDurationAndReportsItOnce) {
    // Position after a quarter of the time on the way from 0 to 4. Linear gives 1. Smooth gives 3
    // * 0.25^2 - 2 * 0.25^3 = 0.15625 of the way, which is 0.625.
    struct Case {
        const char* easing;
        float quarter;
    } cases[] = {{"linear", 1}, {"smooth", 0.625f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.easing);
        Stage s;
        s.load(withEasing(c.easing));
        auto& arm = s.tween("/Arm");
        s.frames(2);
        EXPECT_FLOAT_EQ(s.x("/Arm"), c.quarter);
        // Seven frames in all, 0.875 s: still running, and the completion must not have been
        // reported early.
        s.frames(5);
        EXPECT_TRUE(arm.isPlaying());
        EXPECT_EQ(s.calls("/Game"), 0);
        s.frames(1);
        EXPECT_FLOAT_EQ(s.x("/Arm"), 4);
        EXPECT_FALSE(arm.isPlaying());
        EXPECT_EQ(s.calls("/Game"), 1);
        s.frames(16);
        EXPECT_EQ(s.calls("/Game"), 1) << "once";

        // Restarted, it runs again from the start, as the barrier does for each car.
        s.engine->callOp(arm, "Restart");
        // Back at the start as soon as the call returns, before a frame has run.
        EXPECT_FLOAT_EQ(s.x("/Arm"), 0);
        s.frames(8);
        EXPECT_EQ(s.calls("/Game"), 2);
    }
}

TEST(Tween, APathIsFlownAtAnEvenSpeedAndItsEndIsReported) {
    Stage s;
    s.load(withEasing("linear"));
    auto& plane = s.tween("/Air_Plane");
    // The plane has to stand still here, but the arm in the same scene finishes its one second,
    // which accounts for the single call counted further down.
    s.frames(8);
    EXPECT_FALSE(plane.isPlaying()) << "waits for its restart";
    EXPECT_EQ(s.at("/Air_Plane").localPosition(), glm::vec3(0));

    plane.restart();
    // The legs are 3 and 4 long, so 7 s make one unit a second. After 5 s the plane has flown the
    // 3 along z and 2 of the 4 along x. Equal time for each leg would put x near 1.71 instead.
    s.frames(40);  // 5 of 7 units
    glm::vec3 p = s.at("/Air_Plane").localPosition();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(s.at("/Air_Plane").forward().x, 1, 1e-5) << "faces its way";
    EXPECT_EQ(s.calls("/Game"), 1) << "only the arm so far";
    s.frames(16);
    EXPECT_NEAR(s.x("/Air_Plane"), 4, 1e-5);
    // The arm's 1 plus the plane's 100: the large argument tells the two completions apart.
    EXPECT_EQ(s.calls("/Game"), 101);
    EXPECT_TRUE(plane.completed());
}

TEST(Animation, TimeScaleZeroAndDisablingFreezeTweensAndClips) {
    Stage s;
    s.load(R"({"objects": [
        {"name": "Rig", "components": [{"class": "Recorder"}, {"class": "Animator", "states": [{"name": "Go", "clip": {
          "tracks": [{"path": ".", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}],
          "events": [{"time": 0.5, "op": "Ping"}]}}]}]},
        {"name": "Arm", "components": [{"class": "Tween", "from": [0, 0, 0], "to": [8, 0, 0], "duration": 1}]}]})");
    s.frames(2);
    // The 20 frames would be 2.5 s at full scale, enough to finish both animations. Both must stay
    // at their quarter: x 2 of 8, and 22.5 of 90 degrees.
    s.engine->setTimeScale(0);
    s.frames(20);
    EXPECT_FLOAT_EQ(s.x("/Arm"), 2);
    EXPECT_NEAR(s.at("/Rig").localEulerAngles().y, 22.5f, 1e-3);
    EXPECT_EQ(s.calls("/Rig"), 0);
    s.engine->setTimeScale(1);
    // Reaches 0.5 s of scaled time, so the event fires now, once, and the frozen frames have added
    // nothing to it.
    s.frames(2);
    EXPECT_FLOAT_EQ(s.x("/Arm"), 4);
    EXPECT_EQ(s.calls("/Rig"), 1);

    s.tween("/Arm").setEnabled(false);
    s.frames(2);
    EXPECT_FLOAT_EQ(s.x("/Arm"), 4);
    EXPECT_FALSE(s.tween("/Arm").isPlaying());
}

TEST(Animation, OnlyLiveComponentsAreListed) {
    Stage s;
    // Shown has one of each kind. The pair on A does not count, because its parent is inactive
    // although A itself is not switched off, and the animator on Off is disabled.
    s.load(R"({"objects": [
        {"name": "Shown", "components": [{"class": "Animator"}, {"class": "Tween"}]},
        {"name": "Hidden", "active": false, "children": [
          {"name": "A", "components": [{"class": "Animator"}, {"class": "Tween"}]}]},
        {"name": "Off", "components": [{"class": "Animator", "enabled": false}]}]})");
    auto* sys = s.engine->system<hw::AnimationSystem>();
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->liveAnimators(), 1u);
    EXPECT_EQ(sys->liveTweens(), 1u);
    s.at("/Hidden").setActive(true);
    s.animator("/Off").setEnabled(true);
    // Shown, A and Off, counted without a frame in between. After Hidden goes off again, the
    // numbers are read once a frame has run.
    EXPECT_EQ(sys->liveAnimators(), 3u);
    s.at("/Hidden").setActive(false);
    s.frames(1);
    EXPECT_EQ(sys->liveAnimators(), 2u);
    EXPECT_EQ(sys->liveTweens(), 1u);
}

struct BadClip {
    const char* what;
    const char* component;  // the Animator or Tween, on an object with a child "Door"
    // Each piece must occur somewhere in the message; their order is not checked.
    std::vector<std::string> mentions;
    // GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of
    // the struct.
    friend void PrintTo(const BadClip& b, std::ostream* os) { *os << b.what; }
};

class AnimationLoadErrors : public ::testing::TestWithParam<BadClip> {};

TEST_P(AnimationLoadErrors, NameTheField) {
    Stage s;
    // The component is set on Rig, which has a child Door, so "./Door" is a good path and the
    // fault under test is the one the load meets.
    s.write(std::string(R"({"objects": [{"name": "Rig", "components": [)") + GetParam().component +
            R"(], "children": [{"name": "Door"}]}]})");
    try {
        s.engine->loadSceneNow("Test");
        // Reached when the load does not throw. An exception of another type is not caught here
        // and fails the test by itself.
        FAIL() << "loaded a bad clip";
    } catch (const hw::SceneError& err) {
        std::string m = err.what();
        EXPECT_NE(m.find("object '/Rig'"), std::string::npos) << m;
        for (auto& part : GetParam().mentions) EXPECT_NE(m.find(part), std::string::npos) << m << "\nlacks: " << part;
    }
}

// A macro, because the pieces are joined as adjacent string literals, which needs the clip to be a
// literal too. Commas within a raw string do not split the macro's argument.
#define STATE(clip) R"({"class": "Animator", "states": [{"name": "S", "clip": )" clip "}]}"

// Faults in a value are reported with the trail of fields and entries down to it. Paths that lead
// nowhere are named by component and field instead, as in "Animator.states". The pieces expected
// below follow these two forms, so a change of wording in the loader has to be matched here.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationLoadErrors,
    ::testing::Values(
        BadClip{"negative key time",
                STATE(R"({"tracks": [{"path": "./Door", "property": "scale", "keys": [[-1, [1, 1, 1]]]}]})"),
                {"Animator: field 'states': entry 0: field 'clip': field 'tracks': entry 0: field 'keys'",
                 "key time -1 is negative"}},
        BadClip{"negative event time",
                STATE(R"({"events": [{"time": -0.5, "op": "Ping"}]})"),
                {"field 'events': entry 0: field 'time': time -0.5 is negative"}},
        BadClip{"event past the end",
                STATE(R"({"duration": 1, "events": [{"time": 2, "op": "Ping"}]})"),
                {"'Ping' at 2 s is past the clip's end at 1 s"}},
        BadClip{"track above the controller",
                STATE(R"({"tracks": [{"path": "../Other", "property": "scale", "keys": [[0, [1, 1, 1]]]}]})"),
                {"field 'path'", "below the controller"}},
        BadClip{"track leading nowhere",
                STATE(R"({"tracks": [{"path": "./Dor", "property": "scale", "keys": [[0, [1, 1, 1]]]}]})"),
                {"Animator.states", "'./Dor' leads nowhere"}},
        BadClip{"event target leading nowhere",
                STATE(R"({"events": [{"time": 0, "op": "Ping", "target": "#none"}]})"),
                {"Animator.states", "'#none' leads nowhere"}},
        BadClip{"unknown property",
                STATE(R"({"tracks": [{"path": ".", "property": "color", "keys": [[0, [1, 1, 1]]]}]})"),
                {"field 'property'", "\"color\""}},
        BadClip{"flag keys on a transform",
                STATE(R"({"tracks": [{"path": ".", "property": "position", "keys": [[0, true]]}]})"),
                {"a key of \"position\" takes three numbers"}},
        BadClip{"keys out of order",
                STATE(R"({"tracks": [{"path": ".", "property": "active", "keys": [[1, true], [0, false]]}]})"),
                {"entry 1: keys must be in time order"}},
        BadClip{"looping clip without length", STATE(R"({"loop": true})"), {"a looping clip needs a duration above 0"}},
        BadClip{"unknown clip field", STATE(R"({"lenght": 2})"), {"field 'clip': unknown field 'lenght'"}},
        BadClip{"parameter of no known type",
                R"({"class": "Animator", "states": [{"name": "S", "when": {"Speed": 1.5}}]})",
                {"field 'states'", "parameter 'Speed': expected true/false or a whole number"}},
        BadClip{
            "parameter of two types",
            R"({"class": "Animator", "parameters": {"Ramp": 0}, "states": [{"name": "S", "when": {"Ramp": true}}]})",
            {"field 'states': entry 0 ('S'): field 'when': parameter 'Ramp' is a whole number elsewhere"}},
        BadClip{"tween easing", R"({"class": "Tween", "easing": "bouncy"})", {"Tween", "field 'easing'", "bouncy"}},
        BadClip{"tween path of one point",
                R"({"class": "Tween", "path": [[0, 0, 0]]})",
                {"field 'path': a path needs two waypoints or more"}},
        BadClip{"tween completion naming nothing",
                R"({"class": "Tween", "onComplete": [{"target": "/No", "op": "X"}]})",
                {"Tween.onComplete", "'/No' leads nowhere"}}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in such names, so "negative key time"
        // becomes "negative_key_time". The names must stay distinct after this change. The cast is
        // needed because isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (auto& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(AnimationScenario, CommandsSetAndCheckParametersAndTweens) {
    Stage s;
    // Written but not loaded, since the script's first command names the scene to load.
    s.write(R"({"objects": [
        {"name": "Rec", "components": [{"class": "Recorder"}]},
        {"name": "ForkliftAnim", "components": [{"class": "Animator", "enabled": false, "states": [
          {"name": "Up", "when": {"ForkliftUp": true}, "clip": {"tracks": [
            {"path": "./Fork", "property": "position", "keys": [[0, [0, 0, 0]], [2, [0, 2, 0]]]}]}}]}],
         "children": [{"name": "Fork"}]},
        {"name": "Barrier", "components": [{"class": "Tween", "playOnEnable": false, "to": [0, 0, 80],
          "property": "rotation", "duration": 1, "onComplete": [{"target": "/Rec", "op": "Ping"}]}]}]})");
    fs::path script = s.root / "anim.scn";
    // The lever part shows that a disabled animator keeps its state: ForkliftUp is false again,
    // yet Up is still current a second later. The last line is wrong on purpose, comparing a
    // true/false parameter with 3.
    std::ofstream(script) << R"(scene Test
expect animating /ForkliftAnim false
expect param /ForkliftAnim ForkliftUp false
# a held lever: set and enable on press, clear and disable on release
param /ForkliftAnim ForkliftUp true
call /ForkliftAnim Animator.EnableAnimator
seconds 0.5
expect animstate /ForkliftAnim Up
param /ForkliftAnim ForkliftUp false
call /ForkliftAnim Animator.DisableAnimator
expect animating /ForkliftAnim false
expect param /ForkliftAnim ForkliftUp false
seconds 1
expect animstate /ForkliftAnim Up
expect tweening /Barrier false
call /Barrier Tween.Restart
expect tweening /Barrier true
seconds 1.5
expect tweening /Barrier false
expect field /Rec Recorder.Calls 1
expect param /ForkliftAnim ForkliftUp 3
)";
    hw::Scenario sc(*s.engine, "Test");
    // Has to come before the run, as the script uses these commands.
    hw::addAnimationCommands(sc);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int rc = sc.run(script);
    std::string out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1) << out;
    EXPECT_NE(out.find("10 passed, 1 failed"), std::string::npos) << out;
    EXPECT_NE(out.find("anim.scn:21: parameter 'ForkliftUp' is true/false, found '3'"), std::string::npos) << out;
}

}  // namespace
