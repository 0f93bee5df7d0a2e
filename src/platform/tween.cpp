/*
 * Changes an object's local position, rotation or scale over time. restart fixes the start value
 * and sets the clock; advance moves the clock, turns it into a fraction of the way and has apply
 * write the matching value to the object. The component is registered with the AnimationSystem
 * while enabled. What lasts between steps is time_, start_ and the flags playing_, completed_ and
 * begun_.
 */
#include "platform/tween.hpp"

#include <cmath>

#include "platform/animation.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

void Tween::describe(Schema& s) {
    s.field("property", property);
    s.field("from", from);
    s.field("to", to);
    s.field("path", path);
    s.field("duration", duration);
    s.field("delay", delay);
    s.field("easing", easing);
    s.field("loop", loop);
    s.field("pingPong", pingPong);
    s.field("playOnEnable", playOnEnable);
    s.field("orientToPath", orientToPath);
    s.field("onComplete", onComplete);
    s.op("Restart", &Tween::Restart);
    s.op("Play", &Tween::Play);
    s.op("Pause", &Tween::Pause);
    s.op("EnableTween", &Tween::EnableTween);
    s.op("DisableTween", &Tween::DisableTween);
}

void Tween::afterLoad() {
    if (property != "position" && property != "rotation" && property != "scale")
        throw FieldError("field 'property': expected \"position\", \"rotation\" or \"scale\", found " +
                         Json(property).dump());
    if (easing != "linear" && easing != "smooth")
        throw FieldError("field 'easing': expected \"linear\" or \"smooth\", found " + Json(easing).dump());
    if (duration < 0) throw FieldError("field 'duration': " + formatFloat(duration) + " is negative");
    // advance takes the time modulo the span when looping, which has no result for a span of 0.
    if (loop && duration <= 0) throw FieldError("field 'duration': a looping tween needs a duration above 0");
    if (delay < 0) throw FieldError("field 'delay': " + formatFloat(delay) + " is negative");
    if (path.size() == 1) throw FieldError("field 'path': a path needs two waypoints or more");
    if (orientToPath && property != "position")
        throw FieldError("field 'orientToPath': only a tween of \"position\" can face its way");
}

glm::vec3 Tween::current() const {
    if (property == "rotation") return object().localEulerAngles();
    if (property == "scale") return object().localScale();
    return object().localPosition();
}

void Tween::restart() {
    // NaN marks a "from" that was not given; a single NaN component is enough to use the current
    // value.
    if (glm::any(glm::isnan(from))) {
        // For rotation the loop below shifts this: with 350 read back and a target of 10,
        // remainder(340, 360) is -20, so the turn runs from -10 to 10.
        start_ = current();
        // Angles read back as 0..360: take the turn nearest to the target, not the long way round.
        if (property == "rotation")
            for (int i = 0; i < 3; ++i) start_[i] = to[i] + std::remainder(start_[i] - to[i], 360.f);
    } else {
        start_ = from;
    }
    time_ = -delay;
    playing_ = true;
    completed_ = false;
    begun_ = true;
    apply(0);
}

void Tween::play() {
    // Before the first restart there is no start value to carry on from.
    if (!begun_)
        restart();
    else if (!completed_)
        playing_ = true;
}

void Tween::onEnable() {
    if (auto* sys = engine().system<AnimationSystem>()) sys->add(*this);
    if (playOnEnable) restart();
}

// The clock and playing_ are left alone, which is what lets a later enable resume.
void Tween::onDisable() {
    if (auto* sys = engine().system<AnimationSystem>()) sys->remove(*this);
}

void Tween::advance(double dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ < 0) return;
    const double span = double(duration) * (pingPong ? 2 : 1);
    const bool ends = !loop && time_ >= span;
    // At the end the time is pinned to the span, so a long last step still lands exactly on the
    // final value.
    double t = ends ? span : (loop ? std::fmod(time_, span) : time_);
    // With pingPong u runs to 2 and is folded: duration 2 and t 3 give 1.5, which becomes 0.5 on
    // the way back. A duration of 0 goes straight to the end, which for pingPong is the start
    // value.
    double u = duration > 0 ? t / duration : (pingPong ? 0 : 1);
    const bool back = u > 1;
    if (back) u = 2 - u;
    apply(u, back);
    if (!ends) return;
    playing_ = false;
    completed_ = true;
    // Fired after the flags are set, so a handler that calls Restart is not undone here.
    fireEvents(engine(), onComplete);
}

void Tween::apply(double u, bool back) {
    // Slow at both ends: 0.25 becomes 0.15625, while 0.5 stays 0.5.
    if (easing == "smooth") u = u * u * (3 - 2 * u);
    float f = static_cast<float>(u);
    glm::vec3 v = glm::mix(start_, to, f), dir = to - start_;
    if (path.size() >= 2) {
        float total = 0;
        for (std::size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
        // Measured in distance, so uneven waypoints do not change the speed. With segments of 10
        // and 30, f = 0.5 gives 20: the first uses up 10, and the rest is a third of the second.
        float along = f * total;
        v = path.back();
        for (std::size_t i = 1; i < path.size(); ++i) {
            float len = glm::length(path[i] - path[i - 1]);
            // The last segment also takes whatever rounding leaves over, and the min below stops
            // it at the final waypoint.
            if (along <= len || i + 1 == path.size()) {
                v = glm::mix(path[i - 1], path[i], len > 0 ? std::min(1.f, along / len) : 1.f);
                dir = path[i] - path[i - 1];
                break;
            }
            along -= len;
        }
    }
    SceneObject& o = object();
    if (property == "rotation")
        o.setLocalEulerAngles(v);
    else if (property == "scale")
        o.setLocalScale(v);
    else
        o.setLocalPosition(v);
    // A direction of almost no length cannot be normalized, so the object keeps its facing.
    if (orientToPath && glm::length(dir) > 1e-6f) {
        glm::vec3 d = glm::normalize(back ? -dir : dir), up(0, 1, 0);
        // When the way runs straight up or down, Y is parallel to it and cannot serve as the up
        // vector.
        if (glm::length(glm::cross(d, up)) < 1e-6f) up = glm::vec3(0, 0, 1);
        o.setLocalRotation(glm::quatLookAtLH(d, up));  // +z, our forward, along the way
    }
}

}  // namespace hw
