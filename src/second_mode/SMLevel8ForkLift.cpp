/*
 * Runs the box job of a forklift: trigger volumes halt it, and the ends of the fork's clips move
 * the job on. The pick trigger leads to OnPickBox, which puts the box on the fork and offers the
 * up panel; OnForkUpComplete then lets the player drive. The drop trigger offers the down panel,
 * and OnForkDownComplete sets the load down and ends the level. The box's parent serves as the
 * job's state, so whatever moves the box also decides which clip ends count.
 */
#include "second_mode/SMLevel8ForkLift.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/tags.hpp"

namespace hw {

void SMLevel8ForkLift::describe(Schema& s) {
    using F = SMLevel8ForkLift;
    s.field("OnForkliftPickPosition", OnForkliftPickPosition);
    s.field("OnForkliftDropPosition", OnForkliftDropPosition);
    s.field("ParticleParent", ParticleParent);
    s.field("ForkliftDropObject", ForkliftDropObject);
    s.field("Box", Box);
    s.field("BoxForkParent", BoxForkParent);
    // These three may be left empty: OnDropBox then looks to the player's truck for a mount, and a
    // halt without a view leaves the camera as it is.
    s.field("BoxTrailerParent", BoxTrailerParent, Binding::Optional);
    s.field("PickViewPosition", PickViewPosition, Binding::Optional);
    s.field("DropViewPosition", DropViewPosition, Binding::Optional);
    describeShared(s);
    s.op("OnPickBox", &F::OnPickBox);
    s.op("OnForkUpComplete", &F::OnForkUpComplete);
    s.op("OnForkDownComplete", &F::OnForkDownComplete);
    s.op("OnDropBox", &F::OnDropBox);
    s.op("OnComplete", &F::OnComplete);
}

void SMLevel8ForkLift::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    GamePlayScript& gps = game();
    if (o.compareTag(tags::Pick)) {
        haltAt(o, *OnForkliftPickPosition);
        ForkliftDropObject->setActive(true);
        showStageText("PICK THE BOX AND PLACE ON TRAILER");
        if (PickViewPosition) cutSceneViewAt(*PickViewPosition);
        // The box joins the fork only after 6 s, so a fork clip ending before that is ignored by
        // OnForkUpComplete.
        invoke("OnPickBox", 6);
    }
    if (o.compareTag(tags::Drop)) {
        haltAt(o, *OnForkliftDropPosition);
        gps.ForliftDownPanel->setActive(true);
        if (DropViewPosition) cutSceneViewAt(*DropViewPosition);
    }
    if (o.compareTag(tags::Water)) waterFail();
    if (o.compareTag(tags::Coin)) coin(o);
    if (o.compareTag(tags::SavePoint)) savePoint(o);
}

void SMLevel8ForkLift::OnPickBox() {
    Box->setParent(&*BoxForkParent, false);
    // Zero offset and identity rotation, set after the parenting, seat the box exactly on the
    // fork's mount.
    Box->setLocalPosition(glm::vec3(0));
    Box->setLocalRotation(glm::quat(1, 0, 0, 0));
    game().ForliftUpPanel->setActive(true);
    hideStageText();
}

// The end of the fork's up clip: only a box on the fork counts, so holding the button before the
// box is picked moves the fork and nothing more.
void SMLevel8ForkLift::OnForkUpComplete() {
    if (Box->parent() != BoxForkParent.get()) return;
    GamePlayScript& gps = game();
    gps.DriveControl_Buttons->setActive(true);
    gps.ForliftUpPanel->setActive(false);
    release();
    if (PickViewPosition) followView();
    switchStageGroups(1, 2);
}

void SMLevel8ForkLift::OnForkDownComplete() {
    // The panel is on only after the drop trigger, so lowering the fork on the way there doesn't
    // drop the box. Once the box is set down, a repeated clip end fails both tests.
    if (Box->parent() != BoxForkParent.get() || !game().ForliftDownPanel->activeSelf()) return;
    GamePlayScript& gps = game();
    gps.DriveControl->setActive(false);
    gps.ForliftDownPanel->setActive(false);
    gps.DriveCameraDrag->setActive(false);
    OnDropBox();
    // The job is reported done now, ahead of the 3 s wait, so the clock can't fail it before
    // OnComplete.
    gps.JobDone();
    invoke("OnComplete", 3);
}

void SMLevel8ForkLift::OnDropBox() {
    ForkliftDropObject->setActive(false);
    // Without a trailer of its own the load goes onto the player's truck, whichever one it is.
    SceneObject* mount = BoxTrailerParent.get();
    if (!mount && PlayerObjects::instance) mount = PlayerObjects::instance->SMLevel2ContainerParent.get();
    if (!mount) throw EmptyRefError(object().path() + " has no trailer to put the load on");
    Box->setParent(mount, false);
    // This pose is set after the parenting and overrides the offset the new parent gave, so the
    // box ends up where the drop object stands, even though that object is already inactive.
    Box->setPosition(ForkliftDropObject->position());
    Box->setRotation(ForkliftDropObject->rotation());
    game().ForliftDownPanel->setActive(false);
}

void SMLevel8ForkLift::OnComplete() {
    game().DriveControl->setActive(false);
    game().GameComplete();
}

}  // namespace hw
