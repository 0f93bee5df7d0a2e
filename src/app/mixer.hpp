#pragma once
// Mixes every playing audio source of the scene, and their one-shots, at the source's volume
// times the listener volume, into interleaved stereo. Placed sources fall off with distance from
// the listener (the active camera) and pan by the side they are on; music and the interface are
// unplaced. The music dips under a sting, and a limiter keeps the sum below full scale. The
// window feeds the result to the SDL audio device; without a device nothing is mixed and
// nothing fails.

#include <glm/glm.hpp>
#include <vector>

#include "app/synth.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"

namespace hw {

class Camera;

struct Listener {
    glm::vec3 position{0};
    glm::vec3 right{1, 0, 0};
    bool placed = false;  // false: no camera, every source is heard as unplaced
};

// Loudness and left/right gains of a source at `where` for this listener.
struct Placement {
    float left = 1, right = 1;
};
Placement place(const AudioSource& s, glm::vec3 where, const Listener& l);

class Mixer {
public:
    static constexpr int channels = 2;
    static constexpr float ceiling = 0.89f;  // the limiter's: about -1 dB below full scale

    Mixer(ClipLibrary& clips, int rate) : clips_(clips), rate_(rate) {}
    // Takes the enabled, active sources of this frame (a frame scan's) with their pending
    // one-shots, and where the listener is; call once a frame, before mixing.
    void collect(const std::vector<AudioSource*>& sources, const Listener& listener = {});
    // Writes `frames` stereo frames (2 * frames floats, left first) into `out` and advances
    // every playhead.
    void mix(Engine& engine, float* out, int frames);
    std::size_t voices() const { return oneShots_.size(); }
    // The loudest sample before the limiter since the start, and the limiter's gain now.
    float rawPeak() const { return rawPeak_; }
    float duck() const { return duck_; }

private:
    struct Voice {
        Ref<AudioSource> source;
        const SoundClip* clip;
        float volume;
        double position;  // samples
    };
    struct Playing {
        Ref<AudioSource> source;
        Placement at;
    };
    Placement placementOf(AudioSource& s) const;
    ClipLibrary& clips_;
    int rate_;
    Listener listener_;
    std::vector<Playing> playing_;
    std::vector<Voice> oneShots_;
    std::vector<float> music_, rest_;  // this block's music and everything else, stereo
    float duck_ = 1;                   // the music's gain: lower while a sting plays
    float envelope_ = 0;               // the limiter's peak follower
    float rawPeak_ = 0;
};

}  // namespace hw
