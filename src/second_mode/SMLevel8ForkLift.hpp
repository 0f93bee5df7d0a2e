#pragma once
// Second-mode level index 7: the player drives the forklift to a wooden box, lifts it with the
// fork's up animation, carries it to a trailer and lowers it there. The fork's clips call
// OnForkUpComplete and OnForkDownComplete at their ends.

#include "second_mode/SMForkliftJob.hpp"

namespace hw {

class SMLevel8ForkLift : public SMForkliftJob {
public:
    Ref<SceneObject> OnForkliftPickPosition;
    Ref<SceneObject> OnForkliftDropPosition;
    Ref<SceneObject> ParticleParent;
    Ref<SceneObject> ForkliftDropObject;
    Ref<SceneObject> Box;
    Ref<SceneObject> BoxForkParent;
    Ref<SceneObject> BoxTrailerParent;  // optional: the player's truck's container mount
    // Side views of the lift and of the drop, so the box shows beside the mast (optional).
    Ref<SceneObject> PickViewPosition, DropViewPosition;

    void describe(Schema& s) override;
    void onTriggerEnter(Collider& other) override;

    void OnPickBox();
    void OnForkUpComplete();
    void OnForkDownComplete();
    void OnDropBox();
    void OnComplete();

    // Where a level's own forklift loads the truck (the container level), the job is its director.
    SceneObject* jobForklift() override { return &object(); }

protected:
    SceneObject* particleParent() const override { return ParticleParent.get(); }
};

}  // namespace hw
