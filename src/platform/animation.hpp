#pragma once
// Animation controllers. Named bool and int parameters choose which authored clip plays; a clip
// moves, turns, scales, shows and hides objects below the controller by linear keys, and runs
// operations at key times (animation events).
//
// Scene data:
//
//   {"class": "Animator", "enabled": false,
//    "parameters": {"TruckAnim": 0, "PWalk": false},
//    "states": [
//      {"name": "Open",  "when": {"TruckAnim": 1}, "clip": CLIP},
//      {"name": "Walk",  "when": {"PWalk": true, "Speed": 2}, "clip": CLIP},
//      {"name": "Idle",  "clip": CLIP}]}
//
//   CLIP = {"duration": 2, "loop": false,
//           "tracks": [{"path": "./Door", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [0, 90, 0]]]},
//                      {"path": ".", "property": "active", "keys": [[0, true], [1.5, false]]}],
//           "events": [{"time": 1, "op": "ForWalk"},
//                      {"time": 2, "op": "OnCutSceneComplete", "target": "#Director", "arg": 1}]}
//
// - The first state whose "when" all hold plays; a state without "when" always holds, so the
//   default state goes last. When none holds nothing plays. A change of state starts the new
//   state's clip from time 0.
// - "parameters" gives initial values; a parameter named only in a "when" starts at false or 0.
//   A value is true/false (a bool parameter) or a whole number (an int parameter); one name has
//   one type. Code may set names the data never mentions: they are created on set, and an
//   unknown name reads as false or 0. A set of the wrong type is refused with a log line.
// - Properties: "position", "rotation" (Euler degrees, each angle interpolated on its own, so 0
//   to 360 is a full turn) and "scale" of the local transform, by linear keys; "active" steps to
//   the value of the last key passed. Before the first key a track holds that key's value.
// - Track paths are "." (the controller's own object) or "./Child/..." below it.
// - "duration" defaults to the time of the last key or event. A looping clip starts over at its
//   end; a clip that does not loop stops at its end and then leaves its objects alone.
// - An event runs its operation once each time the clip passes its time (once per loop), on
//   the first behaviour of the target object that offers it (default: the controller's object);
//   an object without one may take "SetActive" with arg 0 or 1.
// - Time advances, and parameter changes take effect, only while the controller is enabled and
//   its object active: disabling freezes the animated parts where they are, re-enabling carries
//   on (or starts the newly chosen state). Deactivating the controller's object rewinds it: the
//   parameters return to their initial values and the chosen state starts from the beginning
//   when the object is next active, as a shot that is shown again plays again from its start.
// - Game time drives it: at time scale 0 nothing moves and no event fires.
// - Operations for buttons and events: "EnableAnimator", "DisableAnimator".

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/ui.hpp"

namespace hw {

struct AnimationKey {
    float time = 0;
    glm::vec3 value{0};
    bool on = false;
    bool isFlag = false;  // an "active" key (true/false) rather than three numbers
};

struct AnimationTrack {
    enum class Property { Position, Rotation, Scale, Active };
    Ref<SceneObject> target;
    Property property = Property::Position;
    std::vector<AnimationKey> keys;  // in time order
};

struct AnimationEvent {
    float time = 0;
    EventBinding call;  // an unbound target means the controller's own object
};

struct AnimationClip {
    float duration = std::numeric_limits<float>::quiet_NaN();  // not given: the last key or event
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    void describe(Schema& s);
    // The duration in use, once the clip is complete.
    float length() const;
};

// A parameter value: an int, or a bool kept as 0 and 1.
struct AnimatorValue {
    std::string name;
    bool isInt = false;
    int value = 0;
};

// The "when" of a state and the "parameters" of a controller: name -> true/false or a number.
struct AnimatorValues {
    std::vector<AnimatorValue> values;
};

struct AnimatorState {
    std::string name;
    AnimatorValues when;
    AnimationClip clip;
    void describe(Schema& s);
};

class Animator : public Component {
public:
    AnimatorValues parameters;  // initial values
    std::vector<AnimatorState> states;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    // Whether a parameter of that name exists, and whether it is an int.
    bool hasParameter(const std::string& name, bool* isInt = nullptr) const;

    // The state playing now ("" for none) and the seconds into its clip.
    std::string currentState() const;
    double stateTime() const { return time_; }

    void describe(Schema& s) override;
    void afterLoad() override;
    void onEnable() override;
    void onDisable() override;

    // Operations for scene data and buttons, named so that a tween beside it is not mistaken for it.
    void EnableAnimator() { setEnabled(true); }
    void DisableAnimator() { setEnabled(false); }

private:
    friend class AnimationSystem;
    AnimatorValue* findParameter(const std::string& name);
    const AnimatorValue* findParameter(const std::string& name) const;
    void setParameter(const std::string& name, bool isInt, int value);
    void rewind();
    int chooseState() const;
    void advance(double dt);

    std::vector<AnimatorValue> live_;  // the parameters now
    bool liveReady_ = false;
    int current_ = -1;
    double time_ = 0;
    bool fresh_ = true;      // the clip's pass has just begun: events at its start time are due
    bool finished_ = false;  // a clip that does not loop reached its end and was posed there
    std::size_t slot_ = SIZE_MAX;
};

// The live controllers and tweens, advanced in the frame's animation phase. Only components that
// are enabled on active objects are listed, so the rest cost nothing per frame.
class Tween;
class AnimationSystem : public EngineSystem {
public:
    void animate(double dt) override;

    void add(Animator& a) { add(animators_, a); }
    void remove(Animator& a) { remove(animators_, a); }
    void add(Tween& t);
    void remove(Tween& t);
    std::size_t liveAnimators() const { return animators_.items.size() - animators_.holes; }
    std::size_t liveTweens() const { return tweens_.items.size() - tweens_.holes; }

private:
    template <class T>
    struct List {
        std::vector<T*> items;  // nulls are compacted at the start of the next animate
        std::size_t holes = 0;
    };
    template <class T>
    static void add(List<T>& list, T& item);
    template <class T>
    static void remove(List<T>& list, T& item);
    template <class T>
    static void compact(List<T>& list);

    List<Animator> animators_;
    List<Tween> tweens_;
};

// Scenario commands:
//   param PATH NAME VALUE             set a parameter of the Animator on PATH (true/false or a number)
//   expect param PATH NAME VALUE      a parameter's value
//   expect animating PATH true|false  the Animator's enabled flag
//   expect animstate PATH STATE       the state playing ("none" when none holds)
//   expect tweening PATH true|false   whether the Tween on PATH is playing
class Scenario;
void addAnimationCommands(Scenario& scenario);

// ---- codecs of the scene data ---------------------------------------------------------------

template <>
struct Codec<AnimationKey> {
    static void read(const Json& j, AnimationKey& v, ReadContext& ctx);
    static std::string write(const AnimationKey& v);
    static bool parse(std::string_view, AnimationKey&) { return false; }
};

template <>
struct Codec<AnimationTrack> {
    static void read(const Json& j, AnimationTrack& v, ReadContext& ctx);
    static std::string write(const AnimationTrack& v);
    static bool parse(std::string_view, AnimationTrack&) { return false; }
    static void remap(AnimationTrack& v, const RemapContext& ctx) { Codec<Ref<SceneObject>>::remap(v.target, ctx); }
};

template <>
struct Codec<AnimationEvent> {
    static void read(const Json& j, AnimationEvent& v, ReadContext& ctx);
    static std::string write(const AnimationEvent& v);
    static bool parse(std::string_view, AnimationEvent&) { return false; }
    static void remap(AnimationEvent& v, const RemapContext& ctx) { Codec<EventBinding>::remap(v.call, ctx); }
};

template <>
struct Codec<AnimatorValues> {
    static void read(const Json& j, AnimatorValues& v, ReadContext& ctx);
    static std::string write(const AnimatorValues& v);
    static bool parse(std::string_view, AnimatorValues&) { return false; }
};

}  // namespace hw
