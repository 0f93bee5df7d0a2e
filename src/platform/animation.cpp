/*
 * Reads animation controllers from scene data, checks them and plays them. The codecs turn JSON
 * into tracks, keys, events and parameters, then afterLoad checks the rules that span a whole
 * controller and sorts its events. While enabled, a controller is listed in AnimationSystem, whose
 * animate calls advance. That picks a state from the parameters, moves the clip time, gathers due
 * events, poses the tracks and lastly fires the events. The authored parameters stay untouched:
 * the first set copies them into live_, and rewind drops the copy.
 */
#include "platform/animation.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/scene_object.hpp"
#include "platform/tween.hpp"

namespace hw {

namespace {

// Runs one field's reader; its errors name the field, as the loader's own do.
template <class F>
void inField(const char* name, F&& read) {
    // Nested calls add their names from the inside out, so the message ends up reading from the
    // outer field to the inner one. Exceptions other than FieldError pass through unchanged.
    try {
        read();
    } catch (const FieldError& e) {
        throw FieldError(std::string("field '") + name + "': " + e.what());
    }
}

void onlyKeys(const Json& j, std::initializer_list<const char*> keys) {
    // A misspelt key is an error rather than being ignored: an event with "ops" in place of "op"
    // stops at "unknown field 'ops'".
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            throw FieldError("unknown field '" + it.key() + "'");
}

const char* propertyName(AnimationTrack::Property p) {
    switch (p) {
        case AnimationTrack::Property::Position:
            return "position";
        case AnimationTrack::Property::Rotation:
            return "rotation";
        case AnimationTrack::Property::Scale:
            return "scale";
        default:
            return "active";
    }
}

}  // namespace

// ---- codecs ---------------------------------------------------------------------------------

void Codec<AnimationKey>::read(const Json& j, AnimationKey& v, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2) throw FieldError("a key is [time, value], found " + jsonTypeName(j));
    Codec<float>::read(j[0], v.time, ctx);
    if (v.time < 0) throw FieldError("key time " + formatFloat(v.time) + " is negative");
    // The JSON type of the second element decides the kind of key, because the track's property is
    // not known here. The track codec compares the two afterwards.
    v.isFlag = j[1].is_boolean();
    if (v.isFlag) {
        v.on = j[1].get<bool>();
        return;
    }
    try {
        Codec<glm::vec3>::read(j[1], v.value, ctx);
    } catch (const FieldError& e) {
        throw FieldError(std::string("key value: ") + e.what() + " (or true/false for \"active\")");
    }
}

std::string Codec<AnimationKey>::write(const AnimationKey& v) {
    return "[" + formatFloat(v.time) + ", " + (v.isFlag ? Codec<bool>::write(v.on) : Codec<glm::vec3>::write(v.value)) +
           "]";
}

void Codec<AnimationTrack>::read(const Json& j, AnimationTrack& v, ReadContext& ctx) {
    if (!j.is_object())
        throw FieldError("a track is {\"path\": ..., \"property\": ..., \"keys\": [...]}, found " + jsonTypeName(j));
    onlyKeys(j, {"path", "property", "keys"});
    for (const char* k : {"path", "property", "keys"})
        if (!j.contains(k)) throw FieldError(std::string("a track needs \"") + k + "\"");
    inField("path", [&] {
        const Json& p = j["path"];
        // Anything but a string becomes "", which fails the test below and so gets the same error
        // as a bad path.
        std::string s = p.is_string() ? p.get<std::string>() : "";
        // "." and "./Door" pass. "./" alone is too short, and "./.." or "./A/../B" are refused
        // because a ".." step could lead out of the controller's subtree.
        bool below = s == "." || (s.rfind("./", 0) == 0 && s.size() > 2);
        if (below && (s.find("/../") != std::string::npos || s.ends_with("/.."))) below = false;
        if (!below) throw FieldError("a track animates \".\" or \"./Child\" below the controller, found " + p.dump());
        Codec<Ref<SceneObject>>::read(p, v.target, ctx);
    });
    inField("property", [&] {
        const Json& p = j["property"];
        std::string s = p.is_string() ? p.get<std::string>() : "";
        using P = AnimationTrack::Property;
        if (s == "position")
            v.property = P::Position;
        else if (s == "rotation")
            v.property = P::Rotation;
        else if (s == "scale")
            v.property = P::Scale;
        else if (s == "active")
            v.property = P::Active;
        else
            throw FieldError("expected \"position\", \"rotation\", \"scale\" or \"active\", found " + p.dump());
    });
    // Must come after "property" has been read, since the check of each key's kind depends on
    // v.property. The order of the fields in the JSON does not matter.
    inField("keys", [&] {
        Codec<std::vector<AnimationKey>>::read(j["keys"], v.keys, ctx);
        if (v.keys.empty()) throw FieldError("a track needs at least one key");
        bool flags = v.property == AnimationTrack::Property::Active;
        for (std::size_t i = 0; i < v.keys.size(); ++i) {
            if (v.keys[i].isFlag != flags)
                throw FieldError("entry " + std::to_string(i) + ": a key of \"" + propertyName(v.property) +
                                 "\" takes " + (flags ? "true or false" : "three numbers"));
            // Equal times are allowed and make a jump: with two keys at 1, pose blends towards the
            // first one before that time and starts from the second one at it. The search in pose
            // needs this order.
            if (i && v.keys[i].time < v.keys[i - 1].time)
                throw FieldError("entry " + std::to_string(i) + ": keys must be in time order");
        }
    });
}

std::string Codec<AnimationTrack>::write(const AnimationTrack& v) {
    return Codec<Ref<SceneObject>>::write(v.target) + " " + propertyName(v.property) + " " +
           Codec<std::vector<AnimationKey>>::write(v.keys);
}

void Codec<AnimationEvent>::read(const Json& j, AnimationEvent& v, ReadContext& ctx) {
    if (!j.is_object()) throw FieldError("an event is {\"time\": ..., \"op\": ...}, found " + jsonTypeName(j));
    onlyKeys(j, {"time", "op", "arg", "target"});
    if (!j.contains("time")) throw FieldError("an event needs a \"time\"");
    if (!j.contains("op")) throw FieldError("an event needs an \"op\"");
    inField("time", [&] {
        Codec<float>::read(j["time"], v.time, ctx);
        if (v.time < 0) throw FieldError("time " + formatFloat(v.time) + " is negative");
    });
    inField("op", [&] {
        Codec<std::string>::read(j["op"], v.call.op, ctx);
        if (v.call.op.empty()) throw FieldError("an event needs an operation name");
    });
    // Kept apart from the value so that an explicit "arg": 0 differs from no argument at all.
    v.call.hasArg = j.contains("arg");
    if (v.call.hasArg) inField("arg", [&] { Codec<int>::read(j["arg"], v.call.arg, ctx); });
    // Without a "target" the reference stays unbound, and advance fills in the controller's own
    // object when the event fires.
    if (j.contains("target"))
        inField("target", [&] { Codec<Ref<SceneObject>>::read(j["target"], v.call.target, ctx); });
}

std::string Codec<AnimationEvent>::write(const AnimationEvent& v) {
    return formatFloat(v.time) + ": " + (v.call.target.bound() ? Codec<EventBinding>::write(v.call) : v.call.op);
}

void Codec<AnimatorValues>::read(const Json& j, AnimatorValues& v, ReadContext&) {
    if (!j.is_object())
        throw FieldError("expected {\"Name\": true/false or a whole number, ...}, found " + jsonTypeName(j));
    v.values.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_boolean())
            v.values.push_back({it.key(), false, it->get<bool>() ? 1 : 0});
        else if (it->is_number_integer() && it->get<long long>() == it->get<int>())
            v.values.push_back({it.key(), true, it->get<int>()});
        else if (it->is_number_integer())
            throw FieldError("parameter '" + it.key() + "': number is out of range");
        else
            throw FieldError("parameter '" + it.key() + "': expected true/false or a whole number, found " +
                             jsonTypeName(*it));
    }
}

std::string Codec<AnimatorValues>::write(const AnimatorValues& v) {
    std::string s = "{";
    for (std::size_t i = 0; i < v.values.size(); ++i)
        s += (i ? ", " : "") + v.values[i].name + ": " +
             (v.values[i].isInt ? std::to_string(v.values[i].value) : Codec<bool>::write(v.values[i].value != 0));
    return s + "}";
}

// ---- clips and states -----------------------------------------------------------------------

void AnimationClip::describe(Schema& s) {
    s.field("duration", duration);
    s.field("loop", loop);
    s.field("tracks", tracks);
    s.field("events", events);
}

float AnimationClip::length() const {
    // NaN marks a duration that was not given. Otherwise the later of the last key and the last
    // event counts: keys ending at 2 and an event at 2.5 give 2.5.
    if (!std::isnan(duration)) return std::max(0.f, duration);
    float end = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    // All events are scanned, unlike the keys, because afterLoad calls this before it has sorted
    // them.
    for (auto& e : events) end = std::max(end, e.time);
    return end;
}

void AnimatorState::describe(Schema& s) {
    s.field("name", name);
    s.field("when", when);
    s.field("clip", clip);
}

// ---- the controller -------------------------------------------------------------------------

void Animator::describe(Schema& s) {
    s.field("parameters", parameters);
    s.field("states", states);
    s.op("EnableAnimator", &Animator::EnableAnimator);
    s.op("DisableAnimator", &Animator::DisableAnimator);
}

void Animator::afterLoad() {
    // One type per parameter name, wherever it appears.
    std::vector<AnimatorValue> types = parameters.values;
    std::set<std::string> names;
    for (std::size_t i = 0; i < states.size(); ++i) {
        AnimatorState& st = states[i];
        std::string where =
            "field 'states': entry " + std::to_string(i) + (st.name.empty() ? "" : " ('" + st.name + "')");
        if (st.name.empty()) throw FieldError(where + ": a state needs a \"name\"");
        if (!names.insert(st.name).second) throw FieldError(where + ": another state has that name");
        for (auto& c : st.when.values) {
            // The list starts with the authored parameters and grows with each new name found in a
            // "when", so later states are checked against earlier ones too.
            auto it = std::find_if(types.begin(), types.end(), [&](auto& t) { return t.name == c.name; });
            if (it == types.end())
                types.push_back(c);
            else if (it->isInt != c.isInt)
                throw FieldError(where + ": field 'when': parameter '" + c.name + "' is " +
                                 (it->isInt ? "a whole number" : "true/false") + " elsewhere");
        }
        AnimationClip& clip = st.clip;
        // A duration that was not given is NaN, which is not below 0, so it passes.
        if (clip.duration < 0)
            throw FieldError(where + ": field 'clip': duration " + formatFloat(clip.duration) + " is negative");
        float end = clip.length();
        // advance wraps looping time by subtracting this length and taking fmod with it, which
        // needs a length above zero.
        if (clip.loop && end <= 0) throw FieldError(where + ": field 'clip': a looping clip needs a duration above 0");
        // This can fail only for a given duration, since a derived one already covers the last key
        // and event. Calling back() relies on the track codec having refused empty key lists.
        for (auto& t : clip.tracks)
            if (t.keys.back().time > end)
                throw FieldError(where + ": field 'clip': field 'tracks': a key at " + formatFloat(t.keys.back().time) +
                                 " s is past the clip's end at " + formatFloat(end) + " s");
        for (auto& e : clip.events)
            if (e.time > end)
                throw FieldError(where + ": field 'clip': field 'events': '" + e.call.op + "' at " +
                                 formatFloat(e.time) + " s is past the clip's end at " + formatFloat(end) + " s");
        // advance gathers events in list order, so this makes them fire in time order. The sort is
        // stable to keep the authored order of events that share a time.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
}

const AnimatorValue* Animator::findParameter(const std::string& name) const {
    // Until the first set there is no live copy, and reads go straight to the authored values.
    const auto& list = liveReady_ ? live_ : parameters.values;
    for (auto& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorValue* Animator::findParameter(const std::string& name) {
    return const_cast<AnimatorValue*>(std::as_const(*this).findParameter(name));
}

void Animator::setParameter(const std::string& name, bool isInt, int value) {
    // Copying on the first set keeps the authored values intact, so rewind can restore them by
    // just dropping the copy.
    if (!liveReady_) {
        live_ = parameters.values;
        liveReady_ = true;
    }
    if (AnimatorValue* p = findParameter(name)) {
        // A set of the wrong type leaves the old value in place. The refusal is logged only if the
        // object already has an engine.
        if (p->isInt != isInt) {
            if (Engine* e = object().engine())
                e->log().fault(label() + ": parameter '" + name + "' is " + (p->isInt ? "an int" : "a bool") +
                               ", not " + (isInt ? "an int" : "a bool"));
            return;
        }
        p->value = value;
        return;
    }
    live_.push_back({name, isInt, value});
}

void Animator::setBool(const std::string& name, bool value) { setParameter(name, false, value ? 1 : 0); }
void Animator::setInteger(const std::string& name, int value) { setParameter(name, true, value); }

bool Animator::getBool(const std::string& name) const {
    const AnimatorValue* p = findParameter(name);
    // An int parameter reads as false here even when it is not 0, just as getInteger gives 0 for a
    // bool.
    return p && !p->isInt && p->value != 0;
}

int Animator::getInteger(const std::string& name) const {
    const AnimatorValue* p = findParameter(name);
    return p && p->isInt ? p->value : 0;
}

bool Animator::hasParameter(const std::string& name, bool* isInt) const {
    const AnimatorValue* p = findParameter(name);
    if (!p) {
        // Named only by a state: it exists with its first value.
        for (auto& st : states)
            for (auto& c : st.when.values)
                if (c.name == name) {
                    if (isInt) *isInt = c.isInt;
                    return true;
                }
        return false;
    }
    if (isInt) *isInt = p->isInt;
    return true;
}

std::string Animator::currentState() const { return current_ >= 0 ? states[current_].name : std::string(); }

int Animator::chooseState() const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        bool holds = true;
        for (auto& c : states[i].when.values) {
            const AnimatorValue* p = findParameter(c.name);
            // A parameter that is missing or of the other type counts as 0, so {"PWalk": false}
            // holds before PWalk is ever set. A state with no conditions keeps holds true and ends
            // the search, which hides any states after it.
            int value = p && p->isInt == c.isInt ? p->value : 0;
            if (value != c.value) holds = false;
        }
        if (holds) return static_cast<int>(i);
    }
    return -1;
}

void Animator::rewind() {
    live_.clear();
    liveReady_ = false;
    // No state has index -1, so the next advance sees a change and starts the chosen clip afresh,
    // even if it is the one that was playing. Objects already posed are left as they are.
    current_ = -1;
    time_ = 0;
    fresh_ = true;
    finished_ = false;
}

void Animator::onEnable() {
    if (auto* sys = engine().system<AnimationSystem>()) sys->add(*this);
}

void Animator::onDisable() {
    if (auto* sys = engine().system<AnimationSystem>()) sys->remove(*this);
    // The object's active flag tells the two cases apart: with only the component disabled the
    // object is still active, and time and parameters are kept.
    if (!object().activeInHierarchy()) rewind();
}

namespace {

void pose(const AnimationTrack& track, double t) {
    SceneObject* o = track.target.get();
    if (!o || track.keys.empty()) return;
    const auto& keys = track.keys;
    if (track.property == AnimationTrack::Property::Active) {
        // Starting from the first key gives times before it a value. With keys [0, true] and [1.5,
        // false] the object is hidden from 1.5 on, that time included.
        bool on = keys.front().on;
        for (auto& k : keys) {
            if (k.time > t) break;
            on = k.on;
        }
        o->setActive(on);
        return;
    }
    // The last value is the default, which covers every time at or past the last key.
    glm::vec3 v = keys.back().value;
    if (t <= keys.front().time) {
        v = keys.front().value;
    } else if (t < keys.back().time) {
        // The tests above guarantee a key on each side of t. The next key is strictly later than t
        // and the previous one is not, so the division never meets a zero span. With 0 at time 0
        // and 90 at time 2, t = 0.5 gives f = 0.25 and a value of 22.5.
        auto next =
            std::upper_bound(keys.begin(), keys.end(), t, [](double x, const AnimationKey& k) { return x < k.time; });
        auto prev = next - 1;
        float f = static_cast<float>((t - prev->time) / (next->time - prev->time));
        v = glm::mix(prev->value, next->value, f);
    }
    // Unchanged values are not written, so a resting part does not count as moved.
    switch (track.property) {
        case AnimationTrack::Property::Position:
            if (o->localPosition() != v) o->setLocalPosition(v);
            break;
        case AnimationTrack::Property::Rotation: {
            glm::quat q = quatFromEuler(v);
            if (o->localRotation() != q) o->setLocalRotation(q);
            break;
        }
        default:
            if (o->localScale() != v) o->setLocalScale(v);
    }
}

}  // namespace

void Animator::advance(double dt) {
    int next = chooseState();
    // Only a change of index restarts the clip. Setting a parameter that leaves the same state
    // chosen lets it play on.
    if (next != current_) {
        current_ = next;
        time_ = 0;
        fresh_ = true;
        finished_ = false;
    }
    // A finished clip is no longer posed, so other code can move its objects without being
    // overwritten every frame.
    if (current_ < 0 || finished_) return;
    const AnimationClip& clip = states[current_].clip;
    const double end = clip.length();

    std::vector<EventBinding> due;
    // A step covers its end but not its start, so an event on the border of two steps fires once:
    // at time 1 it belongs to the step from 0.5 to 1, not to the one from 1 to 1.5. Only a fresh
    // pass includes its start, or events at time 0 would be lost.
    auto collect = [&](double from, double to, bool fromStart) {
        for (auto& e : clip.events)
            if ((fromStart ? e.time >= from : e.time > from) && e.time <= to) due.push_back(e.call);
    };
    if (!clip.loop) {
        // Clamping makes the last step pose exactly at the end. A clip of length 0 still fires its
        // events at time 0 and is posed once before it counts as finished.
        double to = std::min(time_ + dt, end);
        collect(time_, to, fresh_);
        time_ = to;
        finished_ = time_ >= end;
    } else {
        // With a length of 2, time 1.5 and dt 1, t is 2.5: the loop gathers events after 1.5 up to
        // 2, then the call below takes 0 to 0.5, and time_ becomes 0.5.
        double t = time_ + dt, from = time_;
        // A step of many passes fires each pass's events, within reason.
        for (int passes = 0; t >= end && passes < 100; ++passes) {
            collect(from, end, fresh_);
            t -= end;
            from = 0;
            fresh_ = true;
        }
        // Reached after 100 passes in one step: the remaining whole passes are skipped along with
        // their events, and only the position within the clip is kept.
        if (t >= end) t = std::fmod(t, end);
        collect(from, t, fresh_);
        time_ = t;
    }
    // Settled before posing and firing, since both can switch this object off and so lead to
    // rewind. Writing it afterwards would undo what rewind had set.
    fresh_ = false;

    Ref<Animator> self(this);
    for (auto& track : clip.tracks) pose(track, time_);
    for (auto& call : due) {
        // The reference is tested first because an event may have destroyed this controller, and
        // then its members must not be touched. Remaining events are dropped.
        if (!self || !isActiveAndEnabled()) break;  // an event may stop its own controller
        // This binds the copy in due, so the authored event stays unbound.
        if (!call.target.bound()) call.target.reset(&object());
        fireEvents(engine(), {call});
    }
}

// ---- the system -----------------------------------------------------------------------------

template <class T>
void AnimationSystem::add(List<T>& list, T& item) {
    // The slot is trusted only if that entry really holds this item, which makes a second add
    // harmless. SIZE_MAX stands for not listed.
    if (item.slot_ < list.items.size() && list.items[item.slot_] == &item) return;
    item.slot_ = list.items.size();
    list.items.push_back(&item);
}

template <class T>
void AnimationSystem::remove(List<T>& list, T& item) {
    if (item.slot_ < list.items.size() && list.items[item.slot_] == &item) {
        // The entry is emptied rather than erased so that a removal during animate does not shift
        // the items still to be visited.
        list.items[item.slot_] = nullptr;
        ++list.holes;
    }
    item.slot_ = SIZE_MAX;
}

template <class T>
void AnimationSystem::compact(List<T>& list) {
    if (!list.holes) return;
    std::erase(list.items, nullptr);
    // Erasing moves later items down, so their slots must follow: in [A, null, C], C goes from
    // slot 2 to slot 1.
    for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->slot_ = i;
    list.holes = 0;
}

void AnimationSystem::add(Tween& t) { add(tweens_, t); }
void AnimationSystem::remove(Tween& t) { remove(tweens_, t); }

void AnimationSystem::animate(double dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;  // game time stands still: so does every animation
    // Compaction happens only here, before either loop runs, because it changes the indexes the
    // loops rely on.
    compact(animators_);
    compact(tweens_);
    // Components enabled meanwhile join at the end and start next frame; removed ones leave holes.
    for (std::size_t i = 0, n = animators_.items.size(); i < n; ++i)
        if (Animator* a = animators_.items[i]) a->engine().guarded(*a, "animate", [&] { a->advance(dt); });
    // The count is taken after the controllers have run, so a tween added by one of their events
    // already moves in this frame. Indexing, unlike iterators, survives the list growing inside
    // the loop.
    for (std::size_t i = 0, n = tweens_.items.size(); i < n; ++i)
        if (Tween* t = tweens_.items[i]) t->engine().guarded(*t, "tween", [&] { t->advance(dt); });
}

}  // namespace hw
