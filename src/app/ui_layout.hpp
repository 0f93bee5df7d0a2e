#pragma once
// Where the widgets of the active canvases are on screen, and what a pointer does to them.
// Canvases are laid out in reference pixels of 1280x720 and scaled to the window, matching
// width and height half and half; screen coordinates are pixels from the top left.

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "platform/scene.hpp"
#include "platform/ui.hpp"

namespace hw {

inline constexpr glm::vec2 ReferenceResolution{1280, 720};

struct ScreenRect {
    glm::vec2 min{0}, max{0};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Reference pixels to screen pixels; 0 for an empty screen.
float canvasScale(glm::vec2 screen);

struct UiElement {
    SceneObject* object;
    ScreenRect rect;
    float scale;  // screen pixels per reference pixel, with the objects' own scales
};

// Every active object under an active canvas, in drawing order: canvases by sort order (then
// hierarchy order), objects in hierarchy order, so later ones are on top.
std::vector<UiElement> layoutCanvases(const Scene& scene, glm::vec2 screen);
// The same for canvases already found (by a frame scan): top-level ones, in hierarchy order.
std::vector<UiElement> layoutCanvases(std::vector<std::pair<Canvas*, SceneObject*>> canvases, glm::vec2 screen);

// Whether a panel drawn after element `index` dims the whole screen (an image at least a fifth
// opaque over all of it: the pause, objective, failure and complete panels): what lies under it,
// the on-screen driving controls among them, is out of the player's reach until it closes.
bool panelOver(const std::vector<UiElement>& elements, std::size_t index, glm::vec2 screen);

// Pointer presses on the widgets: buttons press on the way down, release on the way up and
// click when the pointer comes up over the button it went down on; toggles flip on that click;
// sliders follow the pointer while it is held. A pointer that goes down inside a ScrollArea and
// moves sideways past a few pixels drags its content instead, and the button it went down on
// lets go without a click. Pointers are the mouse (-1) and fingers.
class UiPointer {
public:
    // True when the pointer landed on a widget or on an image that blocks what is below.
    bool down(int pointer, glm::vec2 at, const std::vector<UiElement>& elements);
    void move(int pointer, glm::vec2 at, const std::vector<UiElement>& elements);
    void up(int pointer, glm::vec2 at, const std::vector<UiElement>& elements);
    // Releases everything held (the window lost focus).
    void cancelAll();
    // Lets go without events: the scene that held them is ending.
    void forgetAll() { held_.clear(); }
    // The button Return presses: the last one clicked while it is still on screen and pressable,
    // else the one under the pointer, else the topmost pressable one.
    Button* defaultButton(const std::vector<UiElement>& elements, glm::vec2 pointer) const;
    bool holding(int pointer) const { return held_.count(pointer) != 0; }

private:
    struct Held {
        Ref<Button> button;
        Ref<Toggle> toggle;
        Ref<Slider> slider;
        Ref<SceneObject> target;
        Ref<ScrollArea> scroll;
        glm::vec2 from{0}, last{0};
        bool dragging = false;
    };
    std::map<int, Held> held_;
    Ref<Button> lastClicked_;
};

// The topmost element under the point that takes pointer input (nullptr when none).
const UiElement* hitTest(const std::vector<UiElement>& elements, glm::vec2 at);

// Screen pixels a pointer moves sideways before a press inside a ScrollArea becomes a drag.
inline constexpr float ScrollDragThreshold = 12;
// Slides the area's content `dx` screen pixels, no further than its edge children allow; the
// distance it moved.
float scrollContent(ScrollArea& area, float dx, const std::vector<UiElement>& elements);
// Whether more of a scroll area's content lies beyond its left and right edges (past its padding),
// for the hints that say the strip scrolls; `row` gets the band the content's children fill.
struct ScrollMore {
    bool left = false, right = false;
    ScreenRect view, row;
};
ScrollMore scrollMore(const ScrollArea& area, const std::vector<UiElement>& elements);
// The mouse wheel at `at`: the ScrollArea under it slides `notches` (x right, y up) of its step.
bool scrollAt(const std::vector<UiElement>& elements, glm::vec2 at, glm::vec2 notches);
// An arrow key: `direction` 1 right (the content moves left, showing what comes after), -1 left.
// Slides the topmost ScrollArea whose middle nothing covers.
bool scrollByKey(const std::vector<UiElement>& elements, int direction);

// A slider's value for a pointer at `x` across its rectangle.
float sliderValueAt(const Slider& slider, const ScreenRect& rect, float x);

}  // namespace hw
