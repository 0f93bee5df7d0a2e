#pragma once
// The engine context: the running scene, time and the frame, delayed calls and routines, and
// everything that outlives a scene (saved state, engine-wide settings, device, input, log).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/bindings.hpp"
#include "platform/debug_log.hpp"
#include "platform/device.hpp"
#include "platform/factory.hpp"
#include "platform/input.hpp"
#include "platform/save_store.hpp"
#include "platform/scene.hpp"

namespace hw {

class SceneLoader;
struct RoutineState;

// The settings that survive a scene change (the game-time scale is kept by the clock).
struct EngineSettings {
    float listenerVolume = 1;
    int qualityLevel = 0;
    int controlScheme = 0;                     // driving controls: 0 touch buttons, 2 steering wheel
    bool showFps = false;                      // the frame-rate readout
    Bindings bindings = Bindings::defaults();  // keys and controller inputs of the driving and camera actions
    // The settings' sliders: every sound but the music follows soundVolume, the music musicVolume.
    float soundVolume = 1, musicVolume = 1;
};

// A subsystem that takes part in the frame: physics, animation, audio, rendering.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void physicsStep(double /*dt*/) {}  // after every behaviour's onPhysicsStep
    virtual void dispatchPhysicsEvents() {}     // triggers and collisions of that step
    virtual void animate(double /*dt*/) {}      // animations and tweens, after routines
    virtual void render() {}
    virtual void sceneEnding(Scene&) {}
    virtual void sceneStarted(Scene&) {}
};

// An asynchronous scene load: progress stays at most 0.9 until the new scene is ready, and
// done is set when it has replaced the old one.
class AsyncSceneLoad {
public:
    const std::string& scene() const { return scene_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    std::unique_ptr<SceneLoader> loader;
    std::size_t step = 0;
};

// A scene that could not be built or started; the message names file, object and field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Engine {
public:
    struct Options {
        std::filesystem::path assets;
        std::string savePath = ":memory:";
        std::uint64_t seed = 0;
        // -1: each first-mode load draws its weather; 0..3: every load gets this one (--weather).
        int weather = -1;
    };
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- scenes ----
    Scene& scene() { return *scene_; }
    const std::filesystem::path& assets() const { return options_.assets; }
    int weather() const { return options_.weather; }
    // Builds and starts a scene at once, replacing the current one. Throws SceneError.
    void loadSceneNow(const std::string& name);
    // The synchronous load of the game: the scene is replaced at the end of this frame.
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
    // Copies: of a template or resource by name, or of a live object; without a parent the
    // copy is a root of the scene.
    SceneObject* instantiate(const std::string& templateName, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Destroyed at the end of the frame.
    void destroy(SceneObject& object);
    // Destroys the scene (its onDestroy callbacks run) and stops the frame loop.
    void shutdown();

    // ---- the frame ----
    void frame(double realDelta);
    std::uint64_t frameCount() const { return frame_; }
    double time() const { return gameTime_; }
    double deltaTime() const { return gameDelta_; }
    double realTime() const { return realTime_; }
    double realDeltaTime() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    static constexpr double fixedDeltaTime = 0.02;
    bool inPhysicsStep() const { return inPhysicsStep_; }
    // Where the last frame's time went, by phase (milliseconds of the steady clock), for the
    // bench's list of slow frames. `render` holds the systems' render hooks (the window's
    // drawing), `load` the scene loads and their steps; `physicsWorld` and `physicsEvents` are the
    // parts of `physics` the world's steps and the calls of their contacts took (the rest is the
    // behaviours' physics steps).
    struct FrameTiming {
        int physicsSteps = 0;
        double starts = 0, physics = 0, physicsWorld = 0, physicsEvents = 0, behaviours = 0, delayed = 0, animate = 0,
               late = 0, render = 0, routines = 0, destroys = 0, load = 0;
        // The system whose physics steps took longest (the world, the vehicles, a driving bot).
        const EngineSystem* slowestSystem = nullptr;
        double slowestSystemMs = 0;
    };
    const FrameTiming& lastFrameTiming() const { return timing_; }
    // The clocks as they stand between frames. A replay puts them back before it loads the
    // recorded scene, so the physics steps fall on the same frames and timers end on the same
    // frames as in the run it repeats.
    struct ClockState {
        std::uint64_t frame = 0;
        double gameTime = 0, realTime = 0, physicsDebt = 0;
        float timeScale = 1;
    };
    ClockState clockState() const { return {frame_, gameTime_, realTime_, physicsDebt_, timeScale_}; }
    void restoreClock(const ClockState& c);

    // ---- what outlives a scene ----
    SaveStore& saves() { return *saves_; }
    EngineSettings& settings() { return settings_; }
    Device& device() { return device_; }
    Input& input() { return input_; }
    DebugLog& log() { return log_; }
    std::mt19937_64& random() { return random_; }
    // Whole number in [min, max), like the game's random range.
    int randomRange(int min, int max);
    float randomRange(float min, float max);
    Factory& factory() { return factory_; }
    // Every sound started in this run, "Object: clip", for headless checks.
    std::vector<std::string>& playedSounds() { return playedSounds_; }
    // Template files read so far, by path: each is read once however often it is copied.
    std::unordered_map<std::string, Json>& templateCache() { return templates_; }

    void addSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- calls into game code ----
    // Runs an operation by name on a component; false (with a log line) when it has none.
    bool callOp(Component& c, std::string_view op, const OpArg& arg = {});
    // Runs fn and turns a fault in game code into one log line.
    template <class F>
    void guarded(const Component& c, const char* what, F&& fn) noexcept;
    void reportFault(const Component* c, const char* what, const std::string& message);
    // A scene that could not be built stops the game: the runner reads this after each frame.
    const std::string& fatalError() const { return fatal_; }
    void setFatalError(std::string message) { fatal_ = std::move(message); }

    // ---- used by components and objects ----
    void scheduleCall(Behaviour& b, std::string_view op, double delay);
    RoutineId startRoutine(Behaviour& b, Routine routine);
    void activated(SceneObject& root);
    void deactivated(SceneObject& root, const std::vector<SceneObject*>& changed);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void componentAttached(Component& c);
    void destroyTree(SceneObject& root);
    std::size_t liveBehaviourCount() const;

private:
    struct DelayedCall {
        double due;  // game time at which it runs, less the slack of a timed wait
        std::uint64_t seq;
        std::uint64_t frame;  // frame in which it was scheduled
        Ref<Behaviour> target;
        std::string op;
    };
    void runStarts();
    void runPhysicsStep();
    template <class F>
    void forEachLive(F&& fn);
    void runDelayedCalls();
    void resumeRoutines(bool endOfFrame);
    void resumeRoutine(const std::shared_ptr<RoutineState>& state);
    void processDestroys();
    void processSceneChange();
    void stepAsyncLoad();
    void replaceScene(std::unique_ptr<Scene> next);
    SceneObject* adoptCopy(std::unique_ptr<SceneObject> root, SceneObject* parent);
    void startScene();
    void endScene();
    void addLive(Behaviour& b);
    void removeLive(Behaviour& b);
    void compactLive();

    Options options_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SaveStore> saves_;
    EngineSettings settings_;
    Device device_;
    Input input_;
    DebugLog log_;
    std::mt19937_64 random_;
    Factory factory_;
    std::unordered_map<std::string, Json> templates_;
    std::vector<std::string> playedSounds_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::uint64_t frame_ = 0;
    double gameTime_ = 0, gameDelta_ = 0, realTime_ = 0, realDelta_ = 0, physicsDebt_ = 0;
    float timeScale_ = 1;
    bool inPhysicsStep_ = false;
    FrameTiming timing_;

    std::vector<Behaviour*> live_;  // nulls are compacted at the start of a frame
    std::size_t liveHoles_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<DelayedCall> calls_;  // a heap on (due, seq)
    std::uint64_t callSeq_ = 0;
    std::vector<std::weak_ptr<RoutineState>> routines_;
    RoutineId nextRoutineId_ = 0;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::string pendingScene_;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    std::string fatal_;
};

template <class F>
void Engine::guarded(const Component& c, const char* what, F&& fn) noexcept {
    try {
        fn();
    } catch (const SceneError& e) {
        fatal_ = e.what();
    } catch (const std::exception& e) {
        reportFault(&c, what, e.what());
    }
}

struct RoutineState {
    RoutineId id = 0;
    Routine::Handle handle;
    Ref<Behaviour> owner;
    bool stopped = false;
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

}  // namespace hw
