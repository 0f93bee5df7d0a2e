/*
 * Turns the playing sources into one mono buffer. collect refreshes the source list and turns
 * pending one-shots into voices; mix then adds each playing source's clip from its playhead, adds
 * the voices, and limits the sum. Sources are held as references that mix checks before use,
 * because one may go away between the two calls.
 */
#include "app/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace hw {

namespace {

// Blends the two samples round pos and fades to zero after the last; between 0.4 and 0.8, a
// fraction of 0.25 gives 0.5. pos must not be negative, as it is cast to an unsigned index.
float sampleAt(const SoundClip& c, double pos) {
    auto i = static_cast<std::size_t>(pos);
    if (i >= c.samples.size()) return 0;
    float a = c.samples[i], b = i + 1 < c.samples.size() ? c.samples[i + 1] : 0.f;
    float t = float(pos - double(i));
    return a + (b - a) * t;
}

float safePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 4.f) : 1.f; }
float safeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 4.f) : 0.f; }

}  // namespace

void Mixer::collect(const std::vector<AudioSource*>& sources) {
    playing_.assign(sources.begin(), sources.end());
    for (auto& r : playing_) {
        AudioSource* s = r.get();
        for (auto& shot : s->pendingOneShots)
            if (const SoundClip* c = clips_.get(shot.clip); c && !c->samples.empty())
                oneShots_.push_back({r, c, safeVolume(shot.volume), 0});
        // Cleared even when a clip was not found, so no request is taken twice.
        s->pendingOneShots.clear();
    }
    // One-shots stop with their source.
    std::erase_if(oneShots_, [](const Voice& v) {
        AudioSource* s = v.source.get();
        return !s || !s->isActiveAndEnabled();
    });
}

void Mixer::mix(Engine& engine, float* out, int frames) {
    std::fill(out, out + std::max(frames, 0), 0.f);
    if (frames <= 0) return;
    float listener = safeVolume(engine.settings().listenerVolume);
    for (auto& r : playing_) {
        AudioSource* s = r.get();
        if (!s || !s->isPlaying()) continue;
        const SoundClip* c = clips_.get(s->clip);
        if (!c || c->samples.empty()) continue;
        double len = double(c->samples.size());
        // Clip samples per output sample: a 22050 Hz clip on a 44100 Hz device at pitch 1 steps by
        // 0.5.
        double step = safePitch(s->pitch) * double(c->rate) / rate_;
        double pos = std::max(0.0, s->playhead * c->rate);
        float gain = safeVolume(s->volume) * listener;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            if (pos >= len) {
                if (!s->loop) {
                    ended = true;
                    break;
                }
                // The remainder is kept, so a loop does not drift.
                pos = std::fmod(pos, len);
            }
            out[i] += gain * sampleAt(*c, pos);
            pos += step;
        }
        s->playhead = pos / c->rate;
        if (ended) s->stop();
    }
    for (auto& v : oneShots_) {
        AudioSource* s = v.source.get();
        if (!s) continue;
        double step = safePitch(s->pitch) * double(v.clip->rate) / rate_;
        float gain = v.volume * safeVolume(s->volume) * listener;
        for (int i = 0; i < frames && v.position < double(v.clip->samples.size()); ++i) {
            out[i] += gain * sampleAt(*v.clip, v.position);
            v.position += step;
        }
    }
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= double(v.clip->samples.size()); });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace hw
