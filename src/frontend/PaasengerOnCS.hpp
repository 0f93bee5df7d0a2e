#pragma once
// A passenger of the menu cinematic's third shot who walks a route of waypoints to the car and
// gets in.

#include <vector>

#include "platform/animation.hpp"
#include "platform/component.hpp"

namespace hw {

class PaasengerOnCS : public Behaviour {
public:
    static inline Ref<PaasengerOnCS> instance;

    std::vector<Ref<SceneObject>> points;  // the route, in order
    float speed = 1;                       // world units per second
    int counter = 0;
    bool MMiswalk = false;
    bool MMActivePassenger = false;
    bool DriverPos = false;
    Ref<SceneObject> destination;
    Ref<Animator> DriverAnim;

    void describe(Schema& s) override;
    void afterLoad() override;
    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onLateFrame() override;

    void DriverPosiition();
};

}  // namespace hw
