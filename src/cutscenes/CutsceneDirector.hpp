#pragma once
// The steps the level cut-scene directors share. A loading scene parks the truck, starts an
// authored clip and films it; the clip's events lift the cargo, set it down on the truck and end
// the scene, which hands the truck back to the player through PlayerObjects.
//
// Every step is guarded on its own: a missing object is one fault line and the scene goes on
// with its next step, so a broken reference never leaves the player frozen without controls.

#include <initializer_list>

#include "platform/animation.hpp"
#include "platform/component.hpp"
#include "platform/scene_object.hpp"
#include "play/LevelDirector.hpp"

namespace hw {

class GamePlayScript;
class PlayerObjects;

class CutsceneDirector : public LevelDirector {
protected:
    using LoadPoint = Ref<SceneObject> PlayerObjects::*;

    // Runs one step; an empty or stale reference in it is one fault line naming the step.
    template <class F>
    void step(const char* what, F&& fn) {
        try {
            fn();
        } catch (const EmptyRefError& e) {
            stepFailed(what, e.what());
        }
    }

    GamePlayScript& game() const;
    PlayerObjects& player() const;

    // When created: the clip stopped and the camera off until the scene starts.
    void idle(const Ref<Animator>& clip, const Ref<SceneObject>& camera);
    // The truck (the player's garage vehicle) set down at a pose.
    void moveTruckTo(const Ref<SceneObject>& pose, const char* field);
    // The cut-scene camera shown; at a pose when one is given, else where the scene data has it.
    void showCamera(const Ref<SceneObject>& camera, const Ref<SceneObject>* pose = nullptr, const char* poseField = "");
    void show(const Ref<SceneObject>& object, bool on, const char* field);
    // Starts the loading clip.
    void playClip(const Ref<Animator>& clip);
    // The last step of a start: a clip that cannot play (no controller, or one on an object that
    // is still inactive) is one fault line, and `events` of this director run on the next frame
    // instead, so the scene still ends.
    void ensureSceneEnds(const Ref<Animator>& clip, std::initializer_list<const char*> events);
    // The cargo made a child of `carrier`, keeping its world pose.
    void carry(const Ref<SceneObject>& cargo, const Ref<SceneObject>& carrier, const char* what);
    // The cargo made a child of one of the truck's load points, keeping its world pose.
    void setDownOn(const Ref<SceneObject>& cargo, LoadPoint point, const char* what);
    // The cargo placed exactly at one of the truck's load points.
    void snapTo(const Ref<SceneObject>& cargo, LoadPoint pose, const char* what);
    // Stage group n of the played level shown or hidden.
    void stageGroup(int n, bool on);
    void cameraButtonOn();
    // PlayerObjects.PlayerReset: driving controls and follow camera back, truck and trailer released.
    void handBack();

    // The start of a lifting scene: the truck parked at `truckPose`, the clip started, the camera
    // shown at `cameraPose`, and the clip's three events (PickObject, DropObject,
    // OnCutSceneComplete) sure to run.
    void startLifting(const Ref<SceneObject>& truckPose, const char* truckField, const Ref<Animator>& clip,
                      const Ref<SceneObject>& camera, const Ref<SceneObject>& cameraPose, const char* poseField);
    // The hand-over that ends every scene: the stage groups switched as asked (1 off, 2 on), the
    // truck handed back to the player, the cut-scene camera off.
    void handOver(const Ref<SceneObject>& camera, bool stage1Off, bool stage2On);

private:
    void stepFailed(const char* what, const char* why);
};

}  // namespace hw
