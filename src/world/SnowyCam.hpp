#pragma once
// The weather of a first-mode load, on the player's camera. Half a second in it reads the
// weather `Countryside` drew and sets it up: the ground's look, the snow (child 0) or rain
// (child 1) falling round the camera, the sky's exposure, the sun, the storm's or the night's
// group, and at night the player's headlights. A storm's lightning flashes the sun and the sky
// in a fixed pattern that repeats every 8.4 s.
//
// Without a `Countryside` in the scene it logs one fault and leaves the sky as it is (clear).

#include <glm/glm.hpp>

#include "platform/component.hpp"

namespace hw {

class Light;
class Material;

class SnowyCam : public Behaviour {
public:
    int range = 0;
    // What our sky and light need besides the table's numbers for a storm or a night to read as
    // one: the haze of the distance (the fog colour also tints the sky's horizon) and the
    // moonlight's colour.
    glm::vec4 StormFogColor{0.42f, 0.45f, 0.5f, 1};
    float StormFogEnd = 900;
    glm::vec4 NightFogColor{0.04f, 0.05f, 0.09f, 1};
    glm::vec4 MoonColor{0.45f, 0.52f, 0.75f, 1};

    // The storm's flashes: each step sets the sun's intensity and the sky's exposure to
    // `value`, then waits `wait` seconds of game time.
    struct Flash {
        float value, wait;
    };
    static const Flash lightningSteps[10];

    Routine WeatherEffect();
    Routine Lightning();

    void describe(Schema& s) override;
    void onEnable() override;

private:
    Material* sky() const;
    Light* sun() const;
    void setExposure(float value);
    void effects(bool snow, bool rain);
    bool applied_ = false;   // the weather was set up
    bool storming_ = false;  // the lightning is wanted
};

}  // namespace hw
