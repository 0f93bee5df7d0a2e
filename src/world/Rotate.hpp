#pragma once
// An orbit camera round a vehicle, turned by a finger or mouse drag; left alone it keeps turning
// slowly by itself. It also widens the main camera's view while nothing holds it.

#include <glm/glm.hpp>

#include "platform/component.hpp"

namespace hw {

class Rotate : public Behaviour {
public:
    Ref<SceneObject> vehicleRoot;  // the orbit centre
    float cameraRotateSpeed = 5;
    float x = 0;  // the current turn per frame, degrees
    float y = 0;
    bool checkbutton = false;  // the mouse instead of touches

    void describe(Schema& s) override;
    void onFrame() override;

private:
    int touchId_ = -1;  // the touch seen last frame, for its movement
    glm::vec2 touchAt_{0};
};

}  // namespace hw
