// Scenario commands of the missions: `reach TAG` takes the driven vehicle into a stage trigger,
// the shortcut that tests of stage rows use (the bot drives there instead).

#include "platform/physics.hpp"
#include "platform/scenario.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"

namespace hw {

namespace {

bool isActiveTrigger(const SceneObject& o, const std::string& tag) {
    if (!o.activeInHierarchy() || !o.compareTag(tag)) return false;
    for (auto* c : o.getComponents<Collider>())
        if (c->isTrigger && c->isActiveAndEnabled()) return true;
    return false;
}

// Depth first in child order: stage groups come in their order under the level root.
SceneObject* firstTrigger(SceneObject& root, const std::string& tag) {
    if (isActiveTrigger(root, tag)) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (SceneObject* found = firstTrigger(*root.child(i), tag)) return found;
    return nullptr;
}

}  // namespace

void addMissionCommands(Scenario& scenario) {
    using Line = Scenario::Line;
    scenario.addCommand("reach", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 1, 1);
        const std::string& tag = l.words[1];
        GamePlayScript* gps = GamePlayScript::instance;
        if (!gps) sc.error(l, "reach needs the play scene");
        VehicleController* driven = gps->CarCamera ? gps->CarCamera->target.get() : nullptr;
        if (!driven) sc.error(l, "the follow camera is on no vehicle");
        SceneObject* trigger = gps->Level ? firstTrigger(*gps->Level, tag) : nullptr;
        if (!trigger)
            for (std::size_t i = 0; i < sc.engine().scene().rootCount() && !trigger; ++i)
                trigger = firstTrigger(*sc.engine().scene().root(i), tag);
        if (!trigger) sc.error(l, "no active trigger tagged \"" + tag + "\" in the level or the scene");
        Line enter = l;
        enter.words = {"enter", driven->object().path(), trigger->path()};
        sc.perform(enter);
    });
}

}  // namespace hw
