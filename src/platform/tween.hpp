#pragma once
// Tweens: an authored change of one local value of the tween's own object over time, from one
// value to another or along a path of waypoints, with a completion event.
//
//   {"class": "Tween", "property": "rotation", "from": [0, 0, 0], "to": [0, 0, 80],
//    "duration": 1.5, "easing": "smooth", "pingPong": true}
//   {"class": "Tween", "property": "position", "path": [[0, 50, -400], [0, 20, -100], [0, 0, 0]],
//    "duration": 12, "orientToPath": true, "playOnEnable": false,
//    "onComplete": [{"target": "#GamePlayScript", "op": "OnCompleteSMLevel3"}]}
//
// - "property": "position", "rotation" (Euler degrees) or "scale", all local. "from" defaults to
//   the value the object has when the tween starts. A "path" (two waypoints or more) replaces
//   from and to; it is travelled at an even speed, and "orientToPath" turns the object to face
//   its way (position paths only).
// - "easing": "linear" or "smooth" (eases in and out). "delay": seconds before it moves.
// - "pingPong": there and back again, each way taking "duration". "loop": start over at the
//   end, for ever; a looping tween never completes.
// - "playOnEnable" (default true): every enable, and every activation of its object, starts it
//   from the beginning. Otherwise enabling resumes it where it was, and Restart starts it.
// - Disabling freezes it where it is. It runs on game time, so time scale 0 freezes it too.
// - A tween that does not loop fires "onComplete" once when it ends, then rests at its end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class Tween : public Component {
public:
    std::string property = "position";
    glm::vec3 from{std::numeric_limits<float>::quiet_NaN()};  // not given: the value at the start
    glm::vec3 to{0};
    std::vector<glm::vec3> path;
    float duration = 1;
    float delay = 0;
    std::string easing = "linear";
    bool loop = false;
    bool pingPong = false;
    bool playOnEnable = true;
    bool orientToPath = false;
    std::vector<EventBinding> onComplete;

    // From the beginning (its delay included); the object jumps to the start value at once.
    void restart();
    // Carries on from where it was paused; a tween that ended stays ended.
    void play();
    void pause() { playing_ = false; }
    // Moving now (or waiting out its delay): started, not paused or ended, enabled and active.
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }
    bool completed() const { return completed_; }
    // Seconds since the start, its delay not counted.
    double elapsed() const { return std::max(0.0, time_); }

    void describe(Schema& s) override;
    void afterLoad() override;
    void onEnable() override;
    void onDisable() override;

    // Operations for scene data, buttons and scenario scripts.
    void Restart() { restart(); }
    void Play() { play(); }
    void Pause() { pause(); }
    void EnableTween() { setEnabled(true); }
    void DisableTween() { setEnabled(false); }

private:
    friend class AnimationSystem;
    void advance(double dt);
    void apply(double u, bool back = false);
    glm::vec3 current() const;

    glm::vec3 start_{0};  // "from" as it was when the tween started
    bool playing_ = false;
    bool completed_ = false;
    bool begun_ = false;  // restarted at least once
    double time_ = 0;     // below 0 while waiting out the delay
    std::size_t slot_ = SIZE_MAX;
};

}  // namespace hw
