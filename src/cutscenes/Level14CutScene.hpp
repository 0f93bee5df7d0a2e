#pragma once
// First-mode level 14 (index 13): the container lifted by the crane hook onto the truck's
// ContainerParent; see CraneDeliveryDirector.

#include "cutscenes/CraneDeliveryDirector.hpp"

namespace hw {

class Level14CutScene : public CraneDeliveryDirector {
public:
    Level14CutScene();
};

}  // namespace hw
