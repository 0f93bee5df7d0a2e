/*
 * Runs two routines side by side, one filling the bar and one loading the menu, both given the
 * same five seconds.
 */
#include "shell/Load_Scene.hpp"

#include "shell/loading.hpp"

namespace hw {

void Load_Scene::describe(Schema& s) {
    s.field("load", load, Binding::Optional);
    s.field("slider", slider);
    s.field("LoadingText", LoadingText);
    s.op("StartLoading", &Load_Scene::StartLoading);
}

void Load_Scene::StartLoading() {
    startRoutine(LoadingProgress(5));
    startRoutine(LoadScene(5));
}

Routine Load_Scene::LoadingProgress(float maxLoadingTime) {
    return timedLoadingProgress(engine(), slider, LoadingText, maxLoadingTime);
}

Routine Load_Scene::LoadScene(float maxLoadingTime) {
    // The helper takes async by reference, so it is a member that outlives this call.
    return timedLoadScene(engine(), "MainMenu", maxLoadingTime, async);
}

}  // namespace hw
