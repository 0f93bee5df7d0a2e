#pragma once
// First-mode level 15 (index 14): the medical crate lifted by the crane hook onto the truck's
// MedicalBoxParent; see CraneDeliveryDirector.

#include "cutscenes/CraneDeliveryDirector.hpp"

namespace hw {

class Level12CutScene : public CraneDeliveryDirector {
public:
    Level12CutScene();
};

}  // namespace hw
