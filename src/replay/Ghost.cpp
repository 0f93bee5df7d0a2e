/*
 * Drives a coloured copy of the level's best won run alongside the player and shows at each stage
 * whether the player is ahead or behind. onLateFrame leads: it has load read the replay once, has
 * rigOf build a vehicle's copy when the track first needs it, then blends the pose between the two
 * track points around the clock's used seconds. GhostSetting stores the flag that load reads, so a
 * change made after that single try does not affect a ghost already loaded.
 */
#include "replay/Ghost.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/model.hpp"
#include "platform/render.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"

namespace hw {

void Ghost::describe(Schema& s) {
    s.field("figure", figure, Binding::Optional);
    s.field("box", box, Binding::Optional);
    s.field("color", color);
}

void Ghost::onDestroy() {
    // load creates the root without naming a parent, so it is destroyed here explicitly, together
    // with the rigs below it.
    if (SceneObject* r = root_.get()) engine().destroy(*r);
}

void Ghost::load() {
    // Set before the checks, so a hidden ghost or an unreadable file costs one attempt and not one
    // every frame.
    tried_ = true;
    GamePlayScript* gps = GamePlayScript::instance;
    auto* rec = replay::Recorder::of(engine());
    if (!gps || !rec || rec->folder().empty() || gps->BestLevel < 0) return;
    if (engine().saves().getInt(keys::GhostHidden) == 1) return;
    try {
        replay::Replay r = replay::readReplay(replay::bestFile(rec->folder(), gps->BestMode, gps->BestLevel));
        // A best run of other level data would drive through the new level's walls.
        if (!replay::refusal(r, engine().assets()).empty() || r.outcome != "won" || r.track.empty()) return;
        best_ = std::move(r);
    } catch (const replay::ReplayError&) {
        return;  // none kept yet, or one this game cannot read
    }
    SceneObject& root = engine().scene().createObject("Ghost");
    root_.reset(&root);
    Material& m = root.addComponent<Material>();
    m.color = color;
    material_.reset(&m);
    rigs_.assign(best_->vehicles.size(), Ref<SceneObject>());
    built_.assign(best_->vehicles.size(), false);
}

// A copy of a vehicle's look under the ghost's root: each shape of it, and each modelled mesh as a
// box of its bounds, all in the ghost's material; no bodies, behaviours, cameras or lights. A
// trailer or another vehicle inside it is a rig of its own and is left out.
SceneObject* Ghost::rigOf(std::uint32_t vehicle) {
    if (!best_ || vehicle >= rigs_.size() || !root_.get()) return nullptr;
    if (built_[vehicle]) return rigs_[vehicle].get();
    // Marked before the lookup: a path that finds no object is not searched for again, and later
    // calls return the empty reference.
    built_[vehicle] = true;
    SceneObject* src = engine().scene().findPath(best_->vehicles[vehicle]);
    if (!src) return nullptr;
    SceneObject& rig = engine().scene().createObject("GhostRig", root_.get());
    rigs_[vehicle].reset(&rig);
    // Parts are placed relative to the source vehicle, so moving the rig alone carries them all;
    // for the source object itself the product is the identity.
    const glm::mat4 toRig = glm::inverse(src->worldMatrix());
    std::function<void(SceneObject&)> copy = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (&o != src && (o.getComponent<Trailer>() || o.getComponent<VehicleController>() || o.getComponent<Camera>()))
            return;
        auto add = [&](const std::string& shape, glm::vec3 size, glm::vec3 offset) {
            glm::vec3 scale, at, skew;
            glm::vec4 persp;
            glm::quat turn;
            // A matrix that cannot be taken apart, such as one with a zero scale, yields no part.
            // Skew and perspective are dropped.
            if (!glm::decompose(toRig * o.worldMatrix(), scale, turn, at, skew, persp)) return;
            SceneObject& part = engine().scene().createObject("GhostPart", &rig);
            part.setLocalPosition(at);
            part.setLocalRotation(turn);
            part.setLocalScale(scale);
            MeshRenderer& r = part.addComponent<MeshRenderer>();
            r.shape = shape;
            r.size = size;
            r.offset = offset;
            r.castShadows = false;
            r.setMaterial(material_.get());
        };
        for (MeshRenderer* r : o.getComponents<MeshRenderer>())
            if (r->enabled() && !r->mapOnly) add(r->shape, r->size, r->offset);
        // Bounds from 1 to 3 on an axis give size 2 and offset 2; a flat mesh still gets a
        // thickness of 0.01.
        for (ModelMesh* m : o.getComponents<ModelMesh>())
            if (const ModelMeshData* d = m->meshData(); d && m->enabled())
                add("box", glm::max(d->boundsMax - d->boundsMin, glm::vec3(0.01f)),
                    (d->boundsMin + d->boundsMax) * 0.5f);
        for (std::size_t i = 0; i < o.childCount(); ++i) copy(*o.child(i));
    };
    copy(*src);
    // Stays hidden until onLateFrame activates it and gives it a pose.
    rig.setActive(false);
    return &rig;
}

void Ghost::hideAll() {
    for (auto& r : rigs_)
        if (SceneObject* o = r.get(); o && o->activeSelf()) o->setActive(false);
    shown_ = shownTrailer_ = nullptr;
    if (SceneObject* b = box.get(); b && b->activeSelf()) b->setActive(false);
}

void Ghost::onLateFrame() {
    GamePlayScript* gps = GamePlayScript::instance;
    if (!gps) return;
    // Loading waits for a best level to be named or for the clock to start. If the clock starts
    // first, load finds no level and the ghost stays absent.
    if (!tried_ && (gps->BestLevel >= 0 || gps->TimerStart)) load();
    if (!best_ || !gps->Level.get() || !gps->Level->activeInHierarchy() || !gps->Player.get() ||
        !gps->Player->activeInHierarchy()) {
        hideAll();
        return;
    }
    // Where the best run was at this second of the clock used.
    const auto& track = best_->track;
    float t = clock_.used(*gps);
    // Finds the first point later than t. With points at 2.0 and 2.5 s and t = 2.2, a is the
    // first, b the second and k is 0.4. Before the first point both are that point, and after the
    // last both are the last, so k is 0 and the ghost stands still.
    auto after = std::upper_bound(track.begin(), track.end(), t,
                                  [](float s, const replay::TrackPoint& p) { return s < p.seconds; });
    const replay::TrackPoint& a = after == track.begin() ? track.front() : *(after - 1);
    const replay::TrackPoint& b = after == track.end() ? a : *after;
    float k = b.seconds > a.seconds ? std::clamp((t - a.seconds) / (b.seconds - a.seconds), 0.f, 1.f) : 0.f;
    bool sameRig = a.vehicle == b.vehicle && a.trailer == b.trailer && a.trailerVehicle == b.trailerVehicle;
    // Across a change of vehicle or trailer the two poses belong to different rigs, so a's pose is
    // held until the next point is reached.
    if (!sameRig) k = 0;
    SceneObject* rig = rigOf(a.vehicle);
    SceneObject* trailer = a.trailer ? rigOf(a.trailerVehicle) : nullptr;
    // A rig used at an earlier point would otherwise stay on screen beside the current one.
    for (auto& r : rigs_)
        if (SceneObject* o = r.get(); o && o != rig && o != trailer && o->activeSelf()) o->setActive(false);
    if (rig) {
        if (!rig->activeSelf()) rig->setActive(true);
        rig->setPosition(glm::mix(a.position, b.position, k));
        rig->setRotation(glm::slerp(a.rotation, b.rotation, k));
    }
    if (trailer) {
        if (!trailer->activeSelf()) trailer->setActive(true);
        trailer->setPosition(glm::mix(a.trailerPosition, b.trailerPosition, k));
        trailer->setRotation(glm::slerp(a.trailerRotation, b.trailerRotation, k));
    }
    shown_ = rig;
    shownTrailer_ = trailer;

    // Ahead or behind at the last stage passed, against the best run's second at that stage.
    passed_ += stages_.passed(*gps);
    // passed_ counts from 1 and the list from 0, so the second stage compares with entry 1. Stages
    // beyond the best run's list leave the figure as it was.
    if (passed_ > 0 && std::size_t(passed_) <= best_->stageSeconds.size()) {
        // 41.5 s used against 43.0 s gives -1.5 and reads "AHEAD 1.5 s"; a tie counts as ahead.
        float diff = clock_.used(*gps) - best_->stageSeconds[std::size_t(passed_) - 1];
        if (Text* f = figure.get()) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "%s %.1f s", diff <= 0 ? "AHEAD" : "BEHIND", std::fabs(diff));
            // Said once, at the stage: it keeps the figure of the last stage passed.
            if (std::size_t(passed_) != shownStage_) {
                f->text = buf;
                f->color = diff <= 0 ? glm::vec4(0.45f, 0.95f, 0.5f, 1) : glm::vec4(1, 0.55f, 0.45f, 1);
                shownStage_ = std::size_t(passed_);
            }
        }
        if (SceneObject* bx = box.get(); bx && !bx->activeSelf()) bx->setActive(true);
    }
}

bool Ghost::showing() const { return shown_ != nullptr; }
// The origin is also a possible position, so only showing() tells whether a ghost is on screen.
glm::vec3 Ghost::where() const { return shown_ ? shown_->position() : glm::vec3(0); }

void GhostSetting::describe(Schema& s) {
    s.field("toggle", toggle);
    s.op("Changed", &GhostSetting::Changed);
}

void GhostSetting::onEnable() {
    // The saved flag means hidden, the reverse of the toggle: 1 clears it and any other value sets
    // it. Setting it without notification keeps this refresh from counting as a change.
    if (Toggle* t = toggle.get()) t->setIsOnWithoutNotify(engine().saves().getInt(keys::GhostHidden) != 1);
}

void GhostSetting::Changed() {
    if (Toggle* t = toggle.get()) engine().saves().setInt(keys::GhostHidden, t->isOn() ? 0 : 1);
}

}  // namespace hw
