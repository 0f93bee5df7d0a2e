/*
 * Renders blocks of interleaved stereo from the scene's audio sources. Once a frame collect()
 * stores the listener, works out each source's left and right gain and turns queued one-shots into
 * voices; mix() then reads the clips at their playheads and sums them into one bus for music and
 * one for the rest. Its last loop joins the buses, lowering the music under a sting and limiting
 * peaks. The duck and limiter levels carry over from block to block, so the gain does not jump at
 * a block's edge.
 */
#include "app/mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.hpp"

namespace hw {

namespace {

// Interpolates between neighbouring samples: position 2.25 between 0.4 and 0.8 gives 0.5. `pos`
// must not be negative, as it becomes an unsigned index.
float sampleAt(const SoundClip& c, double pos) {
    auto i = static_cast<std::size_t>(pos);
    if (i >= c.samples.size()) return 0;
    float a = c.samples[i], b = i + 1 < c.samples.size() ? c.samples[i + 1] : 0.f;
    float t = float(pos - double(i));
    return a + (b - a) * t;
}

// The lower bound keeps the step through a clip above zero, so a playhead moves on and a one-shot
// comes to its end.
float safePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 4.f) : 1.f; }
float safeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 4.f) : 0.f; }

constexpr float duckedMusic = 0.3f;  // the music's share while a sting plays
constexpr float headroom = 0.8f;     // the whole mix, before the limiter

}  // namespace

// With minDistance 2 and maxDistance 20, a source 4 away gets 2 / 4 = 0.5; at 18 it gets 2 / 18
// times a fade of 2 / 4, about 0.06.
Placement place(const AudioSource& s, glm::vec3 where, const Listener& l) {
    if (!s.spatial || !l.placed) return {};
    glm::vec3 d = where - l.position;
    float dist = glm::length(d);
    float near = std::max(s.minDistance, 0.1f), far = std::max(s.maxDistance, near + 1);
    if (!std::isfinite(dist) || dist >= far) return {0, 0};
    // Falls as near / distance, and fades out over the last fifth before `far`.
    float gain = near / std::max(near, dist);
    gain *= std::clamp((far - dist) / (0.2f * far), 0.f, 1.f);
    // Equal-power pan by the side it is on; close up it spreads to both ears.
    float side = dist > 0.01f ? glm::dot(d / dist, l.right) : 0.f;
    side *= std::clamp(dist / near, 0.f, 1.f);
    // Turns -1..1 into 0 to a quarter turn: hard left gives gains of 1.41 and 0, the middle 1 and
    // 1.
    float angle = (std::clamp(side, -1.f, 1.f) + 1) * 0.25f * 3.14159265f;
    const float unity = 1.41421356f;  // a centred source keeps its loudness in each ear
    return {gain * unity * std::cos(angle), gain * unity * std::sin(angle)};
}

Placement Mixer::placementOf(AudioSource& s) const {
    if (!s.spatial || !listener_.placed) return {};
    return place(s, s.heardFrom ? *s.heardFrom : s.object().position(), listener_);
}

void Mixer::collect(const std::vector<AudioSource*>& sources, const Listener& listener) {
    listener_ = listener;
    playing_.clear();
    for (AudioSource* s : sources) playing_.push_back({Ref<AudioSource>(s), placementOf(*s)});
    for (auto& p : playing_) {
        AudioSource* s = p.source.get();
        // A shot whose clip is missing or empty is dropped; the queue is emptied either way, so no
        // shot starts twice.
        for (auto& shot : s->pendingOneShots)
            if (const SoundClip* c = clips_.get(shot.clip); c && !c->samples.empty())
                oneShots_.push_back({p.source, c, safeVolume(shot.volume), 0});
        s->pendingOneShots.clear();
    }
    // One-shots stop with their source.
    std::erase_if(oneShots_, [](const Voice& v) {
        AudioSource* s = v.source.get();
        return !s || !s->isActiveAndEnabled();
    });
}

void Mixer::mix(Engine& engine, float* out, int frames) {
    int n = std::max(frames, 0) * channels;
    std::fill(out, out + n, 0.f);
    if (frames <= 0) return;
    music_.assign(std::size_t(n), 0.f);
    rest_.assign(std::size_t(n), 0.f);
    float listener = safeVolume(engine.settings().listenerVolume);
    bool sting = false;
    const EngineSettings& settings = engine.settings();
    auto slider = [&](const AudioSource& s, const SoundClip& c) {
        if (s.ownVolume) return 1.f;
        return safeVolume(c.kind == "music" ? settings.musicVolume : settings.soundVolume);
    };
    // One-shots move with their source: they take its gains from the last collect(), or full gain
    // in both ears if it was not in that list.
    auto placed = [&](AudioSource* s) {
        for (auto& p : playing_)
            if (p.source.get() == s) return p.at;
        return Placement{};
    };
    for (auto& p : playing_) {
        AudioSource* s = p.source.get();
        if (!s || !s->isPlaying()) continue;
        const SoundClip* c = clips_.get(s->clip);
        if (!c || c->samples.empty()) continue;
        sting = sting || c->kind == "sting";
        std::vector<float>& bus = c->kind == "music" ? music_ : rest_;
        double len = double(c->samples.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 steps by 0.5 in a 44100 Hz
        // mix.
        double step = safePitch(s->pitch) * double(c->rate) / rate_;
        // The playhead is kept in seconds and turned into samples here, then back after the loop.
        double pos = std::max(0.0, s->playhead * c->rate);
        float gain = safeVolume(s->volume) * listener * slider(*s, *c);
        float gl = gain * p.at.left, gr = gain * p.at.right;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            if (pos >= len) {
                if (!s->loop) {
                    ended = true;
                    break;
                }
                pos = std::fmod(pos, len);
            }
            float x = sampleAt(*c, pos);
            bus[std::size_t(2 * i)] += gl * x;
            bus[std::size_t(2 * i + 1)] += gr * x;
            pos += step;
        }
        s->playhead = pos / c->rate;
        if (ended) s->stop();
    }
    for (auto& v : oneShots_) {
        AudioSource* s = v.source.get();
        // A paused source's shots keep their position and go on from there.
        if (!s || s->paused()) continue;
        sting = sting || v.clip->kind == "sting";
        std::vector<float>& bus = v.clip->kind == "music" ? music_ : rest_;
        Placement at = placed(s);
        double step = safePitch(s->pitch) * double(v.clip->rate) / rate_;
        float gain = v.volume * safeVolume(s->volume) * listener * slider(*s, *v.clip);
        for (int i = 0; i < frames && v.position < double(v.clip->samples.size()); ++i) {
            float x = sampleAt(*v.clip, v.position);
            bus[std::size_t(2 * i)] += gain * at.left * x;
            bus[std::size_t(2 * i + 1)] += gain * at.right * x;
            v.position += step;
        }
    }
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= double(v.clip->samples.size()); });
    // The music dips quickly under a sting and comes back over about a second.
    float target = sting ? duckedMusic : 1.f;
    // The dip from 1 to 0.3 at 8 per second takes about 0.09 s, the way back at 1 per second 0.7
    // s.
    float duckStep = (sting ? 8.f : 1.f) / float(rate_);
    // A peak limiter: the gain drops at once to hold a peak at the ceiling and recovers over
    // about a quarter second, so a pile-up of sounds never clips.
    float release = std::exp(-1.f / (0.25f * float(rate_)));
    for (int i = 0; i < frames; ++i) {
        duck_ += std::clamp(target - duck_, -duckStep, duckStep);
        float l = headroom * (rest_[std::size_t(2 * i)] + duck_ * music_[std::size_t(2 * i)]);
        float r = headroom * (rest_[std::size_t(2 * i + 1)] + duck_ * music_[std::size_t(2 * i + 1)]);
        float peak = std::max(std::fabs(l), std::fabs(r));
        // An infinite peak would stay in the envelope from then on and mute what follows, so such
        // a frame goes out as silence.
        if (!std::isfinite(peak)) l = r = peak = 0;
        rawPeak_ = std::max(rawPeak_, peak);
        envelope_ = std::max(peak, envelope_ * release);
        // An envelope of 1.78 gives a gain of 0.5, which puts that peak right on the 0.89 ceiling.
        float g = envelope_ > ceiling ? ceiling / envelope_ : 1.f;
        out[2 * i] = l * g;
        out[2 * i + 1] = r * g;
    }
}

}  // namespace hw
