#pragma once
// A collect pop-up: each time it is shown it runs its score handler once and stays on screen for
// `showSeconds`; shown again while still on screen, it credits again and its time starts over.
// The HUD's coin counter, which follows what the pop-ups credited.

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
    // Hides the pop-up, unless a later showing has restarted its time.
    void Hide();

    // Shows the pop-up on `popup` (an object with a ScorePopup), or shows it again.
    static void show(SceneObject& popup);

private:
    void shown();
    double shownAt_ = 0;
};

// Sits on the counter's own text: it counts up to the play controller's `CoinScore` whichever
// vehicle took the pick-up (the truck, a car, a forklift), so the counter never depends on the
// vehicle being driven.
class CoinCounter : public Behaviour {
public:
    float countSpeed = 3;  // share of the gap closed per second
    float shown = 0;       // the number on the counter, counting towards the score

    void describe(Schema& s) override;
    void onFrame() override;
};

}  // namespace hw
