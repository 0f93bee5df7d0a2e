#pragma once
// UI widgets as state: the window draws them and feeds clicks; scenario scripts press them.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/engine.hpp"

namespace hw {

// "On this event, run that operation of a behaviour on that object", bound in the scene data:
// {"target": "#GamePlayScript", "op": "PauseBtn"} or with "arg": 3. An object with no behaviour
// offering the operation may still take "SetActive" with arg 0 or 1.
struct EventBinding {
    Ref<SceneObject> target;
    std::string op;
    int arg = 0;
    bool hasArg = false;
    void describe(Schema& s);
};

template <>
struct Codec<EventBinding> {
    static void read(const Json& j, EventBinding& v, ReadContext& ctx);
    static std::string write(const EventBinding& v);
    static bool parse(std::string_view, EventBinding&) { return false; }
    static void remap(EventBinding& v, const RemapContext& ctx) { Codec<Ref<SceneObject>>::remap(v.target, ctx); }
};

// Runs every binding in order; a fault in one does not stop the others.
void fireEvents(Engine& engine, const std::vector<EventBinding>& events);

class Canvas : public Component {
public:
    int sortOrder = 0;
    void describe(Schema& s) override;
};

// Anchored rectangle in reference pixels of a 1280x720 canvas.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    glm::vec2 anchoredPosition{0}, sizeDelta{100};
    void describe(Schema& s) override;
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 24;
    glm::vec4 color{1};
    std::string alignment = "center";  // left, center, right
    void describe(Schema& s) override;
};

class Image : public Component {
public:
    glm::vec4 color{1};
    std::string sprite;  // a named shape or texture
    float fillAmount = 1;
    void describe(Schema& s) override;
};

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    std::vector<EventBinding> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); fires the change event on a change.
    void setValue(float v);
    // The same without the event, as the loader and copies do.
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void describe(Schema& s) override;
    void afterLoad() override { value_ = clampValue(value_); }

private:
    float clampValue(float v) const;
    float value_ = 0;
};

class Toggle : public Component {
public:
    std::vector<EventBinding> onValueChanged;
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);  // fires the change event on a change
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void describe(Schema& s) override;

private:
    bool isOn_ = false;
};

class Button;
enum class ButtonEvent { Click, Press, Release };

// An engine system that hears of every button event that acts, before its handlers run (the
// replay recorder).
class ButtonWatch : public EngineSystem {
public:
    virtual void buttonEvent(Button& button, ButtonEvent event) = 0;
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<EventBinding> onClick, onPress, onRelease;
    // Whether a player could press it now: active, enabled, interactable.
    bool pressable() const { return interactable && isActiveAndEnabled(); }
    void click();
    void press();
    void release();
    bool held() const { return held_; }
    void describe(Schema& s) override;

private:
    bool held_ = false;
};

// Sweeps a highlight across the image of its object while on.
class ShineEffect : public Component {
public:
    bool on = false;
    float speed = 1;
    void describe(Schema& s) override;
};

// Lets the player slide `content` sideways inside this widget's rectangle: by a drag that starts
// on it (a drag that starts on a button inside it does not click the button), by the mouse wheel
// over it, and by the left and right arrow keys while nothing covers its middle. The window moves
// the content no further than brings its first or last child `padding` inside the area's edge.
class ScrollArea : public Component {
public:
    Ref<RectTransform> content;
    float wheelStep = 110;  // reference pixels per notch of the wheel
    float keyStep = 220;    // reference pixels per press of an arrow key; 0: keys do not scroll
    float padding = 24;     // reference pixels
    void describe(Schema& s) override;
};

}  // namespace hw
