#pragma once
// A collect pop-up: each time it is shown it runs its score handler once, then hides itself.

#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class ScorePopup : public Behaviour {
public:
    std::vector<EventBinding> onShow;
    float showSeconds = 1;  // game seconds on screen

    void describe(Schema& s) override;
    void onEnable() override;
    void Hide();
};

}  // namespace hw
