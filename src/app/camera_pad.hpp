#pragma once
// The camera pad of the play screen: a pointer that goes down inside an active CameraDragArea,
// and on nothing the canvases or the driving controls took first, drags the follow camera
// round. Its movement is counted in reference pixels so the orbit feels the same at any
// window size.

#include <map>
#include <vector>

#include "app/ui_layout.hpp"
#include "platform/driving_controls.hpp"
#include "platform/input.hpp"

namespace hw {

class CameraPad {
public:
    // True when the pointer went down on a pad where no widget that takes pointers lies.
    bool down(int pointer, glm::vec2 at, const std::vector<UiElement>& elements);
    void move(int pointer, glm::vec2 at);
    void up(int pointer);
    void cancelAll() { held_.clear(); }
    bool holding(int pointer) const { return held_.count(pointer) != 0; }
    // Writes the drag since the last update; a pad hidden or disabled meanwhile lets go.
    void update(OnScreenDriving& out);

private:
    struct Held {
        Ref<CameraDragArea> area;
        glm::vec2 last{0};
        float scale = 1;  // screen pixels per reference pixel
    };
    std::map<int, Held> held_;
    glm::vec2 moved_{0};
};

class Scenario;
// "drag PATH DX DY": a finger goes down on the middle of widget PATH of a 1280x720 screen,
// moves DX, DY reference pixels over one frame and lets go, taken as the window takes it.
void addPointerCommands(Scenario& scenario);

}  // namespace hw
