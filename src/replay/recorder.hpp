#pragma once
// Records every run of a level as it is played, and writes each finished one (won or lost) next
// to the save: "<Mode><N>.last.hwreplay" always, "<Mode><N>.best.hwreplay" when it is a win
// faster than the kept best ("Taxi.last.hwreplay" for the taxi ride, which keeps no best).
//
// It takes what starts a run when a scene ends (the clocks, the random source, the save), so it
// must be attached before the first scene loads. It hears the intent the vehicles take in each
// physics step (VehiclePackage::driver: the devices, the bot and scenario scripts alike), every
// button event and the pause key.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "replay/replay_file.hpp"

namespace hw {
class GamePlayScript;
}

namespace hw::replay {

// The file names of a level's runs.
std::string levelName(const std::string& mode, int level);  // "Forklift3", "Taxi"
std::filesystem::path lastFile(const std::filesystem::path& folder, const std::string& mode, int level);
std::filesystem::path bestFile(const std::filesystem::path& folder, const std::string& mode, int level);
// The replays' folder beside a save file ("" for a save kept in memory).
std::filesystem::path folderBeside(const std::string& savePath);

// Takes a track point each tenth of a second of the clock used, while the level's clock runs.
class TrackSampler {
public:
    void reset() { next_ = 0, started_ = false; }
    // Seconds of the level's clock used so far: from the level's own start time, or for the taxi
    // ride (which keeps no best) from the clock when it first ran.
    float used(const GamePlayScript& gps);
    // Appends to `track` when one is due; the vehicle's path goes into `vehicles` once.
    void sample(Engine& engine, std::vector<std::string>& vehicles, std::vector<TrackPoint>& track);

private:
    float next_ = 0, start_ = 0;
    bool started_ = false;
};

// Counts the stages passed: the level root's stage groups after the first, as they come on.
class StageWatch {
public:
    // How many stages were passed since the last call.
    int passed(const GamePlayScript& gps);

private:
    int stage_ = 0;
};

// The vehicle the player drives in the play scene (the follow camera's, else the truck's).
VehicleController* drivenVehicle();

class Recorder : public ButtonWatch {
public:
    // `folder` empty: runs are kept in memory only (lastRun).
    Recorder(Engine& engine, std::filesystem::path folder);
    static Recorder& attach(Engine& engine, std::filesystem::path folder);
    static Recorder* of(Engine& engine);

    const std::filesystem::path& folder() const { return folder_; }
    bool recording() const { return recording_; }
    // The last finished run and where it was written ("" when in memory only or not written).
    const std::optional<Replay>& lastRun() const { return last_; }
    const std::filesystem::path& lastWritten() const { return lastWritten_; }
    // Why the last write failed, or "".
    const std::string& problem() const { return problem_; }
    // Set by the "Watch replay" buttons: the window plays the last run.
    bool watchRequested = false;
    // Told of each finished run, after it is written.
    std::function<void(const Replay&)> onFinished;

    void physicsStep(double dt) override;
    void animate(double dt) override;
    void render() override;
    void sceneEnding(Scene&) override;
    void sceneStarted(Scene&) override;
    void buttonEvent(Button& button, ButtonEvent event) override;

private:
    void snapshot();
    void finish();
    void write();
    std::uint32_t frameNow() const;
    std::uint32_t buttonIndex(Button& b);

    Engine& engine_;
    std::filesystem::path folder_;
    struct Start {
        std::string random;
        Engine::ClockState clock;
        std::vector<std::pair<std::string, SaveStore::Value>> saves;
        int controlScheme = 0, qualityLevel = 0;
    } start_;
    bool recording_ = false;
    Replay run_;
    std::uint64_t startFrame_ = 0, renderedFrame_ = 0;
    std::uint32_t step_ = 0;
    StageWatch stages_;
    TrackSampler sampler_;
    std::optional<Replay> last_;
    std::filesystem::path lastWritten_;
    std::string problem_;
};

// Walks a button's place in its scene, and back.
ButtonId buttonId(const Button& b);
Button* findButton(Scene& scene, const ButtonId& id);

}  // namespace hw::replay
