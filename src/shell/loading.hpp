#pragma once
// The two loading-bar patterns of a scene change.
//
// Tracked: the bar follows the asynchronous load itself; p = progress / 0.9, shown rounded.
// Timed: the bar fills over T seconds of game time and the load starts when it is full; the
// text is the slider value x 100 truncated. Owners start LoadingProgress, then LoadScene, in
// the same frame.

#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/routine.hpp"
#include "platform/ui.hpp"

namespace hw {

// "50%" for a progress of 0.45: rounded to the nearest whole percent.
std::string trackedPercent(float loadProgress, float* barValue = nullptr);
// "99%" for 0.999: truncated toward zero.
std::string timedPercent(float sliderValue);

Routine trackedLoading(Engine& engine, std::string scene, Ref<Slider> slider, Ref<Text> text);
Routine timedLoadingProgress(Engine& engine, Ref<Slider> slider, Ref<Text> text, float maxLoadingTime);
Routine timedLoadScene(Engine& engine, std::string scene, float maxLoadingTime, std::shared_ptr<AsyncSceneLoad>& async);

}  // namespace hw
