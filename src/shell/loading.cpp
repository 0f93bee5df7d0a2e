/*
 * Supplies the coroutines and percentage texts behind the loading bars, which either poll a
 * running load or count frame time.
 */
#include "shell/loading.hpp"

#include <algorithm>
#include <cmath>

namespace hw {

std::string trackedPercent(float loadProgress, float* barValue) {
    // A progress of 0.9 or more counts as full; 0.72 gives 0.8 and "80%".
    float p = std::clamp(loadProgress / 0.9f, 0.f, 1.f);
    if (barValue) *barValue = p;
    return std::to_string(std::lround(p * 100.0)) + "%";
}

std::string timedPercent(float sliderValue) { return std::to_string(static_cast<int>(sliderValue * 100.f)) + "%"; }

Routine trackedLoading(Engine& engine, std::string scene, Ref<Slider> slider, Ref<Text> text) {
    auto load = engine.loadSceneAsync(scene);
    while (!load->isDone()) {
        float p = 0;
        std::string shown = trackedPercent(load->progress(), &p);
        slider->setValue(p);
        text->text = shown;
        co_await nextFrame();
    }
}

Routine timedLoadingProgress(Engine& engine, Ref<Slider> slider, Ref<Text> text, float maxLoadingTime) {
    float elapsed = 0;
    // A duration of zero or less skips the loop, and with it the division.
    while (elapsed < maxLoadingTime) {
        elapsed += static_cast<float>(engine.deltaTime());
        // The last step can pass the end, for example 5.02 / 5 = 1.004.
        slider->setValue(elapsed / maxLoadingTime);
        text->text = timedPercent(slider->value());
        co_await endOfFrame();
    }
}

Routine timedLoadScene(Engine& engine, std::string scene, float maxLoadingTime,
                       std::shared_ptr<AsyncSceneLoad>& async) {
    co_await waitSeconds(maxLoadingTime);
    // Written through a reference after the wait, so the owner's pointer must outlive this
    // routine.
    async = engine.loadSceneAsync(scene);
    while (!async->isDone()) co_await nextFrame();
}

}  // namespace hw
