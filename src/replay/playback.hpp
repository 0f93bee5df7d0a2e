#pragma once
// Plays a recorded run again: an engine of its own, with an in-memory save holding what the
// run's save held, the clocks and the random source put back as the run began, and the
// recorded scene loaded. Each frame then runs at its recorded length with the recorded intent
// fed through VehiclePackage::scripted (the devices are not read) and the recorded button
// events and pause key given at their frames.
//
// Going forward is running frames; going back is building the run again from its start and
// running up to the frame (Playback::seek).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "replay/replay_file.hpp"

namespace hw::replay {

using EngineMaker = std::function<std::unique_ptr<Engine>(Engine::Options)>;

// How a played-back run stood at its last recorded frame.
struct Ending {
    std::string outcome;  // "won", "lost" or "playing"
    float clockReading = 0;
    float secondsUsed = 0;
    glm::vec3 where{0};
    std::vector<std::string> vehicles;
    std::vector<TrackPoint> track;  // as the played run went
};

class Playback {
public:
    // Throws ReplayError when this build must not play it (refusal) or the scene cannot load.
    Playback(Replay replay, std::filesystem::path assets, EngineMaker make);
    ~Playback();

    Engine& engine() { return *engine_; }
    const Replay& replay() const { return replay_; }
    std::uint32_t frame() const;  // frames played, 0..replay().frames
    bool ended() const { return frame() >= replay_.frames; }
    // The game seconds of the recording up to `frame` (the bar's scale).
    double secondsAt(std::uint32_t frame) const;
    double totalSeconds() const { return secondsAt(replay_.frames); }
    // Plays the next recorded frame; false at the end.
    bool step();
    // Goes to `frame`: forward by playing, back by starting again.
    void seek(std::uint32_t frame);
    // Where the played run stood when its last recorded frame was drawn (set once reached).
    const std::optional<Ending>& ending() const;
    // Buttons the recording names that were not there when their frame came ("" when none).
    const std::string& divergence() const;
    // Called on every fresh engine (the window attaches its drawing there).
    std::function<void(Engine&)> onEngine;
    void restart();

private:
    class Feeder;
    void build();
    Replay replay_;
    std::filesystem::path assets_;
    EngineMaker make_;
    std::unique_ptr<Engine> engine_;
    Feeder* feeder_ = nullptr;
    std::vector<double> secondsAt_;  // cumulative game seconds per frame
};

// Checks a replay against the one recorded: the same outcome, the same clock reading and the
// vehicle within `tolerance` metres at the end and at every point of its track. "" when it
// matches, else what differs.
std::string compareEnding(const Replay& recorded, const Ending& played, float tolerance = 0.01f);

// The headless `--replay FILE`: prints the outcome and the clock and returns 0 when the run
// ends as it was recorded, 1 when it does not or cannot be played.
int runHeadless(const std::filesystem::path& file, const std::filesystem::path& assets, const EngineMaker& make);

}  // namespace hw::replay
