/*
 * Leads the crane from one lever to the next and ends with the container on the truck.
 * OnDownComplete swaps the lever panels, MoveCraneUp starts the upward animation and puts the
 * container at the truck's pose, and OnRightComplete brings back the driving view and controls and
 * attaches the container. The two done flags make a repeated end-of-clip call do nothing.
 */
#include "second_mode/SMLevel2Crane.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"

namespace hw {

void SMLevel2Crane::describe(Schema& s) {
    s.field("Container", Container);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.op("OnDownComplete", &SMLevel2Crane::OnDownComplete);
    s.op("MoveCraneUp", &SMLevel2Crane::MoveCraneUp);
    s.op("OnRightComplete", &SMLevel2Crane::OnRightComplete);
}

void SMLevel2Crane::onStart() { LevelIndexExcavator = engine().saves().getInt(keys::LevelIndexExcavator); }

void SMLevel2Crane::OnDownComplete() {
    if (downDone_) return;
    downDone_ = true;
    GamePlayScript& gps = GamePlayScript::current();
    gps.CraneAnimationDownPanel->setActive(false);
    // A finger still on the vanished down lever would keep the down move chosen and the right
    // move could never play: the crane lets the down lever go itself.
    gps.SMCraneUpBtn();
    gps.CraneAnimationRightPanel->setActive(true);
}

void SMLevel2Crane::MoveCraneUp() {
    GamePlayScript& gps = GamePlayScript::current();
    gps.SMCraneLevel2->setEnabled(true);
    gps.SMCraneLevel2->setBool("CraneMoveUp", true);
    PlayerObjects* po = PlayerObjects::instance;
    if (!po) throw EmptyRefError("SMLevel2Crane.MoveCraneUp: no player vehicle to load");
    SceneObject& pose = po->SMLevel2ContainerPosition.checked();
    // Only the pose is copied here; the container gets the truck as its parent later, in
    // OnRightComplete.
    Container->setPosition(pose.position());
    Container->setRotation(pose.rotation());
}

void SMLevel2Crane::OnRightComplete() {
    if (rightDone_) return;
    rightDone_ = true;
    engine().log().print("CheckIsItHere?");
    GamePlayScript& gps = GamePlayScript::current();
    gps.CraneAnimationRightPanel->setActive(false);
    gps.SMLevel2CraneCamera->setActive(false);
    auto* camera = gps.DriveCarCameraComponent->getComponent<Camera>();
    if (!camera) throw EmptyRefError("'" + gps.DriveCarCameraComponent->path() + "' has no camera");
    camera->setEnabled(true);
    gps.CameraDrag->setActive(true);
    gps.CameraBtn->setActive(true);
    // A level root or stage that is not found is passed over, while a missing camera or truck
    // throws.
    if (SceneObject* root = gps.levelRoot(gps.GameLevelExcavator, LevelIndexExcavator, "second"))
        if (SceneObject* stage2 = root->child(2)) stage2->setActive(true);
    gps.DriveControl_Buttons->setActive(true);
    PlayerObjects* po = PlayerObjects::instance;
    if (!po) throw EmptyRefError("SMLevel2Crane.OnRightComplete: no player vehicle to hand back");
    // The reset comes before the container is placed, so the pose read further down already
    // includes any move the reset makes.
    po->PlayerReset();
    gps.SMCraneRightBtnUp();
    SceneObject& mount = po->SMLevel2ContainerParent.checked();
    SceneObject& pose = po->SMLevel2ContainerPosition.checked();
    // Mount and pose are separate objects: the container hangs on the first and takes its place
    // from the second. Setting the pose after the parent makes it final, whatever the change of
    // parent did to it.
    Container->setParent(&mount);
    Container->setPosition(pose.position());
    Container->setRotation(pose.rotation());
}

}  // namespace hw
