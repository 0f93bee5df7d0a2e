#pragma once
// Loads the main menu behind a five-second timed loading bar.

#include <memory>

#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/ui.hpp"

namespace hw {

class Load_Scene : public Behaviour {
public:
    Ref<SceneObject> load;
    Ref<Slider> slider;
    Ref<Text> LoadingText;

    void describe(Schema& s) override;
    // Run by the scene data.
    void StartLoading();
    Routine LoadingProgress(float maxLoadingTime);
    Routine LoadScene(float maxLoadingTime);

private:
    std::shared_ptr<AsyncSceneLoad> async;
};

}  // namespace hw
