#pragma once
// The articulated trailer behind the truck, and the pose it is put back to.

#include "platform/component.hpp"

namespace hw {

class Model_Trailer : public Behaviour {
public:
    Ref<SceneObject> Model_TrailerObject;
    Ref<SceneObject> Model_TrailerPosition;

    void describe(Schema& s) override;

    void TrailerReset();
    void CheckReset();
    void FreezeModel_TrailerObject();
    void UnfreezeModel_TrailerObject();
};

}  // namespace hw
