// A loading clip drives its director through events at key times: lift, set down, end, in key
// order however the data lists them and however long a frame is, and an event naming an
// operation the director lacks is one fault line while the scene goes on.

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "cutscenes/LevelCutscene.hpp"
#include "director_fixture.hpp"
#include "missions/PlayerObjects.hpp"
#include "platform/factory.hpp"
#include "temp_scene.hpp"

namespace {

using hwtest::DirectorScene;
using hwtest::expectAtPose;

// Notes the director's three events as they come.
class StepRecorder : public hw::Behaviour {
public:
    std::vector<std::string> steps;
    void describe(hw::Schema& s) override {
        s.op("PickObject", &StepRecorder::PickObject);
        s.op("DropObject", &StepRecorder::DropObject);
        s.op("OnCutSceneComplete", &StepRecorder::OnCutSceneComplete);
    }
    void PickObject() { steps.push_back("PickObject"); }
    void DropObject() { steps.push_back("DropObject"); }
    void OnCutSceneComplete() { steps.push_back("OnCutSceneComplete"); }
};

// The events are listed against their key order, and one names a step nobody has.
const char* crane = R"({"objects": [
  {"name": "Director", "id": "Director", "components": [{"class": "StepRecorder"}]},
  {"name": "Crane", "components": [{"class": "Animator", "states": [{"name": "Load", "clip": {
    "tracks": [{"path": "./Hook", "property": "position",
                "keys": [[0, [0, 8, 0]], [1, [0, 2, 0]], [3, [6, 2, 0]], [4, [6, 8, 0]]]}],
    "events": [{"time": 4, "op": "OnCutSceneComplete", "target": "#Director"},
               {"time": 3, "op": "DropObject", "target": "#Director"},
               {"time": 2, "op": "LowerHook", "target": "#Director"},
               {"time": 1, "op": "PickObject", "target": "#Director"}]}}]}],
   "children": [{"name": "Hook"}]}]})";

struct Frames {
    double dt;
    int count;
};

void PrintTo(const Frames& f, std::ostream* os) { *os << f.count << " frames of " << f.dt << " s"; }

class ClipEvents : public ::testing::TestWithParam<Frames> {};

TEST_P(ClipEvents, FireOnceEachInKeyOrder) {
    hwtest::TempScene scene(crane, [](hw::Engine& e) { e.factory().add<StepRecorder>("StepRecorder"); });
    for (int i = 0; i < GetParam().count; ++i) scene.engine->frame(GetParam().dt);
    auto* director = scene.at("/Director").getComponent<StepRecorder>();
    EXPECT_EQ(director->steps, (std::vector<std::string>{"PickObject", "DropObject", "OnCutSceneComplete"}));
    int faults = 0;
    for (auto& l : scene.engine->log().lines()) faults += l.rfind("fault:", 0) == 0;
    EXPECT_EQ(faults, 1);
    EXPECT_TRUE(scene.engine->log().contains("fault: event: '/Director' has no operation 'LowerHook'"));
}

INSTANTIATE_TEST_SUITE_P(Frames, ClipEvents,
                         ::testing::Values(Frames{1.0 / 60, 300},  // key by key
                                           Frames{2.5, 2},         // two keys in each frame
                                           Frames{10, 1}),         // every key in one frame
                         [](const auto& info) { return "dt" + std::to_string(int(info.param.dt * 1000)) + "ms"; });

// The real director of level 1 under a clip that swings the hook from the cage to the truck.
class DirectorClip : public ::testing::TestWithParam<Frames> {};

TEST_P(DirectorClip, CarriesTheCageOntoTheTruckAndEndsTheScene) {
    DirectorScene s("LevelCutscene", 0);
    hw::SceneObject& cage = s.obj("PropObject");
    hw::SceneObject& rigOfClip = s.obj("CutsceneAnim");
    hw::SceneObject& hook = s.obj("CraneParent");
    hook.setParent(&rigOfClip);
    hw::SceneObject& onTruck = *s.po->TrailerParent;
    const glm::mat4 toClip = glm::inverse(rigOfClip.worldMatrix());
    auto local = [&](glm::vec3 world) { return glm::vec3(toClip * glm::vec4(world, 1)); };

    hw::AnimatorState load;
    load.name = "Load";
    hw::AnimationTrack swing;
    swing.target.reset(&hook);
    swing.property = hw::AnimationTrack::Property::Position;
    const glm::vec3 above = cage.position() + glm::vec3(0, 6, 0);
    for (auto [t, at] : {std::pair{0.f, cage.position()},
                         {1.f, cage.position()},
                         {2.f, above},
                         {3.f, onTruck.position()},
                         {4.f, onTruck.position() + glm::vec3(0, 6, 0)}})
        swing.keys.push_back({t, local(at)});
    load.clip.tracks.push_back(swing);
    hw::Ref<hw::SceneObject> director(&s.director->object());
    for (auto [t, op] :
         {std::pair{4.f, "OnCutSceneComplete"}, {1.f, "PickObject"}, {2.5f, "LowerHook"}, {3.f, "DropObject"}})
        load.clip.events.push_back({t, {director, op}});
    hw::Animator& clip = s.anim("CutsceneAnim");
    clip.states.push_back(load);
    clip.afterLoad();  // as the loader leaves it: events in key order

    s.call("StartLevelCutscene");
    const int before = s.faults();
    const Frames run = GetParam();
    int frame = 0;
    for (; frame < run.count && (frame + 1) * run.dt <= 2 + 1e-9; ++frame) s.engine->frame(run.dt);
    if (frame > 0) {
        EXPECT_EQ(cage.parent(), &hook) << "lifted at 1 s";
        EXPECT_NEAR(glm::distance(cage.position(), above), 0, 0.01) << "up with the hook at 2 s";
    }
    for (; frame < run.count; ++frame) s.engine->frame(run.dt);

    EXPECT_EQ(cage.parent(), &onTruck);
    expectAtPose(cage, *s.po->PropPosition, "cage");
    EXPECT_FALSE(s.group(1)->activeSelf());
    EXPECT_TRUE(s.group(2)->activeSelf());
    EXPECT_FALSE(s.obj("CutSceneCamera").activeSelf());
    EXPECT_TRUE(s.followCameraOn());
    EXPECT_FALSE(s.truckBody().isKinematic);
    EXPECT_EQ(s.faults(), before + 1) << "one line for the step the director lacks";
    EXPECT_TRUE(s.logged("fault: event: '/CutsceneRig/LevelCutscene' has no operation 'LowerHook'"));
}

INSTANTIATE_TEST_SUITE_P(Frames, DirectorClip, ::testing::Values(Frames{1.0 / 60, 300}, Frames{5, 1}),
                         [](const auto& info) { return "dt" + std::to_string(int(info.param.dt * 1000)) + "ms"; });

// Where the clip's controller sits: on the cut-scene camera it plays once the start has shown the
// camera; on an object that stays hidden it cannot play, and the director ends the scene itself.
struct Holder {
    const char* object;
    bool hidden;
};

void PrintTo(const Holder& h, std::ostream* os) { *os << h.object << (h.hidden ? " (hidden)" : ""); }

class ClipHolder : public ::testing::TestWithParam<Holder> {};

TEST_P(ClipHolder, TheSceneEndsEitherWay) {
    DirectorScene s("LevelCutscene", 0);
    hw::SceneObject& holder = s.obj(GetParam().object);
    if (GetParam().hidden) holder.setActive(false);
    hw::Animator& clip = *holder.getComponent<hw::Animator>();
    static_cast<hw::LevelCutscene&>(*s.director).CutsceneAnim.reset(&clip);
    hw::AnimatorState load;
    load.name = "Load";
    hw::Ref<hw::SceneObject> director(&s.director->object());
    for (auto [t, op] : {std::pair{1.f, "PickObject"}, {2.f, "DropObject"}, {3.f, "OnCutSceneComplete"}})
        load.clip.events.push_back({t, {director, op}});
    clip.states.push_back(load);
    clip.afterLoad();

    s.call("StartLevelCutscene");
    s.seconds(GetParam().hidden ? 0.05 : 3.1);
    EXPECT_EQ(s.obj("PropObject").parent(), s.po->TrailerParent.get());
    EXPECT_TRUE(s.group(2)->activeSelf());
    EXPECT_TRUE(s.followCameraOn());
    EXPECT_EQ(s.faults(), GetParam().hidden ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, ClipHolder,
                         ::testing::Values(Holder{"CutSceneCamera", false}, Holder{"CutsceneAnim", true}),
                         [](const auto& info) { return std::string(info.param.object); });

}  // namespace
