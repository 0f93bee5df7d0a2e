/*
 * Turns a JSON recipe into mono float samples by adding tones into a single growing buffer.
 * synthesize checks the recipe, renders the layers and then the tracks, and hands each sounding
 * tone to addTone, which starts a new oscillator and filter, so no phase or filter state passes
 * between tones. Overall length, gain and clamp come last because they act on the finished sum.
 * Bad input throws; ClipLibrary::get catches that, notes the reason and remembers the failed name,
 * so its callers get a null pointer.
 */
#include "app/synth.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace hw {

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double maxSeconds = 60;  // a recipe cannot ask for more than a minute of sound

using Json = nlohmann::json;

// A missing key returns the fallback without a range check; a present one must be finite and
// between lo and hi, both ends allowed.
double number(const Json& j, const char* key, double fallback, double lo, double hi) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::runtime_error(std::string("'") + key + "' must be a number");
    double v = j[key].get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) throw std::runtime_error(std::string("'") + key + "' is out of range");
    return v;
}

enum class Wave { Sine, Square, Saw, Triangle, Noise };

Wave waveOf(const Json& j) {
    std::string w = j.value("wave", std::string("sine"));
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave '" + w + "'");
}

struct Oscillator {
    Wave wave;
    double phase = 0;  // in cycles
    std::minstd_rand noise{12345};
    float next(double frequency, int rate) {
        // The phase is accumulated, not computed as time times frequency, so a gliding frequency
        // bends the wave without jumps. Dropping whole cycles keeps it in the 0 to 1 range the
        // shapes below rely on.
        phase += frequency / rate;
        phase -= std::floor(phase);
        switch (wave) {
            case Wave::Sine:
                return float(std::sin(twoPi * phase));
            case Wave::Square:
                return phase < 0.5 ? 1.f : -1.f;
            case Wave::Saw:
                return float(2 * phase - 1);
            case Wave::Triangle:
                return float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
            case Wave::Noise:
                return std::uniform_real_distribution<float>(-1, 1)(noise);
        }
        return 0;
    }
};

// A one-pole low-pass: noise through it turns from hiss to rumble, a square loses its edge.
struct LowPass {
    double a = 1, y = 0;  // a = 1 lets everything through
    LowPass(double cutoff, int rate) {
        // The share of the gap to the input closed at each sample: a 1000 Hz cutoff at rate 44100
        // gives about 0.13, and a lower cutoff follows more slowly.
        if (cutoff > 0) a = 1 - std::exp(-twoPi * cutoff / rate);
    }
    float next(float x) { return float(y += a * (x - y)); }
};

struct Shape {
    double gain = 0.5, attack = 0.005, release = 0.02, tremRate = 0, tremDepth = 0, lowpass = 0;
    bool decay = false;  // falls away exponentially over the length, as a struck thing does
};

// A tone from `start` for `length` seconds, gliding between two frequencies.
void addTone(std::vector<float>& out, int rate, Wave wave, double f0, double f1, double start, double length,
             const Shape& sh, unsigned seed) {
    double gain = sh.gain, attack = sh.attack, release = sh.release, tremRate = sh.tremRate, tremDepth = sh.tremDepth;
    Oscillator osc{wave};
    osc.noise.seed(seed);
    LowPass filter(sh.lowpass, rate);
    auto first = static_cast<std::size_t>(start * rate);
    auto count = static_cast<std::size_t>(length * rate);
    // Grows the buffer but does not shrink it or clear what is there, since overlapping tones are
    // summed.
    if (out.size() < first + count) out.resize(first + count, 0.f);
    for (std::size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        double u = length > 0 ? t / length : 0;
        // Equal steps of u multiply the frequency equally: from 220 to 880 Hz the halfway point is
        // 440, not 550. Both ends must be above zero, which synthesize sees to.
        double f = f0 * std::pow(f1 / f0, u);  // an even glide to the ear
        double env = 1;
        if (attack > 0 && t < attack) env = t / attack;
        // The smaller ramp wins, so a tone too short for both still ends in its fade: with length
        // 0.2, attack 0.15 and release 0.1, at 0.14 s the attack gives 0.93 and the release 0.6.
        if (release > 0 && length - t < release) env = std::min(env, (length - t) / release);
        if (tremDepth > 0) env *= 1 - tremDepth * 0.5 * (1 + std::sin(twoPi * tremRate * t));
        if (sh.decay && length > 0) env *= std::exp(-5 * u);
        out[first + i] += float(gain * env) * filter.next(osc.next(f, rate));
    }
}

}  // namespace

std::optional<double> noteFrequency(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return std::nullopt;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = steps[letter - 'A'];
    std::size_t i = 1;
    // An accidental moves the semitone without changing the octave number, so Cb4 gives -1 and
    // comes out as B3.
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must be left. The length is tested first, so a name such as "A#" is
    // refused before its end is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    int octave = name[i] - '0';
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

SoundClip synthesize(const Json& recipe, int rate) {
    if (!recipe.is_object()) throw std::runtime_error("a recipe is a JSON object");
    SoundClip clip;
    clip.rate = rate;
    auto& out = clip.samples;
    unsigned seed = 12345;  // each noise part its own, so two noise layers do not cancel or double
    if (recipe.contains("layers")) {
        if (!recipe["layers"].is_array()) throw std::runtime_error("'layers' must be a list");
        for (auto& l : recipe["layers"]) {
            if (!l.is_object()) throw std::runtime_error("a layer is an object");
            double f0 = 440, f1 = 440;
            if (l.contains("frequency")) {
                auto& f = l["frequency"];
                if (f.is_number())
                    f0 = f1 = f.get<double>();
                else if (f.is_array() && f.size() == 2 && f[0].is_number() && f[1].is_number())
                    f0 = f[0].get<double>(), f1 = f[1].get<double>();
                else
                    throw std::runtime_error("'frequency' is a number or [from, to]");
            }
            // Zero is refused because the glide divides by f0; the test is written as a negation
            // so that NaN fails too.
            if (!(f0 > 0 && f0 < 20000 && f1 > 0 && f1 < 20000)) throw std::runtime_error("frequency out of range");
            double tr = 0, td = 0;
            if (l.contains("tremolo")) {
                auto& t = l["tremolo"];
                if (!t.is_array() || t.size() != 2 || !t[0].is_number() || !t[1].is_number())
                    throw std::runtime_error("'tremolo' is [rate, depth]");
                tr = t[0].get<double>(), td = std::clamp(t[1].get<double>(), 0.0, 1.0);
            }
            Shape sh{number(l, "gain", 0.5, 0, 4),
                     number(l, "attack", 0.005, 0, maxSeconds),
                     number(l, "release", 0.02, 0, maxSeconds),
                     tr,
                     td,
                     number(l, "lowpass", 0, 0, 20000),
                     l.value("decay", false)};
            addTone(out, rate, waveOf(l), f0, f1, number(l, "start", 0, 0, maxSeconds),
                    number(l, "length", 0.2, 0, maxSeconds), sh, seed++);
        }
    }
    if (recipe.contains("tracks")) {
        if (!recipe["tracks"].is_array()) throw std::runtime_error("'tracks' must be a list");
        for (auto& t : recipe["tracks"]) {
            if (!t.is_object() || !t.contains("notes") || !t["notes"].is_string())
                throw std::runtime_error("a track needs \"notes\"");
            // Seconds per written note: tempo 120 with beat 0.5 gives 60 / 120 * 0.5 = 0.25.
            double beat = 60.0 / number(t, "tempo", 120, 20, 400) * number(t, "beat", 1, 0.0625, 16);
            // Release stays 0 here since it depends on each note's length and is set in the loop;
            // the other two zeros mean no tremolo.
            Shape sh{number(t, "gain", 0.3, 0, 4),      number(t, "attack", 0.01, 0, 1), 0, 0, 0,
                     number(t, "lowpass", 0, 0, 20000), t.value("decay", false)};
            double release = number(t, "release", 0.08, 0, 4);
            double glide = number(t, "glide", 1, 0.05, 20);  // each note ends at this multiple of its pitch
            Wave wave = waveOf(t);
            std::istringstream in(t["notes"].get<std::string>());
            std::vector<std::pair<std::string, int>> notes;  // name, beats held
            for (std::string w; in >> w;) {
                // A dot lengthens the entry before it, rests included. A leading dot has nothing
                // to extend, so it becomes a name and is later refused as an unknown note.
                if (w == "." && !notes.empty())
                    ++notes.back().second;
                else
                    notes.emplace_back(w, 1);
            }
            double at = 0;
            for (auto& [name, beats] : notes) {
                double len = beat * beats;
                if (name != "-") {
                    auto f = noteFrequency(name);
                    if (!f) throw std::runtime_error("unknown note '" + name + "'");
                    Shape note = sh;
                    note.release = std::min(release, len / 2);
                    addTone(out, rate, wave, *f, *f * glide, at, len, note, seed++);
                }
                at += len;
                if (at > maxSeconds) throw std::runtime_error("the track is longer than a minute");
            }
            // Rests add no samples, so a track ending in one is padded here to keep its silence in
            // the clip's duration.
            if (out.size() < std::size_t(at * rate)) out.resize(std::size_t(at * rate), 0.f);
        }
    }
    // Cuts the clip as well as pads it: tones running past the given length are dropped.
    if (recipe.contains("length")) out.resize(std::size_t(number(recipe, "length", 0, 0, maxSeconds) * rate), 0.f);
    if (recipe.contains("kind")) {
        if (!recipe["kind"].is_string()) throw std::runtime_error("'kind' must be a string");
        clip.kind = recipe["kind"].get<std::string>();
    }
    float gain = float(number(recipe, "gain", 1, 0, 4));
    // Parts may add up past full scale, such as three at 0.5 peaking together at 1.5, so the sum
    // is clipped after the gain.
    for (float& s : out) s = std::clamp(s * gain, -1.f, 1.f);
    return clip;
}

// The returned pointer belongs to the library; this method adds entries but does not remove or
// replace them, so it can be kept while the library lives.
const SoundClip* ClipLibrary::get(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    // The entry is made before the attempt, so a failure leaves it null and later calls return at
    // once, without reading the file or reporting again.
    auto& slot = clips_[name];
    // Slashes and dots are refused so that a name cannot point outside the folder.
    bool plain = !name.empty() && name.find_first_of("/\\.") == std::string::npos;
    std::filesystem::path path = folder_ / (name + ".json");
    try {
        if (!plain) throw std::runtime_error("not a plain clip name");
        std::ifstream in(path);
        if (!in) throw std::runtime_error("no recipe " + path.string());
        slot = std::make_unique<SoundClip>(synthesize(Json::parse(in), rate_));
    } catch (const std::exception& e) {
        problems.push_back("sound '" + name + "': " + e.what());
    }
    return slot.get();
}

}  // namespace hw
