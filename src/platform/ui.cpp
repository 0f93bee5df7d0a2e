/*
 * Reads, writes and fires event bindings and holds the state rules of the widgets that use them. A
 * setter or button call changes its widget's state first, then hands the matching list to
 * fireEvents, which looks up each target and runs the named operation through the engine. Button
 * calls also pass through tellWatch before their handlers run. The describe methods tie data
 * fields to members, so loaded values reach them without going through the setters.
 */
#include "platform/ui.hpp"

#include <cmath>

#include "platform/engine.hpp"

namespace hw {

void EventBinding::describe(Schema& s) {
    s.field("target", target);
    s.field("op", op);
    s.field("arg", arg);
}

void Codec<EventBinding>::read(const Json& j, EventBinding& v, ReadContext& ctx) {
    if (!j.is_object()) throw FieldError("an event is {\"target\": ..., \"op\": ...}, found " + jsonTypeName(j));
    Schema s;
    v.describe(s);
    readDescribed(s, j, ctx);
    if (v.op.empty()) throw FieldError("an event needs an \"op\"");
    // Presence is kept apart from the value, so "arg": 0 still passes an argument while a missing
    // key passes none.
    v.hasArg = j.contains("arg");
}

std::string Codec<EventBinding>::write(const EventBinding& v) {
    std::string s = Codec<Ref<SceneObject>>::write(v.target);
    s.append(".").append(v.op);
    // Target text T, op "SetLevel" and arg 3 give "T.SetLevel(3)"; without an argument the
    // brackets are left out.
    if (v.hasArg) s.append("(").append(std::to_string(v.arg)).append(")");
    return s;
}

void fireEvents(Engine& engine, const std::vector<EventBinding>& events) {
    // A handler may change the list's owner; work on a copy.
    std::vector<EventBinding> copy = events;
    for (auto& e : copy) {
        SceneObject* target = e.target.get();
        if (!target) {
            engine.log().fault("event '" + e.op + "' names an object that is gone");
            continue;
        }
        OpArg arg;
        if (e.hasArg) arg = {OpArg::Int, e.arg, float(e.arg), e.arg != 0};
        bool done = false;
        // The first component that offers the operation takes the call and ends the search, so a
        // later component with the same operation is not called. The built-in SetActive is reached
        // only when no component has one of its own.
        for (auto& c : target->components())
            if (engine.factory().opsOf(*c).findOp(e.op)) {
                engine.callOp(*c, e.op, arg);
                done = true;
                break;
            }
        if (done) continue;
        if (e.op == "SetActive") {
            target->setActive(e.arg != 0);
            continue;
        }
        engine.log().fault("event: '" + target->path() + "' has no operation '" + e.op + "'");
    }
}

void Canvas::describe(Schema& s) { s.field("sortOrder", sortOrder); }

void RectTransform::describe(Schema& s) {
    s.field("anchorMin", anchorMin);
    s.field("anchorMax", anchorMax);
    s.field("pivot", pivot);
    s.field("anchoredPosition", anchoredPosition);
    s.field("sizeDelta", sizeDelta);
}

void Text::describe(Schema& s) {
    s.field("text", text);
    s.field("fontSize", fontSize);
    s.field("color", color);
    s.field("alignment", alignment);
}

void Image::describe(Schema& s) {
    s.field("color", color);
    s.field("sprite", sprite);
    s.field("fillAmount", fillAmount);
}

float Slider::clampValue(float v) const {
    // NaN would pass through the clamp and compare unequal to every stored value, so non-finite
    // input falls back to minValue.
    if (!std::isfinite(v)) v = minValue;
    // std::clamp needs its bounds in order, and the two fields may be set the wrong way round.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float next = clampValue(v);
    // The comparison uses the clamped value: with a range of 0..1 and 1 stored, setValue(5) fires
    // nothing.
    if (next == value_) return;
    value_ = next;
    if (object().engine()) fireEvents(engine(), onValueChanged);
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, value 4 gives -6 /
    // -10 = 0.6.
    return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::describe(Schema& s) {
    s.field("minValue", minValue);
    s.field("maxValue", maxValue);
    s.field("wholeNumbers", wholeNumbers);
    s.field("value", value_);
    s.field("onValueChanged", onValueChanged);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (object().engine()) fireEvents(engine(), onValueChanged);
}

void Toggle::describe(Schema& s) {
    s.field("isOn", isOn_);
    s.field("onValueChanged", onValueChanged);
}

namespace {
void tellWatch(Button& b, ButtonEvent e) {
    if (Engine* engine = b.object().engine())
        if (auto* watch = engine->system<ButtonWatch>()) watch->buttonEvent(b, e);
}
}  // namespace

void Button::click() {
    if (!pressable()) return;
    tellWatch(*this, ButtonEvent::Click);
    fireEvents(engine(), onClick);
}

void Button::press() {
    if (!pressable()) return;
    tellWatch(*this, ButtonEvent::Press);
    held_ = true;
    fireEvents(engine(), onPress);
}

void Button::release() {
    // Only held_ is tested, not pressable(), so a button disabled while held still gets its
    // release event.
    if (!held_) return;
    held_ = false;
    if (object().engine()) {
        tellWatch(*this, ButtonEvent::Release);
        fireEvents(engine(), onRelease);
    }
}

void Button::describe(Schema& s) {
    s.field("interactable", interactable);
    s.field("onClick", onClick);
    s.field("onPress", onPress);
    s.field("onRelease", onRelease);
}

void ShineEffect::describe(Schema& s) {
    s.field("on", on);
    s.field("speed", speed);
}

void ScrollArea::describe(Schema& s) {
    s.field("content", content);
    s.field("wheelStep", wheelStep);
    s.field("keyStep", keyStep);
    s.field("padding", padding);
}

}  // namespace hw
