#pragma once
// On a trigger volume carried by the camera: buildings ("Building") it passes through turn
// see-through until it leaves them. A building drawn by shapes changes on their shared materials,
// but never on one that something other than a building wears too; one drawn by a model
// (`ModelMesh` on it or below it, its `Look`) fades only its own meshes, never another object
// showing the same node or file.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class Material;
class ModelMesh;

class CameraTransparentTrigger : public Behaviour {
public:
    std::vector<Ref<Material>> startMat;     // made opaque at start
    std::vector<Ref<Material>> myMaterials;  // the building touched last
    std::vector<Ref<ModelMesh>> myModels;    // its modelled meshes

    void describe(Schema& s) override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void seeThrough(Collider& building, float alpha, const char* line);
};

}  // namespace hw
