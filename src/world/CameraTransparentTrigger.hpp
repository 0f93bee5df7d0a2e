#pragma once
// On a trigger volume carried by the camera: buildings ("Building") it passes through turn
// see-through until it leaves them. The change is made on their shared materials, but never on
// one that something other than a building wears too.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class Material;

class CameraTransparentTrigger : public Behaviour {
public:
    std::vector<Ref<Material>> startMat;     // made opaque at start
    std::vector<Ref<Material>> myMaterials;  // the building touched last

    void describe(Schema& s) override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void seeThrough(Collider& building, float alpha, const char* line);
};

}  // namespace hw
