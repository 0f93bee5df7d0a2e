#pragma once
// A recorded run: what the run started from (the level, mode, vehicle, seed and weather, the
// clocks, the random source and the save as they stood when the play scene began), what the
// player did (the driving intent of every physics step, every button event and the pause key,
// each at its frame), and how it ended. A run is its inputs: replaying them from the same start
// at the same frame lengths ends the same way.
//
// The file: "HWRP", the format number, a JSON header, then the inputs packed (changes only,
// variable-length numbers), then a check sum of all before it. Writing goes through a temporary
// file, fsync and rename, so a kill leaves the previous file whole.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/driving.hpp"
#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "platform/ui.hpp"

namespace hw::replay {

inline constexpr std::uint32_t FormatVersion = 1;
inline constexpr const char* FileExtension = ".hwreplay";

// A replay that cannot be read or must not be played; the message says why in one line.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a button event happened: between frames (the window's and the scenario's clicks) or
// inside the frame (the bot's and the chaos player's presses, made with the animations).
enum class Phase : std::uint8_t { BeforeFrame = 0, InFrame = 1 };

struct ButtonRecord {
    std::uint32_t frame = 0;  // 1 is the first frame of the scene
    Phase phase = Phase::InFrame;
    ButtonEvent event = ButtonEvent::Click;
    std::uint32_t button = 0;  // index into Replay::buttons
    bool operator==(const ButtonRecord&) const = default;
};

// A button by the child indices from its scene root down, and which button of that object; the
// path of names is for messages.
struct ButtonId {
    std::string path;
    std::vector<std::uint32_t> indices;  // [root, child, child, ...]
    std::uint32_t component = 0;
    bool operator==(const ButtonId&) const = default;
};

struct IntentRecord {
    std::uint32_t step = 0;  // 0 is the first physics step of the scene
    DrivingIntent intent;
    bool operator==(const IntentRecord&) const = default;
};

struct FrameRun {
    std::uint32_t frames = 0;
    double dt = 0;  // the frame's real delta
    bool operator==(const FrameRun&) const = default;
};

// Where the driven vehicle and its trailer were, every tenth of a second of the clock used (the
// ghost drives this, and the exactness test compares it).
struct TrackPoint {
    float seconds = 0;          // of the clock used
    std::uint32_t vehicle = 0;  // index into Replay::vehicles
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool trailer = false;
    std::uint32_t trailerVehicle = 0;  // index into Replay::vehicles
    glm::vec3 trailerPosition{0};
    glm::quat trailerRotation{1, 0, 0, 0};
    bool operator==(const TrackPoint&) const = default;
};
inline constexpr float TrackEvery = 0.1f;  // s of the clock used

struct Replay {
    // What it is and what it needs.
    std::string version;    // the game's version
    std::string levelHash;  // levelDataHash of the played level
    std::string scene;      // "TaxiGamePlay" or "TaxiRide"
    std::string mode;       // "Forklift", "Excavator" or "Taxi"
    int level = -1;         // 0-based; -1 for the taxi ride
    int vehicle = 0;        // garage index
    std::uint64_t seed = 0;
    int weather = 0;     // 0 clear, 1 storm, 2 snow, 3 night
    std::string random;  // the game's random source when the scene began, as text
    Engine::ClockState clock;
    int controlScheme = 0, qualityLevel = 0;
    std::vector<std::pair<std::string, SaveStore::Value>> saves;
    std::string recorded;  // when, UTC, for the player

    // How it ended.
    std::string outcome;  // "won" or "lost"
    std::string failReason;
    float clockReading = 0;  // the level's clock when it ended (GamePlayScript.GameTime)
    float secondsUsed = 0;   // of the clock, as the best time counts it
    glm::vec3 where{0};      // the driven vehicle when it ended
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    // Seconds of the clock used when each stage group after the first came on (the ghost's
    // ahead-or-behind figure).
    std::vector<float> stageSeconds;

    // What the player did.
    std::vector<FrameRun> frameRuns;
    std::vector<IntentRecord> intents;  // the steps whose intent differs from the step before
    std::vector<ButtonId> buttons;
    std::vector<ButtonRecord> presses;
    std::vector<std::uint32_t> escapeFrames;  // frames in which the pause key went down

    // Where the driven vehicle went: the vehicles by scene path, and the points.
    std::vector<std::string> vehicles;
    std::vector<TrackPoint> track;

    double frameDelta(std::uint32_t frame) const;  // of frame 1..frames; 0 past the end
};

std::string encode(const Replay& r);
// Throws ReplayError: not a replay, another format, damaged.
Replay decode(const std::string& bytes);

// Writes `bytes` to `file` by way of a temporary file beside it, flushed to the disk before it
// is renamed over the old one. Throws ReplayError.
void writeAtomically(const std::filesystem::path& file, const std::string& bytes);
Replay readReplay(const std::filesystem::path& file);

// The level's data as this build has it: the scene file, the played level's file, both maps,
// the templates and the vehicle presets. Empty when the level's file is missing.
std::string levelDataHash(const std::filesystem::path& assets, const std::string& scene, const std::string& mode,
                          int level);
// This build's version string.
std::string gameVersion();
// Why this build must not play the replay (another version or changed level data), or "".
std::string refusal(const Replay& r, const std::filesystem::path& assets);

}  // namespace hw::replay
