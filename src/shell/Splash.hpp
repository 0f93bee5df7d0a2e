#pragma once
// The start-up scene: resets the per-start settings and loads the main menu behind a bar.

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class Splash : public Behaviour {
public:
    Ref<Slider> LoadingSlider;
    Ref<Text> LoadingText;

    void describe(Schema& s) override;
    void onStart() override;
    // Run by the scene data (the splash timer).
    void MoveNextScene();

private:
    Routine LoadNextScene();
};

}  // namespace hw
