#pragma once
// The "Watch replay" button of the level-end panels: it shows while the run just ended is kept
// (Recorder::lastRun) and asks the window to play it (Recorder::watchRequested).

#include "platform/component.hpp"

namespace hw {

class ReplayButtons : public Behaviour {
public:
    Ref<SceneObject> button;  // shown only while there is a run to watch

    void describe(Schema& s) override;
    void onEnable() override;
    void onFrame() override;
    void WatchReplay();

private:
    void show();
};

}  // namespace hw
