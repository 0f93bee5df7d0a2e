// The tower crane of second-mode level 1: its two lever panels in turn, held levers that stop
// where they are let go, and presses on a lever whose panel is hidden.

#include <functional>

#include "../missions/mission_fixture.hpp"
#include "platform/animation.hpp"
#include "platform/scene_object.hpp"
#include "second_mode/SMLevel2Crane.hpp"

namespace {

using hwtest::MissionScene;

// Each row calls act, lets the given seconds pass, then has its remaining fields compared with the
// scene. The rows share one scene, so each starts from the state the row before left, and their
// order matters.
struct CraneStep {
    const char* what;
    std::function<void(MissionScene&)> act;
    double seconds;
    // False only skips the check; it does not demand that the hook moved.
    bool still;  // the hook stays where it was through the step
    // The two panels are compared by activeSelf, and moving by whether the crane's animator is
    // enabled.
    bool downPanel, rightPanel, moving;
    bool moveDown, moveRight;
    bool loaded;  // the container rides on the flatbed
};

TEST(CraneLevel, TheLeverPanelsRunDownThenRight) {
    MissionScene s("Excavator", 1);
    hw::GamePlayScript& g = *s.gps;
    hw::Animator& crane = *g.SMCraneLevel2;
    hw::SceneObject& hook = s.at("/Levels/SecondMode/SecondLevel02/Props/SMCraneLevel2/Jib/Hook");
    hw::SceneObject& container = s.at("/Levels/SecondMode/SecondLevel02/Props/SMCraneLevel2/Carrier/SMLevel2Container");
    auto none = [](MissionScene&) {};
    // The times are tied to the length of the crane's travel. Down must still be unfinished after
    // 1.5 s of holding and finished after 2.2 s more; right must be unfinished after 4.0 s and
    // finished after a further 5.2 s. Retiming the animation means retiming these rows.
    const CraneStep steps[] = {
        {"down before the crane's turn", [&](MissionScene&) { g.SMCraneDownBtn(); }, 0.5, true, false, false, false,
         false, false, false},
        {"the truck parks under the crane", [](MissionScene& m) { m.touch("pick"); }, 6.1, true, true, false, false,
         false, false, false},
        {"right while only down shows", [&](MissionScene&) { g.SMCraneRightBtnDown(); }, 0.5, true, true, false, false,
         false, false, false},
        {"down held", [&](MissionScene&) { g.SMCraneDownBtn(); }, 1.5, false, true, false, true, true, false, false},
        {"down let go half-way", [&](MissionScene&) { g.SMCraneUpBtn(); }, 1.0, true, true, false, false, false, false,
         false},
        {"down held to its end", [&](MissionScene&) { g.SMCraneDownBtn(); }, 2.2, false, false, true, false, false,
         false, false},
        {"down again once hidden", [&](MissionScene&) { g.SMCraneDownBtn(); }, 0.5, true, false, true, false, false,
         false, false},
        {"right held", [&](MissionScene&) { g.SMCraneRightBtnDown(); }, 4.0, false, false, true, true, false, true,
         false},
        {"right let go mid-swing", [&](MissionScene&) { g.SMCraneRightBtnUp(); }, 1.0, true, false, true, false, false,
         false, false},
        {"right held to its end", [&](MissionScene&) { g.SMCraneRightBtnDown(); }, 5.2, false, false, false, false,
         false, false, true},
        {"right again once hidden", [&](MissionScene&) { g.SMCraneRightBtnDown(); }, 0.5, true, false, false, false,
         false, false, true},
        {"nothing more", none, 0.1, true, false, false, false, false, false, true},
    };
    // The checks are EXPECTs, so a failed step does not stop the run, and later rows may then fail
    // only as a consequence. The first step named in the output is the one to look at.
    for (const CraneStep& step : steps) {
        SCOPED_TRACE(step.what);
        // Taken before the lever is touched, so a jump caused by the press or release itself also
        // counts as movement.
        glm::vec3 hookBefore = hook.position();
        step.act(s);
        s.seconds(step.seconds);
        EXPECT_EQ(g.CraneAnimationDownPanel->activeSelf(), step.downPanel);
        EXPECT_EQ(g.CraneAnimationRightPanel->activeSelf(), step.rightPanel);
        EXPECT_EQ(crane.enabled(), step.moving);
        EXPECT_EQ(crane.getBool("CraneMoveDown"), step.moveDown);
        EXPECT_EQ(crane.getBool("CraneMoveRight"), step.moveRight);
        // Loading is judged by the container's parent: it must be the flatbed's holder in the last
        // three rows and something else in every row before.
        EXPECT_EQ(container.parent() == s.po->SMLevel2ContainerParent.get(), step.loaded);
        if (step.still) {
            EXPECT_LT(glm::distance(hook.position(), hookBefore), 0.01f);
        }
    }
    // Handed back: the truck drives the container on to the drop.
    EXPECT_TRUE(s.logged("CheckIsItHere?"));
    EXPECT_FALSE(g.SMLevel2CraneCamera->activeSelf());
    EXPECT_TRUE(s.followCameraOn());
    EXPECT_TRUE(s.group(2)->activeSelf());
    EXPECT_FALSE(s.truckBody().isKinematic);
    // Having the right parent does not prove the right place, so the resting position is compared
    // as well.
    EXPECT_LT(glm::distance(container.position(), s.po->SMLevel2ContainerPosition->position()), 0.01f);
}

}  // namespace
