#pragma once
// A lamp of the forklift job's sites: it blinks by swapping its material's texture every 0.5 s.

#include "platform/component.hpp"

namespace hw {

class Material;
class Texture;

class LightEffects : public Behaviour {
public:
    Ref<Material> LightMat;
    Ref<Texture> LightOnWala, LightOffWala;

    void describe(Schema& s) override;
    void onStart() override;

    void ForkLightOnFun();
    void ForkLightOffFun();
};

}  // namespace hw
