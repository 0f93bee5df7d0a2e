/*
 * Implements the cut-scene steps as small lambdas run through step(), so an EmptyRefError ends
 * only the step that threw it, while other exceptions pass through. The game and player objects
 * are looked up again in each step that needs them. startLifting and handOver chain these steps
 * into the start and the end of a scene, and ensureSceneEnds links the two when the clip cannot
 * play.
 */
#include "cutscenes/CutsceneDirector.hpp"

#include <string>

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/factory.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"

namespace hw {

void CutsceneDirector::stepFailed(const char* what, const char* why) {
    engine().log().fault(label() + ": " + what + ": " + why);
}

// Throws instead of returning null, so call it, like player(), inside a step; elsewhere the
// exception would escape to the caller.
GamePlayScript& CutsceneDirector::game() const {
    if (!GamePlayScript::instance) throw EmptyRefError("the scene has no GamePlayScript");
    return *GamePlayScript::instance;
}

PlayerObjects& CutsceneDirector::player() const {
    if (!PlayerObjects::instance) throw EmptyRefError("the scene has no PlayerObjects");
    return *PlayerObjects::instance;
}

void CutsceneDirector::idle(const Ref<Animator>& clip, const Ref<SceneObject>& camera) {
    step("CutsceneAnim stopped", [&] { clip->setEnabled(false); });
    step("CutSceneCamera off", [&] { camera->setActive(false); });
}

void CutsceneDirector::moveTruckTo(const Ref<SceneObject>& pose, const char* field) {
    step((std::string("truck to ") + field).c_str(), [&] {
        GamePlayScript& gps = game();
        // Checked before indexing: with 5 vehicles, 0 to 4 pass, while -1 or 5 becomes a fault
        // line and the truck stays where it is.
        if (gps.VehicleIndex < 0 || static_cast<std::size_t>(gps.VehicleIndex) >= gps.TotalCars.size())
            throw EmptyRefError("vehicle " + std::to_string(gps.VehicleIndex) + " is not a garage vehicle");
        placeAtPose(*gps.TotalCars[static_cast<std::size_t>(gps.VehicleIndex)], *pose);
    });
}

void CutsceneDirector::showCamera(const Ref<SceneObject>& camera, const Ref<SceneObject>* pose, const char* poseField) {
    step("CutSceneCamera on", [&] {
        camera->setActive(true);
        if (!pose) return;
        // A nested step of its own: with an empty pose the camera stays on where it already was,
        // and the fault line names the pose rather than the camera.
        step((std::string("CutSceneCamera to ") + poseField).c_str(), [&] {
            camera->setPosition((*pose)->position());
            camera->setRotation((*pose)->rotation());
        });
    });
}

void CutsceneDirector::show(const Ref<SceneObject>& object, bool on, const char* field) {
    step((std::string(field) + (on ? " on" : " off")).c_str(), [&] { object->setActive(on); });
}

void CutsceneDirector::playClip(const Ref<Animator>& clip) {
    step("CutsceneAnim on", [&] { clip->setEnabled(true); });
}

void CutsceneDirector::ensureSceneEnds(const Ref<Animator>& clip, std::initializer_list<const char*> events) {
    bool plays = false;
    step("CutsceneAnim plays", [&] {
        if (!clip->isActiveAndEnabled())
            throw EmptyRefError("'" + clip->object().path() + "' is inactive, its clip cannot play");
        // Reached only when nothing above threw, so an empty clip reference and an inactive
        // animator both leave plays false and lead to the fallback.
        plays = true;
    });
    if (plays) return;
    // As the clip would have run them, after the rest of the start.
    for (const char* op : events)
        if (engine().factory().opsOf(*this).findOp(op)) invoke(op, 0);
}

void CutsceneDirector::carry(const Ref<SceneObject>& cargo, const Ref<SceneObject>& carrier, const char* what) {
    step(what, [&] { cargo->setParent(&*carrier, true); });
}

void CutsceneDirector::setDownOn(const Ref<SceneObject>& cargo, LoadPoint point, const char* what) {
    // `point` is a pointer to member: `.*` picks the Ref out of the current PlayerObjects, and the
    // outer `*` reaches its scene object.
    step(what, [&] { cargo->setParent(&*(player().*point), true); });
}

void CutsceneDirector::snapTo(const Ref<SceneObject>& cargo, LoadPoint pose, const char* what) {
    step(what, [&] {
        SceneObject& at = *(player().*pose);
        cargo->setPosition(at.position());
        cargo->setRotation(at.rotation());
    });
}

void CutsceneDirector::stageGroup(int n, bool on) {
    step(on ? "stage group on" : "stage group off", [&] {
        // A null group is skipped without a fault line, unlike an empty reference.
        if (SceneObject* group = game().stageGroup(n)) group->setActive(on);
    });
}

void CutsceneDirector::cameraButtonOn() {
    step("CameraBtn on", [&] { game().CameraBtn->setActive(true); });
}

void CutsceneDirector::handBack() {
    step("PlayerObjects.PlayerReset", [&] { player().PlayerReset(); });
}

// The order matters: idle() left the animator disabled, so playClip must enable it before
// ensureSceneEnds tests isActiveAndEnabled, or the fallback would run beside a working clip. The
// fallback comes last so that its events follow the truck and camera setup.
void CutsceneDirector::startLifting(const Ref<SceneObject>& truckPose, const char* truckField,
                                    const Ref<Animator>& clip, const Ref<SceneObject>& camera,
                                    const Ref<SceneObject>& cameraPose, const char* poseField) {
    moveTruckTo(truckPose, truckField);
    playClip(clip);
    showCamera(camera, &cameraPose, poseField);
    ensureSceneEnds(clip, {"PickObject", "DropObject", "OnCutSceneComplete"});
}

// The cut-scene camera goes off last, once handBack has run. Each part is guarded separately, so a
// failed stage switch still lets the player regain control.
void CutsceneDirector::handOver(const Ref<SceneObject>& camera, bool stage1Off, bool stage2On) {
    if (stage1Off) stageGroup(1, false);
    if (stage2On) stageGroup(2, true);
    handBack();
    show(camera, false, "CutSceneCamera");
}

}  // namespace hw
