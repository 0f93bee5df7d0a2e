#pragma once
// Fires its events once, `delay` seconds of game time after it is first enabled: the scene
// data's way of starting something on a timer (the splash screen hands over with one).

#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class TimedEvent : public Behaviour {
public:
    float delay = 0;
    std::vector<EventBinding> events;

    void describe(Schema& s) override;
    void onStart() override;
    void Fire();
};

}  // namespace hw
