#pragma once
// The port's tower crane (second-mode level index 1). The player holds its two levers in turn
// (down, then right); the ends of its clips call this behaviour, which swaps the lever panels and
// finally sets the container on the truck's flatbed and hands the truck back.

#include "platform/component.hpp"

namespace hw {

class SMLevel2Crane : public Behaviour {
public:
    Ref<SceneObject> Container;
    int LevelIndexExcavator = 0;

    void describe(Schema& s) override;
    void onStart() override;

    // Animation events of the crane's clips.
    void OnDownComplete();
    void MoveCraneUp();
    void OnRightComplete();

private:
    bool downDone_ = false, rightDone_ = false;
};

}  // namespace hw
