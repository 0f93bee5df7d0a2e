#pragma once
// Sound clips synthesized from the small JSON recipes in assets/audio/NAME.json:
//
//   {"length": SECONDS (optional, else the end of the last part), "gain": 0..1, "kind": "music|sting",
//    "layers": [{"wave": "sine|square|saw|triangle|noise", "frequency": [FROM_HZ, TO_HZ],
//                "start": S, "length": S, "gain": G, "attack": S, "release": S,
//                "tremolo": [RATE_HZ, DEPTH 0..1], "lowpass": CUTOFF_HZ, "decay": BOOL}],
//    "tracks": [{"wave": ..., "tempo": BEATS_PER_MINUTE, "beat": BEATS_PER_NOTE, "gain": G,
//                "attack": S, "release": S, "lowpass": CUTOFF_HZ, "decay": BOOL,
//                "glide": END_PITCH_MULTIPLE, "notes": "C4 E4 G4 - C5"}]}
//   "-" is a rest, "." holds the note before. "decay" makes each tone fall away as a struck one
//   (a drum, a chime); "glide" bends each note of a track (0.3 makes a sine a kick drum).
//
// Clips are mono floats at the mixer's rate.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hw {

struct SoundClip {
    std::vector<float> samples;
    // The recipe's "kind": "music" is ducked under a "sting" (the win and lose phrases).
    std::string kind;
    int rate = 44100;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// Throws std::runtime_error with the reason for a bad recipe.
SoundClip synthesize(const nlohmann::json& recipe, int rate);
// Frequency of a note name such as "A4" (440 Hz) or "C#3"; nullopt for anything else.
std::optional<double> noteFrequency(const std::string& name);

// Clips by name, synthesized on first use; a missing or bad recipe is reported once and then
// plays as silence.
class ClipLibrary {
public:
    ClipLibrary(std::filesystem::path folder, int rate) : folder_(std::move(folder)), rate_(rate) {}
    const SoundClip* get(const std::string& name);
    std::vector<std::string> problems;

private:
    std::filesystem::path folder_;
    int rate_;
    std::map<std::string, std::unique_ptr<SoundClip>> clips_;  // null: known to be missing
};

}  // namespace hw
