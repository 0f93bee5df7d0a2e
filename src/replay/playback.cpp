/*
 * Rebuilds a recorded run in a fresh engine, plays it frame by frame and tells whether it went as
 * recorded. Playback::build puts the recorded state back, loads the scene and starts a Feeder,
 * which that engine owns. Playback::step then runs each engine frame between the Feeder's
 * beforeFrame and afterFrame, while the engine's hooks feed the driving intents and in-frame
 * presses. At the last recorded frame the Feeder fills an Ending, which compareEnding sets against
 * the Replay; runHeadless goes through the whole chain.
 */
#include "replay/playback.hpp"

#include <cstdio>
#include <sstream>

#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "replay/recorder.hpp"
#include "shell/best_runs.hpp"

namespace hw::replay {

// The engine system that gives the recorded inputs at their steps and frames, and notes how the
// run stands when its last recorded frame is drawn.
class Playback::Feeder : public EngineSystem {
public:
    Feeder(Engine& e, const Replay& r) : engine_(e), r_(r) {}

    // Must run after the scene has loaded, so that frames count from there. The intent of step 0
    // is set here because physicsStep only sets those from step 1 on.
    void begin() {
        startFrame_ = engine_.frameCount();
        step_ = 0;
        nextIntent_ = nextPress_ = nextEscape_ = 0;
        if (auto* pkg = VehiclePackage::of(engine_)) {
            pkg->readDevices = false;
            pkg->scripted = intentFor(0);
        }
    }
    std::uint32_t frame() const { return std::uint32_t(engine_.frameCount() - startFrame_); }

    void beforeFrame() {
        // The frame about to run is not counted yet, hence the + 1: with 12 frames played, the
        // input of frame 13 is given here.
        std::uint32_t f = frame() + 1;
        press(f, Phase::BeforeFrame);
        escape_ = nextEscape_ < r_.escapeFrames.size() && r_.escapeFrames[nextEscape_] == f;
        if (escape_) {
            ++nextEscape_;
            engine_.input().press(Key::Escape);
        }
    }
    void afterFrame() {
        if (escape_) engine_.input().release(Key::Escape);
        escape_ = false;
    }

    // Recorder::physicsStep numbers its calls from 0 and begin() has served step 0, so each call
    // counts first and leaves the intent for the step that follows.
    void physicsStep(double) override {
        ++step_;
        if (auto* pkg = VehiclePackage::of(engine_)) pkg->scripted = intentFor(step_);
    }
    void animate(double) override { press(frame(), Phase::InFrame); }
    void render() override {
        if (frame() > r_.frames || ending_) return;
        // Sampled before the ending is taken, so a point due on the last frame is still in
        // e.track, as in Recorder::render.
        sampler_.sample(engine_, vehicles_, track_);
        if (frame() != r_.frames) return;
        Ending e;
        GamePlayScript* gps = GamePlayScript::instance;
        if (!gps) return;
        e.vehicles = vehicles_;
        e.track = track_;
        e.outcome = gps->outcome == GamePlayScript::Outcome::Won    ? "won"
                    : gps->outcome == GamePlayScript::Outcome::Lost ? "lost"
                                                                    : "playing";
        e.clockReading = gps->GameTime;
        e.secondsUsed = sampler_.used(*gps);
        if (VehicleController* v = drivenVehicle()) e.where = v->object().position();
        ending_ = e;
    }

    std::optional<Ending> ending_;
    std::string divergence_;

private:
    // Intents are stored only where they change, so the last one reached holds on: with records at
    // steps 0 and 40, step 39 still gives the first. Steps must not go down, as nextIntent_ only
    // moves forward.
    DrivingIntent intentFor(std::uint32_t step) {
        while (nextIntent_ < r_.intents.size() && r_.intents[nextIntent_].step <= step)
            current_ = r_.intents[nextIntent_++].intent;
        return current_;
    }
    void press(std::uint32_t f, Phase phase) {
        // Presses are in the order they were made; those of this frame and phase go now.
        while (nextPress_ < r_.presses.size() && r_.presses[nextPress_].frame < f) ++nextPress_;
        // nextPress_ stays put here because a frame is gone through twice, once for each phase;
        // its entries are dropped only when a later frame comes.
        for (std::size_t i = nextPress_; i < r_.presses.size() && r_.presses[i].frame == f; ++i) {
            const ButtonRecord& p = r_.presses[i];
            if (p.phase != phase) continue;
            const ButtonId& id = r_.buttons[p.button];
            Button* b = findButton(engine_.scene(), id);
            if (!b) {
                if (divergence_.empty())
                    divergence_ = "frame " + std::to_string(f) + ": the button " + id.path + " is not there";
                continue;
            }
            if (p.event == ButtonEvent::Click) b->click();
            if (p.event == ButtonEvent::Press) b->press();
            if (p.event == ButtonEvent::Release) b->release();
        }
    }

    Engine& engine_;
    const Replay& r_;
    std::uint64_t startFrame_ = 0;
    std::uint32_t step_ = 0;
    std::size_t nextIntent_ = 0, nextPress_ = 0, nextEscape_ = 0;
    DrivingIntent current_;
    bool escape_ = false;
    TrackSampler sampler_;
    std::vector<std::string> vehicles_;
    std::vector<TrackPoint> track_;
};

Playback::Playback(Replay replay, std::filesystem::path assets, EngineMaker make)
    : replay_(std::move(replay)), assets_(std::move(assets)), make_(std::move(make)) {
    if (std::string why = refusal(replay_, assets_); !why.empty()) throw ReplayError(why);
    double t = 0;
    secondsAt_.reserve(replay_.frames + 1);
    secondsAt_.push_back(0);
    // Turns runs of equal frame lengths into running sums: 2 frames of 0.02 s and 1 of 0.05 s give
    // 0, 0.02, 0.04, 0.09. Surplus frames are cut off and a shortfall is padded with the last sum,
    // so each frame from 0 to replay_.frames has an entry.
    for (const auto& run : replay_.frameRuns)
        for (std::uint32_t i = 0; i < run.frames && secondsAt_.size() <= replay_.frames; ++i)
            secondsAt_.push_back(t += run.dt);
    while (secondsAt_.size() <= replay_.frames) secondsAt_.push_back(t);
    build();
}

Playback::~Playback() {
    if (engine_) engine_->shutdown();
}

void Playback::build() {
    // The old engine ends before a new one is made, since the running game is reached through the
    // static GamePlayScript::instance. feeder_ points into the old engine, so it is cleared too.
    if (engine_) engine_->shutdown();
    engine_.reset();
    feeder_ = nullptr;
    Engine::Options o;
    o.assets = assets_;
    o.savePath = ":memory:";
    o.seed = replay_.seed;
    o.weather = replay_.weather;
    engine_ = make_(o);
    engine_->log().setEcho(false);
    SaveStore& saves = engine_->saves();
    // Saves, settings, random source and clock go back before the scene loads, because its scripts
    // may read them as they start.
    for (const auto& [key, value] : replay_.saves) {
        if (auto* i = std::get_if<int>(&value)) saves.setInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) saves.setFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) saves.setString(key, *s);
    }
    engine_->settings().controlScheme = replay_.controlScheme;
    engine_->settings().qualityLevel = replay_.qualityLevel;
    std::istringstream random(replay_.random);
    random >> engine_->random();
    if (!random) throw ReplayError("the file is damaged (its random source cannot be read)");
    engine_->restoreClock(replay_.clock);
    auto feeder = std::make_unique<Feeder>(*engine_, replay_);
    feeder_ = feeder.get();
    engine_->addSystem(std::move(feeder));
    // The constructor's build comes before a caller can set onEngine, so it is first called on a
    // restart or a seek back.
    if (onEngine) onEngine(*engine_);
    try {
        engine_->loadSceneNow(replay_.scene);
    } catch (const SceneError& e) {
        throw ReplayError(std::string("its scene does not load: ") + e.what());
    }
    feeder_->begin();
}

void Playback::restart() { build(); }

std::uint32_t Playback::frame() const { return feeder_ ? feeder_->frame() : 0; }

double Playback::secondsAt(std::uint32_t frame) const {
    return secondsAt_[std::min<std::size_t>(frame, secondsAt_.size() - 1)];
}

bool Playback::step() {
    if (ended()) return false;
    std::uint32_t next = frame() + 1;
    feeder_->beforeFrame();
    engine_->frame(replay_.frameDelta(next));
    feeder_->afterFrame();
    return true;
}

// From frame 500, seek(600) plays 100 frames, while seek(200) builds a new engine and plays 200.
// After going back, references to the former engine are no longer valid.
void Playback::seek(std::uint32_t target) {
    target = std::min(target, replay_.frames);
    if (target < frame()) build();
    while (frame() < target && step()) {
    }
}

const std::optional<Ending>& Playback::ending() const { return feeder_->ending_; }
const std::string& Playback::divergence() const { return feeder_->divergence_; }

// Outcome, clock reading and track times must be exactly equal; only positions get the tolerance.
// Rotations and trailers are not compared.
std::string compareEnding(const Replay& recorded, const Ending& played, float tolerance) {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    if (played.outcome != recorded.outcome) add("it ended " + played.outcome + ", recorded " + recorded.outcome);
    if (played.clockReading != recorded.clockReading) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "the clock read %.3f s, recorded %.3f s", played.clockReading,
                      recorded.clockReading);
        add(buf);
    }
    float off = glm::length(played.where - recorded.where);
    // Negated so that a distance that is not a number, which fails every ordering test, also
    // counts as a difference.
    if (!(off <= tolerance)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "the vehicle ended %.3f m from where it did", off);
        add(buf);
    }
    if (played.track.size() != recorded.track.size()) {
        add("the track has " + std::to_string(played.track.size()) + " points, recorded " +
            std::to_string(recorded.track.size()));
    } else {
        for (std::size_t i = 0; i < played.track.size(); ++i) {
            const TrackPoint &a = played.track[i], &b = recorded.track[i];
            float d = glm::length(a.position - b.position);
            // Vehicle indices refer to each run's own list, so the paths behind them are compared;
            // an index outside its list counts as another vehicle.
            bool sameVehicle = a.vehicle < played.vehicles.size() && b.vehicle < recorded.vehicles.size() &&
                               played.vehicles[a.vehicle] == recorded.vehicles[b.vehicle];
            if (!(d <= tolerance) || !sameVehicle || a.seconds != b.seconds) {
                char buf[160];
                std::snprintf(buf, sizeof buf,
                              "at %.1f s of the clock the vehicle was %.3f m from the recorded track%s", b.seconds, d,
                              sameVehicle ? "" : " (another vehicle)");
                add(buf);
                break;
            }
        }
    }
    return out;
}

int runHeadless(const std::filesystem::path& file, const std::filesystem::path& assets, const EngineMaker& make) {
    try {
        Playback p(readReplay(file), assets, make);
        while (p.step()) {
            if (!p.engine().fatalError().empty()) throw ReplayError("the game stopped: " + p.engine().fatalError());
        }
        const Replay& r = p.replay();
        if (!p.ending()) throw ReplayError("the run did not reach its last frame");
        const Ending& e = *p.ending();
        std::printf("haulworks: replay of %s: %s, clock %s (%.2f s left, %.2f s used), vehicle at (%.2f, %.2f, %.2f)\n",
                    levelName(r.mode, r.level).c_str(), e.outcome.c_str(),
                    GamePlayScript::clockText(e.clockReading).c_str(), e.clockReading, e.secondsUsed, e.where.x,
                    e.where.y, e.where.z);
        std::string diff = compareEnding(r, e);
        // A run with the right ending still returns 1 if a recorded button was not found on the
        // way.
        if (!p.divergence().empty()) diff += (diff.empty() ? "" : "; ") + p.divergence();
        if (!diff.empty()) {
            std::printf("haulworks: replay: it did not end as recorded: %s\n", diff.c_str());
            return 1;
        }
        std::printf("haulworks: replay: ends as recorded\n");
        return 0;
    } catch (const ReplayError& e) {
        std::fprintf(stderr, "haulworks: cannot play the replay %s: %s\n", file.string().c_str(), e.what());
        return 1;
    }
}

}  // namespace hw::replay
