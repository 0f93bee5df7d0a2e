#pragma once
// Rain or snow falling round the camera that draws, as state for the renderer: `count` streaks
// or flakes in a box of `radius` x `height` x `radius` metres about the camera, fixed in the
// world as the camera moves and wrapping round at the box's sides. Shown while its object is
// active (the first map's weather switches the snow and the rain).

#include <glm/glm.hpp>
#include <string>

#include "platform/component.hpp"

namespace hw {

class Precipitation : public Component {
public:
    std::string kind = "rain";  // rain: thin streaks along the fall; snow: round flakes that sway
    int count = 1500;
    float radius = 30;            // m: half the box's width round the camera
    float height = 20;            // m: the box's height, centred a little above the camera
    float fallSpeed = 12;         // m/s
    glm::vec2 size{0.02f, 0.7f};  // m: a streak's width and length, a flake's width twice
    glm::vec4 color{0.75f, 0.8f, 0.9f, 0.45f};

    bool snow() const { return kind == "snow"; }
    void describe(Schema& s) override;
    void afterLoad() override;
};

}  // namespace hw
