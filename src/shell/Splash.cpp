#include "shell/Splash.hpp"

#include "platform/engine.hpp"
#include "shell/loading.hpp"
#include "shell/save_keys.hpp"

namespace hw {

void Splash::describe(Schema& s) {
    s.field("LoadingSlider", LoadingSlider);
    s.field("LoadingText", LoadingText);
    s.op("MoveNextScene", &Splash::MoveNextScene);
}

void Splash::onStart() {
    engine().device().sleepTimeout = -1;
    // Sound comes back on and quality drops to low at every start, whatever was chosen before.
    engine().saves().setInt(keys::SoundSetting, 0);
    engine().saves().setInt(keys::QualityIndex, 0);
}

void Splash::MoveNextScene() { startRoutine(LoadNextScene()); }

Routine Splash::LoadNextScene() { return trackedLoading(engine(), "MainMenu", LoadingSlider, LoadingText); }

}  // namespace hw
