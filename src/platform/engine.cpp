/*
 * Owns the running scene, the clocks and the systems, and calls the behaviours in a fixed order
 * each frame: starts, physics steps, onFrame, delayed calls, routines, animation, late callbacks,
 * rendering, end-of-frame routines, destroys, scene changes. Callbacks may create, activate or
 * destroy objects while a list is being walked, so work is queued or collected first, held through
 * expiring handles and checked again before use. The flags created_, live_ and started_ keep
 * onCreate and onStart to one run and pair onEnable with onDisable. destroy and loadScene just
 * record a request, carried out near the end of the frame.
 */
#include "platform/engine.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "platform/scene_loader.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_sounds.hpp"

namespace hw {

void registerPlatformClasses(Factory& factory);

Engine::Engine(Options options) : options_(std::move(options)), random_(options_.seed) {
    saves_ = std::make_unique<SaveStore>(options_.savePath);
    if (!saves_->problem().empty()) std::fprintf(stderr, "haulworks: %s\n", saves_->problem().c_str());
    // An empty running scene is in place from the start, so code that uses *scene_, such as
    // instantiate, works before the first load.
    scene_ = std::make_unique<Scene>("");
    scene_->engine_ = this;
    scene_->running_ = true;
    registerPlatformClasses(factory_);
    addSystem(std::make_unique<AnimationSystem>());
    // The package reads the driver's controls before the world steps the vehicles.
    addSystem(std::make_unique<VehiclePackage>(*this));
    addSystem(std::make_unique<PhysicsWorld>(*this));
    addSystem(std::make_unique<VehicleSoundSystem>());
}

// Ends the scene while the systems, factory and log are still alive, because onDisable and
// onDestroy callbacks may use them.
Engine::~Engine() { shutdown(); }

// ---- scenes ---------------------------------------------------------------------------------

void Engine::loadSceneNow(const std::string& name) {
    // The new scene is loaded before replaceScene touches the old one, so a load that throws
    // leaves the running scene as it was.
    replaceScene(SceneLoader::load(*this, name));
    pendingScene_.clear();
}

// Keeps one name: a second request in the same frame overwrites the first. The swap waits for
// processSceneChange, so the caller's own object is not destroyed under it.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->scene_ = name;
    load->loader = std::make_unique<SceneLoader>(*this, name);
    // The engine follows one background load at a time; starting another replaces the one it was
    // stepping.
    asyncLoad_ = load;
    return load;
}

// Does one loader step per frame. Progress stays at or below 0.9 until the swap and becomes 1
// after it: a loader half done shows 0.45. The swap comes a frame after loading finishes, which
// lets the running scene see 0.9 first.
void Engine::stepAsyncLoad() {
    if (!asyncLoad_) return;
    // This copy keeps the load alive after asyncLoad_ is reset, here and again in replaceScene.
    auto load = asyncLoad_;
    if (load->progress_ >= 0.9f) {
        // Ready since the last frame: now it replaces the running scene.
        asyncLoad_.reset();
        replaceScene(load->loader->take());
        load->loader.reset();
        load->progress_ = 1;
        load->done_ = true;
        return;
    }
    bool finished = load->loader->step();
    load->progress_ = finished ? 0.9f : std::min(0.9f, 0.9f * load->loader->fractionDone());
}

void Engine::processSceneChange() {
    if (pendingScene_.empty()) return;
    // The name is taken out before loading, so a loadScene call made by the new scene's callbacks
    // is kept for the next frame and not wiped.
    std::string name = std::exchange(pendingScene_, {});
    replaceScene(SceneLoader::load(*this, name));
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    endScene();
    scene_ = std::move(next);
    scene_->engine_ = this;
    // Reset between the two scenes: a background load begun by the old scene ends here, while one
    // begun by the new scene's callbacks survives.
    asyncLoad_.reset();
    startScene();
}

void Engine::startScene() {
    Scene& s = *scene_;
    s.running_ = true;
    std::vector<SceneObject*> order;
    for (auto& r : s.roots_) r->refreshHierarchyFlag(true, order);
    // Handles, not raw pointers, because a callback in the passes below may lead to a component
    // being gone by its turn.
    std::vector<Ref<Component>> comps;
    for (SceneObject* o : order)
        if (o->activeInHierarchy())
            for (auto& c : o->components_) comps.emplace_back(c.get());
    // All creations first, so every published instance exists before anything is enabled.
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->created_ || !c->object().activeInHierarchy()) continue;
        // Set before the call, so that an activation triggered inside onCreate cannot run it a
        // second time. Disabled components are created too; enabled_ matters only in the next
        // pass.
        c->created_ = true;
        guarded(*c, "onCreate", [&] { c->onCreate(); });
    }
    for (auto& r : comps) {
        Component* c = r.get();
        // live_ may already be set here, when an onCreate activated the object and
        // componentAttached enabled it.
        if (c && c->enabled_ && !c->live_ && c->object().activeInHierarchy()) enableComponent(*c);
    }
    for (auto& sys : systems_) sys->sceneStarted(s);
}

// Systems hear of the end first, while the objects still exist. Roots are destroyed until none is
// left, which also takes roots added by an onDestroy. Pending destroys, starts and delayed calls
// are then dropped, so none reaches the next scene.
void Engine::endScene() {
    if (!scene_) return;
    for (auto& sys : systems_) sys->sceneEnding(*scene_);
    while (scene_->rootCount()) destroyTree(*scene_->root(0));
    destroyQueue_.clear();
    startQueue_.clear();
    calls_.clear();
    std::erase_if(routines_, [](auto& w) { return w.expired(); });
}

void Engine::shutdown() {
    endScene();
    scene_ = std::make_unique<Scene>("");
    scene_->engine_ = this;
    scene_->running_ = true;
}

// A template that fails to build is logged as a fault and gives null, so callers must check the
// result.
SceneObject* Engine::instantiate(const std::string& templateName, SceneObject* parent) {
    std::unique_ptr<SceneObject> root;
    try {
        root = SceneLoader::buildTemplate(*this, templateName, *scene_);
    } catch (const std::exception& e) {
        log_.fault(std::string("copy of template '") + templateName + "' failed: " + e.what());
        return nullptr;
    }
    return adoptCopy(std::move(root), parent);
}

// Links the finished tree to its parent or scene before any callback runs, so onCreate can already
// look upwards. If no active flag changed, as for a copy under an inactive parent, no callbacks
// run yet; creation waits for the first activation.
SceneObject* Engine::adoptCopy(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject* out = root.get();
    if (parent) {
        root->parent_ = parent;
        root->setScene(parent->scene_);
        parent->children_.push_back(std::move(root));
    } else {
        scene_->adoptRoot(std::move(root));
    }
    std::vector<SceneObject*> changed;
    out->refreshHierarchyFlag(parent ? parent->activeInHierarchy() : true, changed);
    if (!changed.empty()) activated(*out);
    return out;
}

namespace {
struct CopyMap final : RemapContext {
    std::unordered_map<const SceneObject*, SceneObject*> map;
    // Null means the object lies outside the copied tree.
    SceneObject* copyOf(const SceneObject* o) const override {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};
}  // namespace

// Copies in two passes. The first builds the whole tree and records which object became which; the
// second copies the fields and remaps them. The map must be complete first, because a field may
// refer to an object that comes later in the tree. Lifecycle flags are not copied, so the copy
// gets its own onCreate and onStart.
SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
    CopyMap copies;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<std::unique_ptr<SceneObject>(const SceneObject&, const std::string&)> copy =
        [&](const SceneObject& from, const std::string& name) {
            auto to = std::make_unique<SceneObject>(name);
            copies.map[&from] = to.get();
            to->tag_ = from.tag_;
            to->activeSelf_ = from.activeSelf_;
            to->localPosition_ = from.localPosition_;
            to->localRotation_ = from.localRotation_;
            to->localScale_ = from.localScale_;
            for (auto& c : from.components_) {
                auto made = factory_.make(c->className_);
                if (!made) {
                    // The copy goes on without this component, and no pair is recorded for it, so
                    // the field pass skips it as well.
                    log_.fault("copy of '" + from.path() + "': component " + c->className_ + " cannot be copied");
                    continue;
                }
                made->object_ = to.get();
                made->enabled_ = c->enabled_;
                made->setLifeName(name + "/" + c->className_);
                pairs.emplace_back(c.get(), made.get());
                to->components_.push_back(std::move(made));
            }
            for (auto& ch : from.children_) {
                auto child = copy(*ch, ch->name_);
                child->parent_ = to.get();
                to->children_.push_back(std::move(child));
            }
            return to;
        };
    // Only the root's name changes: "Crate" becomes "Crate(Clone)", while its children keep their
    // names.
    auto root = copy(original, original.name_ + "(Clone)");
    for (auto& [from, to] : pairs) {
        Schema a, b;
        const_cast<Component*>(from)->describe(a);
        to->describe(b);
        // Fields are matched by position, so describe must list the same fields in the same order
        // for both objects of a class.
        for (std::size_t i = 0; i < a.fields().size() && i < b.fields().size(); ++i) {
            b.fields()[i]->copyFrom(*a.fields()[i]);
            b.fields()[i]->remap(copies);
        }
    }
    return adoptCopy(std::move(root), parent);
}

void Engine::destroy(SceneObject& object) {
    // The flag makes repeated calls harmless, and destroyTree sets it on the whole tree, so an
    // onDestroy that destroys its own child queues nothing.
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(&object);
}

// Runs until the queue stays empty, so objects queued by an onDestroy go in the same frame. If a
// parent and its child are both queued, the child is skipped here and goes with the parent, which
// keeps its callbacks to one run.
void Engine::processDestroys() {
    while (!destroyQueue_.empty()) {
        auto queue = std::exchange(destroyQueue_, {});
        for (auto& r : queue) {
            SceneObject* o = r.get();
            if (!o) continue;
            bool underQueued = false;
            for (auto* p = o->parent_; p; p = p->parent_)
                if (p->destroyQueued_) underQueued = true;
            if (!underQueued) destroyTree(*o);
        }
    }
}

// Order matters: onDisable runs across the tree first, then onDestroy from parent to children, and
// only then is the tree unlinked and freed. Handles to its objects therefore still work inside
// both callbacks. Components whose onCreate never ran get no onDestroy.
void Engine::destroyTree(SceneObject& root) {
    if (root.activeInHierarchy_) {
        std::vector<SceneObject*> changed;
        root.refreshHierarchyFlag(false, changed);
        deactivated(root, changed);
    }
    std::vector<Ref<Component>> created;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        o.destroyQueued_ = true;
        for (auto& c : o.components_)
            if (c->created_) created.emplace_back(c.get());
        for (auto& ch : o.children_) collect(*ch);
    };
    collect(root);
    for (auto& r : created)
        if (Component* c = r.get()) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->stopAllRoutines();
            guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        }
    // Handles expire here: everything below is freed with its owner.
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* p = root.parent_) {
        auto& kids = p->children_;
        for (auto it = kids.begin(); it != kids.end(); ++it)
            if (it->get() == &root) {
                owned = std::move(*it);
                kids.erase(it);
                break;
            }
    } else if (root.scene_) {
        if (root.scene_->ids_.count(root.id_)) root.scene_->ids_.erase(root.id_);
        owned = root.scene_->releaseRoot(&root);
    }
    if (owned && owned->scene_) {
        Scene* s = owned->scene_;
        std::function<void(SceneObject&)> forget = [&](SceneObject& o) {
            if (!o.id_.empty()) s->ids_.erase(o.id_);
            for (auto& ch : o.children_) forget(*ch);
        };
        // Removes the ids of the whole subtree from the scene's lookup, which would otherwise keep
        // entries for freed objects.
        forget(*owned);
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void Engine::activated(SceneObject& root) {
    // Collected before any callback runs, since callbacks may change the tree. Unlike startScene,
    // this goes component by component: one component's onEnable can run before the next one's
    // onCreate.
    std::vector<Ref<SceneObject>> order;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (!o.activeInHierarchy_) return;
        order.emplace_back(&o);
        for (auto& ch : o.children_) collect(*ch);
    };
    collect(root);
    for (auto& r : order) {
        SceneObject* o = r.get();
        if (!o) continue;
        // Indexed, with the size read again each time, so a component added by a callback is
        // reached and growth of the vector does no harm.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;
            componentAttached(*o->components_[i]);
        }
    }
}

void Engine::componentAttached(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        guarded(c, "onCreate", [&] { c.onCreate(); });
    }
    // Checked after onCreate, which may have disabled the component or deactivated its object.
    if (c.enabled_ && !c.live_ && c.object().activeInHierarchy()) enableComponent(c);
}

void Engine::deactivated(SceneObject&, const std::vector<SceneObject*>& changed) {
    std::vector<Ref<SceneObject>> order(changed.begin(), changed.end());
    for (auto& r : order) {
        SceneObject* o = r.get();
        // An earlier onDisable may have activated this object again; its components then stay
        // live.
        if (!o || o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Routines stop even on a behaviour that is disabled already, for which
            // disableComponent returns early.
            if (auto* b = dynamic_cast<Behaviour*>(&c)) b->stopAllRoutines();
            disableComponent(c);
        }
    }
}

void Engine::enableComponent(Component& c) {
    if (c.live_) return;
    // Set before onEnable, so enabling again from inside the callback does nothing.
    c.live_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        addLive(*b);
        // onEnable runs at once, but onStart waits for runStarts. The two flags allow one queue
        // entry at a time and no entry after onStart has run.
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.emplace_back(b);
        }
    }
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) removeLive(*b);
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Engine::addLive(Behaviour& b) {
    b.liveSlot_ = live_.size();
    live_.push_back(&b);
}

// Leaves a hole instead of erasing, because forEachLive may be walking the list by index. With A,
// B, C in slots 0 to 2, removing B gives A, null, C; compactLive later moves C to slot 1.
void Engine::removeLive(Behaviour& b) {
    if (b.liveSlot_ < live_.size() && live_[b.liveSlot_] == &b) {
        live_[b.liveSlot_] = nullptr;
        ++liveHoles_;
    }
    b.liveSlot_ = SIZE_MAX;
}

// Moves entries, so it must not run during a forEachLive pass; frame calls it before the first
// one.
void Engine::compactLive() {
    if (!liveHoles_) return;
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveSlot_ = i;
    liveHoles_ = 0;
}

std::size_t Engine::liveBehaviourCount() const { return live_.size() - liveHoles_; }

// ---- the frame ------------------------------------------------------------------------------

void Engine::setTimeScale(float scale) { timeScale_ = std::isfinite(scale) ? std::max(0.f, scale) : 1.f; }

// The upper end is excluded: (0, 3) gives 0, 1 or 2. An empty or reversed range gives min.
int Engine::randomRange(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

float Engine::randomRange(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(random_);
}

template <class F>
void Engine::forEachLive(F&& fn) {
    // The size is fixed at the start, so behaviours enabled during the pass wait for the next one.
    // Slots are read afresh because a callback may grow the list or leave holes. Requiring
    // started_ keeps onFrame from running before onStart.
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = live_[i];
        if (b && b->started_ && b->live_) fn(*b);
    }
}

// Delayed calls hold absolute due times, so any still pending are measured against the restored
// clock.
void Engine::restoreClock(const ClockState& c) {
    frame_ = c.frame;
    gameTime_ = c.gameTime;
    realTime_ = c.realTime;
    physicsDebt_ = c.physicsDebt;
    timeScale_ = c.timeScale;
}

void Engine::frame(double realDelta) {
    // A bad time step counts as zero, so the clocks cannot run backwards or turn into NaN.
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    ++frame_;
    realDelta_ = realDelta;
    realTime_ += realDelta;
    gameDelta_ = realDelta * timeScale_;
    gameTime_ += gameDelta_;
    compactLive();

    using clock = std::chrono::steady_clock;
    timing_ = {};
    auto mark = clock::now();
    // The time since the last mark into `phase`.
    auto lap = [&](double& phase) {
        auto now = clock::now();
        phase += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };
    runStarts();
    lap(timing_.starts);
    physicsDebt_ += gameDelta_;
    // Whole fixed steps are paid off and the rest carries over: with a step of 0.02 s, a frame of
    // 0.05 s runs two steps and leaves 0.01. The small tolerance keeps rounding from putting off a
    // step that is due. At time scale 0 no debt is added, while onFrame and real-time waits go on.
    while (physicsDebt_ >= fixedDeltaTime - 1e-9) {
        physicsDebt_ -= fixedDeltaTime;
        runPhysicsStep();
        ++timing_.physicsSteps;
    }
    lap(timing_.physics);
    forEachLive([this](Behaviour& b) { guarded(b, "onFrame", [&] { b.onFrame(); }); });
    lap(timing_.behaviours);
    runDelayedCalls();
    resumeRoutines(false);
    lap(timing_.delayed);
    for (auto& s : systems_) s->animate(gameDelta_);
    lap(timing_.animate);
    forEachLive([this](Behaviour& b) { guarded(b, "onLateFrame", [&] { b.onLateFrame(); }); });
    lap(timing_.late);
    for (auto& s : systems_) s->render();
    lap(timing_.render);
    resumeRoutines(true);
    lap(timing_.routines);

    processDestroys();
    lap(timing_.destroys);
    try {
        stepAsyncLoad();
        processSceneChange();
    } catch (const SceneError& e) {
        // A scene that cannot be loaded does not throw out of the frame; its message is kept in
        // fatal_.
        fatal_ = e.what();
    }
    lap(timing_.load);
    // Comes last, after the callbacks and any scene change have had this frame's input.
    input_.endFrame();
}

void Engine::runStarts() {
    // Repeats until the queue stays empty, so behaviours enabled by an onStart also start before
    // this frame's physics and onFrame.
    while (!startQueue_.empty()) {
        auto queue = std::exchange(startQueue_, {});
        for (auto& r : queue) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->live_) continue;  // queued again when it is next enabled
            b->started_ = true;
            guarded(*b, "onStart", [&] { b->onStart(); });
        }
    }
}

void Engine::runPhysicsStep() {
    inPhysicsStep_ = true;
    // Behaviours go first, so what they set is in place when the systems step the world.
    forEachLive([this](Behaviour& b) { guarded(b, "onPhysicsStep", [&] { b.onPhysicsStep(); }); });
    using clock = std::chrono::steady_clock;
    auto world = clock::now();
    for (auto& s : systems_) {
        auto begun = clock::now();
        s->physicsStep(fixedDeltaTime);
        double ms = std::chrono::duration<double, std::milli>(clock::now() - begun).count();
        if (ms > timing_.slowestSystemMs) timing_.slowestSystemMs = ms, timing_.slowestSystem = s.get();
    }
    auto events = clock::now();
    // Events go out after every system has stepped, so their handlers see the finished step.
    for (auto& s : systems_) s->dispatchPhysicsEvents();
    timing_.physicsWorld += std::chrono::duration<double, std::milli>(events - world).count();
    timing_.physicsEvents += std::chrono::duration<double, std::milli>(clock::now() - events).count();
    inPhysicsStep_ = false;
}

// ---- delayed calls --------------------------------------------------------------------------

namespace {
// Turned round on purpose: the std heap functions keep the greatest element in front, and this
// makes that the earliest call. Calls due at the same time run in the order they were scheduled,
// by seq.
template <class C>
bool later(const C& a, const C& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

void Engine::scheduleCall(Behaviour& b, std::string_view op, double delay) {
    // An unknown name is reported now, while the caller is still at hand, rather than when the
    // call comes due.
    if (!factory_.opsOf(b).findOp(op)) {
        log_.fault(b.label() + ": no operation '" + std::string(op) + "' to call later");
        return;
    }
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    // The frame number is stored so that a call with no delay waits for the next frame. The slack
    // taken off is the one resumeRoutines uses, so calls and routine waits of equal length come
    // due alike.
    calls_.push_back(
        {gameTime_ + delay - timedWaitSlack(delay), callSeq_++, frame_, Ref<Behaviour>(&b), std::string(op)});
    std::push_heap(calls_.begin(), calls_.end(), later<DelayedCall>);
}

void Engine::runDelayedCalls() {
    // Due calls are taken off the heap before any runs, since an operation may schedule more. One
    // scheduled in frame 10 with delay 0 is due at once, goes back on the heap, and runs in frame
    // 11.
    std::vector<DelayedCall> ready, notYet;
    while (!calls_.empty() && calls_.front().due <= gameTime_) {
        std::pop_heap(calls_.begin(), calls_.end(), later<DelayedCall>);
        DelayedCall c = std::move(calls_.back());
        calls_.pop_back();
        (c.frame == frame_ ? notYet : ready).push_back(std::move(c));
    }
    for (auto& c : notYet) {
        calls_.push_back(std::move(c));
        std::push_heap(calls_.begin(), calls_.end(), later<DelayedCall>);
    }
    for (auto& c : ready)
        if (Behaviour* b = c.target.get()) callOp(*b, c.op);
}

bool Engine::callOp(Component& c, std::string_view op, const OpArg& arg) {
    const OpInfo* info = factory_.opsOf(c).findOp(op);
    if (!info) {
        log_.fault(c.label() + ": no operation '" + std::string(op) + "'");
        return false;
    }
    guarded(c, info->name.c_str(), [&] { info->call(c, arg); });
    // True says that the operation exists and was called, not that it succeeded.
    return true;
}

void Engine::reportFault(const Component* c, const char* what, const std::string& message) {
    // Gives, for example, "Truck/Horn.onFrame: bad value"; the log prints each distinct text once.
    log_.fault((c ? c->label() : std::string("?")) + "." + what + ": " + message);
}

// ---- routines -------------------------------------------------------------------------------

RoutineId Engine::startRoutine(Behaviour& b, Routine routine) {
    if (!b.object().activeInHierarchy()) {
        log_.fault(b.label() + ": a routine cannot start while its object is inactive");
        return 0;
    }
    auto state = std::make_shared<RoutineState>();
    state->id = ++nextRoutineId_;
    state->handle = routine.release();
    state->owner.reset(&b);
    if (!state->handle) return 0;
    state->handle.promise().engine = this;
    // The behaviour owns the state and the engine's list only watches it. Both are filled before
    // the first resume, because the routine runs up to its first wait inside this call and may
    // stop itself or finish there.
    b.routines_.push_back(state);
    routines_.push_back(state);
    RoutineId id = state->id;
    resumeRoutine(state);
    return id;
}

// Runs the routine to its next wait. At its end a SceneError becomes fatal, other standard
// exceptions become faults, and the owner lets go of the state; the caller's shared pointer keeps
// it alive until this returns.
void Engine::resumeRoutine(const std::shared_ptr<RoutineState>& s) {
    s->handle.resume();
    if (!s->handle.done()) return;
    s->stopped = true;
    Behaviour* owner = s->owner.get();
    if (auto err = s->handle.promise().error) {
        try {
            std::rethrow_exception(err);
        } catch (const SceneError& e) {
            fatal_ = e.what();
        } catch (const std::exception& e) {
            reportFault(owner, "routine", e.what());
        }
    }
    if (owner) owner->forgetRoutine(s.get());
}

void Engine::resumeRoutines(bool endOfFrame) {
    std::erase_if(routines_, [](auto& w) {
        auto s = w.lock();
        return !s || s->stopped;
    });
    std::size_t n = routines_.size();
    // Routines started during this pass lie beyond n and wait for a later one. The second bound
    // covers a resumed routine that shrinks the list, as endScene does.
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        // Holds the state while it runs, even if the routine stops itself.
        auto s = routines_[i].lock();
        if (!s || s->stopped || !s->owner) continue;
        const Wait& w = s->handle.promise().wait;
        bool due = false;
        if (endOfFrame) {
            // There is no frame check here, so a wait for the end of the frame begun in onFrame
            // ends in the same frame.
            due = w.kind == Wait::EndOfFrame;
        } else if (w.frame < frame_) {
            double slack = timedWaitSlack(w.seconds);
            due = w.kind == Wait::NextFrame || (w.kind == Wait::GameTime && w.until - slack <= gameTime_) ||
                  (w.kind == Wait::RealTime && w.until - slack <= realTime_);
        }
        if (due) resumeRoutine(s);
    }
}

}  // namespace hw
