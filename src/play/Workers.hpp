#pragma once
// The loading workers of the first level: one group per garage vehicle walks beside the truck
// when the objective is dismissed, then hands the controls to the player.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class Workers : public Behaviour {
public:
    std::vector<Ref<SceneObject>> TruckWorkers;
    int CIndex = 0;
    static Workers* instance;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void OnWalk();
    void OnComplete();
    void SetOffFade();

private:
    SceneObject* group() const;
};

}  // namespace hw
