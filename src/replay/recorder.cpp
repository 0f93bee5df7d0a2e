/*
 * Notes what a run needs to be played again and, when it ends, keeps it in memory and on disk.
 * Recorder is an engine system: sceneEnding saves the state the next scene begins from,
 * sceneStarted opens a run with it, and the step, frame and button hooks add to run_ until render
 * sees the outcome settled and calls finish, then write. The recording_ flag guards those hooks.
 * TrackSampler, drivenVehicle and the button ids stand apart from Recorder, so that playback
 * measures and finds things by the same code.
 */
#include "replay/recorder.hpp"

#include <algorithm>
#include <ctime>
#include <sstream>

#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"
#include "world/Countryside.hpp"

namespace hw::replay {

// Any mode but the two level modes gives "Taxi" without the level, so all such runs share one file
// name.
std::string levelName(const std::string& mode, int level) {
    if (mode == keys::FirstMode || mode == keys::SecondMode) return mode + std::to_string(level);
    return "Taxi";
}

std::filesystem::path lastFile(const std::filesystem::path& folder, const std::string& mode, int level) {
    return folder / (levelName(mode, level) + ".last" + FileExtension);
}

std::filesystem::path bestFile(const std::filesystem::path& folder, const std::string& mode, int level) {
    return folder / (levelName(mode, level) + ".best" + FileExtension);
}

// An in-memory save gives an empty path, which Recorder::write takes as writing nothing.
// "data/save.db" gives "data/replays" and a bare "save.db" gives "./replays".
std::filesystem::path folderBeside(const std::string& savePath) {
    if (savePath.empty() || savePath == ":memory:") return {};
    std::filesystem::path p(savePath);
    return (p.has_parent_path() ? p.parent_path() : std::filesystem::path(".")) / "replays";
}

ButtonId buttonId(const Button& b) {
    ButtonId id;
    id.path = b.object().path();
    const SceneObject* o = &b.object();
    auto buttons = o->getComponents<Button>();
    id.component = std::uint32_t(std::find(buttons.begin(), buttons.end(), &b) - buttons.begin());
    // Climbs to the root, putting each sibling position in front, so the list reads from the root
    // down: third root, first child, fourth child is {2, 0, 3}. findButton goes by these
    // positions, so objects of the same name are told apart.
    for (; o; o = o->parent()) {
        std::uint32_t at = 0;
        if (const SceneObject* p = o->parent()) {
            for (std::size_t i = 0; i < p->childCount(); ++i)
                if (p->child(i) == o) at = std::uint32_t(i);
        } else if (Engine* e = o->engine()) {
            Scene& s = e->scene();
            for (std::size_t i = 0; i < s.rootCount(); ++i)
                if (s.root(i) == o) at = std::uint32_t(i);
        }
        id.indices.insert(id.indices.begin(), at);
    }
    return id;
}

Button* findButton(Scene& scene, const ButtonId& id) {
    if (id.indices.empty()) return nullptr;
    SceneObject* o = scene.root(id.indices[0]);
    for (std::size_t i = 1; o && i < id.indices.size(); ++i) o = o->child(id.indices[i]);
    if (!o) return nullptr;
    auto buttons = o->getComponents<Button>();
    return id.component < buttons.size() ? buttons[id.component] : nullptr;
}

// The camera's target counts first and Player only stands in when there is none; the result may be
// null, so callers must check it.
VehicleController* drivenVehicle() {
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps) return nullptr;
    if (VehicleCamera* cam = gps->CarCamera.get(); cam && cam->target.get()) return cam->target.get();
    if (SceneObject* p = gps->Player.get()) return p->getComponent<VehicleController>();
    return nullptr;
}

// The clock counts down, so the time used is its start less the present reading: 120 at the start
// and 90 now gives 30, and a reading below 0 counts as 0. The start is fixed at the first call
// that finds TimerStart set or BestLevel at 0 or more; until then the result is 0.
float TrackSampler::used(const GamePlayScript& gps) {
    if (!started_ && (gps.TimerStart || gps.BestLevel >= 0)) {
        start_ = gps.BestLevel >= 0 ? gps.StartTime : gps.GameTime;
        started_ = true;
    }
    return started_ ? start_ - std::max(0.f, gps.GameTime) : 0.f;
}

void TrackSampler::sample(Engine& engine, std::vector<std::string>& vehicles, std::vector<TrackPoint>& track) {
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps || !gps->TimerStart) return;
    float used = this->used(*gps);
    // A point is due TrackEvery after the last one taken, not on a fixed grid. Without a vehicle
    // next_ stays as it was, so the next frame tries again.
    if (used < next_) return;
    VehicleController* v = drivenVehicle();
    if (!v) return;
    next_ = used + TrackEvery;
    TrackPoint t;
    t.seconds = used;
    // Adds a path the first time it is met and gives its index, so a caller must keep the same
    // vehicles and track together for the whole run.
    auto index = [&](const SceneObject& o) {
        std::string path = o.path();
        auto it = std::find(vehicles.begin(), vehicles.end(), path);
        if (it == vehicles.end()) vehicles.push_back(path);
        return std::uint32_t(std::find(vehicles.begin(), vehicles.end(), path) - vehicles.begin());
    };
    t.vehicle = index(v->object());
    t.position = v->object().position();
    t.rotation = v->object().rotation();
    if (RigidBody* body = v->body())
        if (auto* pkg = VehiclePackage::of(engine))
            if (auto trailers = pkg->trailersOf(*body); !trailers.empty()) {
                t.trailer = true;
                t.trailerVehicle = index(trailers[0]->object());
                t.trailerPosition = trailers[0]->object().position();
                t.trailerRotation = trailers[0]->object().rotation();
            }
    track.push_back(t);
}

Recorder::Recorder(Engine& engine, std::filesystem::path folder) : engine_(engine), folder_(std::move(folder)) {
    snapshot();
}

Recorder& Recorder::attach(Engine& engine, std::filesystem::path folder) {
    if (Recorder* r = of(engine)) return *r;
    auto r = std::make_unique<Recorder>(engine, std::move(folder));
    Recorder& ref = *r;
    engine.addSystem(std::move(r));
    return ref;
}

Recorder* Recorder::of(Engine& engine) { return engine.system<Recorder>(); }

// Taken when the recorder is made and at each scene's end, before the scene to be recorded starts:
// the state that Playback::build restores before loading. The saves are sorted so that the same
// contents give the same order.
void Recorder::snapshot() {
    std::ostringstream random;
    random << engine_.random();
    start_.random = random.str();
    start_.clock = engine_.clockState();
    start_.saves.assign(engine_.saves().all().begin(), engine_.saves().all().end());
    std::sort(start_.saves.begin(), start_.saves.end(), [](auto& a, auto& b) { return a.first < b.first; });
    start_.controlScheme = engine_.settings().controlScheme;
    start_.qualityLevel = engine_.settings().qualityLevel;
}

void Recorder::sceneEnding(Scene&) {
    recording_ = false;  // a run left before its end is no finished run
    snapshot();
}

void Recorder::sceneStarted(Scene& scene) {
    // Stays false through each early return below, so the other hooks ignore a scene that is not
    // recorded.
    recording_ = false;
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps || (scene.name() != "TaxiGamePlay" && scene.name() != "TaxiRide")) return;
    const SaveStore& saves = engine_.saves();
    run_ = Replay();
    run_.version = gameVersion();
    run_.scene = scene.name();
    if (scene.name() == "TaxiRide") {
        run_.mode = "Taxi";
    } else {
        run_.mode = saves.getString(keys::ModeName);
        if (run_.mode != keys::FirstMode && run_.mode != keys::SecondMode) return;
        run_.level = saves.getInt(run_.mode == keys::FirstMode ? keys::LevelIndexForklift : keys::LevelIndexExcavator);
    }
    run_.levelHash = levelDataHash(engine_.assets(), run_.scene, run_.mode, run_.level);
    if (run_.levelHash.empty()) return;
    run_.vehicle = saves.getInt(keys::Vehicle);
    run_.seed = 0;
    run_.weather = Countryside::instance ? std::clamp(Countryside::instance->range, 0, 3) : 0;
    run_.random = start_.random;
    run_.clock = start_.clock;
    run_.saves = start_.saves;
    run_.controlScheme = start_.controlScheme;
    run_.qualityLevel = start_.qualityLevel;
    std::istringstream seed(start_.random);
    seed >> run_.seed;  // the first word of the state, for people reading the file
    std::time_t now = std::time(nullptr);
    char when[32] = "";
    if (std::tm utc{}; gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    run_.recorded = when;
    // With renderedFrame_ set too, a click before the first frame counts as between frames and is
    // noted as frame 1, BeforeFrame.
    startFrame_ = renderedFrame_ = engine_.frameCount();
    step_ = 0;
    stages_ = StageWatch();
    sampler_.reset();
    recording_ = true;
}

std::uint32_t Recorder::frameNow() const { return std::uint32_t(engine_.frameCount() - startFrame_); }

void Recorder::physicsStep(double) {
    if (!recording_) return;
    const VehiclePackage* pkg = VehiclePackage::of(engine_);
    DrivingIntent intent = pkg ? pkg->driver() : DrivingIntent{};
    // Stores an intent only when it changes: 40 equal steps and then a new one give entries at
    // steps 0 and 40.
    if (run_.intents.empty() || run_.intents.back().intent != intent) run_.intents.push_back({step_, intent});
    ++step_;
}

void Recorder::animate(double) {
    if (!recording_) return;
    std::uint32_t f = frameNow();
    double dt = engine_.realDeltaTime();
    // Lengths are compared exactly, so that playback gets the very same times: three frames of
    // 0.016 and one of 0.02 give {3, 0.016} and {1, 0.02}.
    if (!run_.frameRuns.empty() && run_.frameRuns.back().dt == dt)
        ++run_.frameRuns.back().frames;
    else
        run_.frameRuns.push_back({1, dt});
    if (engine_.input().wentDown(Key::Escape)) run_.escapeFrames.push_back(f);
}

std::uint32_t Recorder::buttonIndex(Button& b) {
    ButtonId id = buttonId(b);
    auto it = std::find(run_.buttons.begin(), run_.buttons.end(), id);
    if (it != run_.buttons.end()) return std::uint32_t(it - run_.buttons.begin());
    run_.buttons.push_back(std::move(id));
    return std::uint32_t(run_.buttons.size() - 1);
}

void Recorder::buttonEvent(Button& b, ButtonEvent event) {
    if (!recording_) return;
    // After this frame's drawing and before the next frame, a click belongs to the next frame.
    bool between = renderedFrame_ == engine_.frameCount();
    // With 12 frames done, a click after the drawing is noted as frame 13, BeforeFrame; one made
    // during frame 13, before its render, as frame 13, InFrame.
    ButtonRecord r;
    r.frame = frameNow() + (between ? 1 : 0);
    r.phase = between ? Phase::BeforeFrame : Phase::InFrame;
    r.event = event;
    r.button = buttonIndex(b);
    run_.presses.push_back(r);
}

// Looks only above stage_, so a stage is told once even if its group is switched off later. With
// stage_ at 1 and group 3 found active, it returns 2 and stage_ becomes 3.
int StageWatch::passed(const GamePlayScript& gps) {
    SceneObject* root = gps.Level.get();
    if (!root) return 0;
    int reached = stage_;
    for (int n = stage_ + 1; n <= 5; ++n)
        if (SceneObject* g = root->child(std::size_t(n)); g && g->activeInHierarchy()) reached = n;
    // The first group is on from the start; each later one marks a stage passed.
    int passed = std::max(0, reached - std::max(stage_, 1));
    stage_ = reached;
    return passed;
}

void Recorder::render() {
    if (!recording_) return;
    renderedFrame_ = engine_.frameCount();
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps) return;
    for (int n = stages_.passed(*gps); n > 0; --n) run_.stageSeconds.push_back(sampler_.used(*gps));
    sampler_.sample(engine_, run_.vehicles, run_.track);
    if (gps->outcome != GamePlayScript::Outcome::Playing) finish();
}

void Recorder::finish() {
    recording_ = false;
    GamePlayScript* gps = GamePlayScript::instance;
    run_.outcome = gps->outcome == GamePlayScript::Outcome::Won ? "won" : "lost";
    run_.failReason = gps->FailReason;
    run_.clockReading = gps->GameTime;
    run_.secondsUsed = sampler_.used(*gps);
    run_.frames = frameNow();
    run_.steps = step_;
    if (VehicleController* v = drivenVehicle()) run_.where = v->object().position();
    // write reads last_, not run_; a failed write leaves last_ in place, so the run can still be
    // watched.
    last_ = run_;
    write();
    if (onFinished) onFinished(*last_);
}

void Recorder::write() {
    lastWritten_.clear();
    problem_.clear();
    if (folder_.empty()) return;
    const Replay& r = *last_;
    std::string bytes = encode(r);
    try {
        std::filesystem::path last = lastFile(folder_, r.mode, r.level);
        writeAtomically(last, bytes);
        lastWritten_ = last;
        if (r.outcome == "won" && r.mode != "Taxi") {
            std::filesystem::path best = bestFile(folder_, r.mode, r.level);
            bool faster = true;
            try {
                Replay kept = readReplay(best);
                // A kept run that this build refuses, or that was not won, gives way whatever its
                // time. Otherwise the new one must be strictly faster: 41.2 s against a kept 41.2
                // s leaves the old file.
                faster = !refusal(kept, engine_.assets()).empty() || kept.outcome != "won" ||
                         r.secondsUsed < kept.secondsUsed;
            } catch (const ReplayError&) {
                // None kept yet, or a damaged one: this run takes its place.
            }
            if (faster) writeAtomically(best, bytes);
        }
    } catch (const ReplayError& e) {
        // A failed write is kept as the problem and logged, not thrown on. lastWritten_ still
        // names the last file if only the best one failed.
        problem_ = e.what();
        engine_.log().print(std::string("replay: ") + e.what());
    }
}

}  // namespace hw::replay
