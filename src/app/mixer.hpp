#pragma once
// Mixes every playing audio source of the scene, and their one-shots, at the source's volume
// times the listener volume. The window feeds the result to the SDL audio device; without a
// device nothing is mixed and nothing fails.

#include <vector>

#include "app/synth.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"

namespace hw {

class Mixer {
public:
    Mixer(ClipLibrary& clips, int rate) : clips_(clips), rate_(rate) {}
    // Takes the enabled, active sources of this frame (a frame scan's) with their pending
    // one-shots; call once a frame, before mixing.
    void collect(const std::vector<AudioSource*>& sources);
    // Adds `frames` mono samples into `out` (which it first clears) and advances every playhead.
    void mix(Engine& engine, float* out, int frames);
    std::size_t voices() const { return oneShots_.size(); }

private:
    struct Voice {
        Ref<AudioSource> source;
        const SoundClip* clip;
        float volume;
        double position;  // samples
    };
    ClipLibrary& clips_;
    int rate_;
    std::vector<Ref<AudioSource>> playing_;
    std::vector<Voice> oneShots_;
};

}  // namespace hw
