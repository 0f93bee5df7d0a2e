#pragma once
// A collect pop-up: each time it is shown it runs its score handler once and stays on screen for
// `showSeconds`; shown again while still on screen, it credits again and its time starts over.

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

}  // namespace hw
