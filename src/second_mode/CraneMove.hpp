#pragma once
// The dust and mud thrown up where the crane's load leaves and meets the ground, switched by the
// crane's clip events.

#include "platform/component.hpp"

namespace hw {

class CraneMove : public Behaviour {
public:
    Ref<SceneObject> MudEffect;

    void describe(Schema& s) override;

    void MudOn();
    void MudOff();
};

}  // namespace hw
