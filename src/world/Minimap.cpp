#include "world/Minimap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"
#include "shell/tags.hpp"
#include "world/RouteGuide.hpp"
#include "world/followed_vehicle.hpp"

namespace hw {

namespace {

constexpr int LookEvery = 15;        // frames between searches of the level for its goal
constexpr float EdgeMargin = 0.85f;  // of the picture's half size, where an off-map goal is marked
constexpr float ZoomShare = 0.4f;    // of the goal's distance the picture's half size widens to
constexpr float ZoomRate = 1.5f;     // per second, how fast the picture follows

float shownZoom_ = 1;

// What the stages of both modes lead the driven vehicle to.
constexpr std::array<std::string_view, 19> StageTags = {
    tags::Finish,   tags::Pick,       tags::Drop,     tags::Cistern,  tags::Firetruck, tags::FireCar1, tags::FireCar2,
    tags::Food1,    tags::Food2,      tags::Food3,    tags::OnFork,   tags::TankPark,  tags::Car1Park, tags::Car2Park,
    tags::Car3Park, tags::RampLineUp, tags::ForkPark, tags::GoodPick, tags::GoodDrop};

bool isTrigger(const SceneObject& o) {
    for (const Collider* c : o.getComponents<Collider>())
        if (c->isTrigger && c->isActiveAndEnabled()) return true;
    return false;
}

// A coin counts only inside a stage group, where it is a checkpoint of a trail.
SceneObject* firstGoal(SceneObject& o, bool inStage) {
    if (!o.activeInHierarchy()) return nullptr;
    const std::string& tag = o.tag();
    bool stage = std::find(StageTags.begin(), StageTags.end(), tag) != StageTags.end();
    if ((stage || (inStage && tag == tags::Coin)) && isTrigger(o)) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* g = firstGoal(*o.child(i), inStage)) return g;
    return nullptr;
}

}  // namespace

SceneObject* nextStageGoal() {
    GamePlayScript* gps = GamePlayScript::instance;
    SceneObject* root = gps ? gps->Level.get() : nullptr;
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (std::size_t i = 1; i <= 5 && i < root->childCount(); ++i)
        if (SceneObject* g = firstGoal(*root->child(i), true)) return g;
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (i == 0 || i > 5)
            if (SceneObject* g = firstGoal(*root->child(i), false)) return g;
    return nullptr;
}

float Minimap::shownZoom() { return shownZoom_; }

void Minimap::describe(Schema& s) {
    s.field("player", player, Binding::Optional);
    s.field("ShownWith", ShownWith, Binding::Optional);
    s.field("Map", Map, Binding::Optional);
    s.field("GoalMarker", GoalMarker, Binding::Optional);
    s.field("MaxZoom", MaxZoom);
}

SceneObject* Minimap::followed() const {
    if (player.bound()) return player.get();
    return followedVehicle(engine());
}

bool Minimap::overMap(glm::vec3 at) const {
    if (!Map.bound()) return true;
    const SceneObject* ground = Map.get();
    if (!ground) return false;
    const MeshRenderer* shape = ground->getComponent<MeshRenderer>();
    if (!shape) return true;
    glm::vec3 c = ground->position(), half = shape->size * 0.5f;
    return std::abs(at.x - c.x) <= half.x && std::abs(at.z - c.z) <= half.z;
}

void Minimap::show(bool on) {
    if (shown_ == static_cast<int>(on)) return;
    shown_ = on;
    if (Camera* c = object().getComponent<Camera>()) c->setEnabled(on);
    for (std::size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(on);
    sinceLook_ = LookEvery;  // shown again: look for the goal at once
}

// The marker keeps its height under the camera; across the picture it stands over the goal,
// or where the way to it leaves the picture.
void Minimap::markGoal(glm::vec3 at) {
    SceneObject* marker = GoalMarker.get();
    if (!marker) return;
    if (++sinceLook_ >= LookEvery) {
        sinceLook_ = 0;
        // The route guide's goal when there is one (the vehicle driven decides it), so the ring
        // and the route's line lead to the same place.
        const RouteGuide* guide = RouteGuide::instance;
        if (guide && guide->goal() && guide->goal()->trigger)
            goal_.reset(&guide->goal()->trigger->object());
        else
            goal_.reset(nextStageGoal());
        northUp_ = engine().saves().getInt(keys::MinimapNorthUp) == 1;
    }
    if (goal_ && !goal_->activeInHierarchy()) goal_.reset();
    const SceneObject* goal = goal_.get();
    if (marker->activeSelf() != (goal != nullptr)) marker->setActive(goal != nullptr);
    if (!goal) return;
    glm::vec3 g = goal->position();
    glm::vec2 d(g.x - at.x, g.z - at.z);
    glm::vec3 r = object().right(), u = object().up();
    glm::vec2 across(glm::dot(d, glm::vec2(r.x, r.z)), glm::dot(d, glm::vec2(u.x, u.z)));
    // The picture's half sizes in metres; its shape from the viewport on the window as drawn, so
    // the ring stays inside a narrower picture (a 4:3 window) too.
    float halfH = 70, halfW = 70;
    if (const Camera* c = object().getComponent<Camera>()) {
        const Device& d = engine().device();
        halfH = c->orthographicSize;
        float h = c->rect.w * float(std::max(d.screenHeight, 1));
        halfW = h > 0 ? halfH * (c->rect.z * float(std::max(d.screenWidth, 1))) / h : halfH;
    }
    float scale = std::max(std::abs(across.x) / (halfW * EdgeMargin), std::abs(across.y) / (halfH * EdgeMargin));
    if (scale > 1) across /= scale;
    glm::vec3 p = at + glm::vec3(r.x, 0, r.z) * across.x + glm::vec3(u.x, 0, u.z) * across.y;
    marker->setPosition({p.x, marker->position().y, p.z});
}

void Minimap::onLateFrame() {
    SceneObject* p = followed();
    bool wanted = ShownWith.bound() ? ShownWith.get() && ShownWith->activeInHierarchy() : true;
    show(p && wanted && overMap(p->position()));
    if (!p || !shown_) return;
    glm::vec3 at = p->position();
    object().setPosition({at.x, object().position().y, at.z});
    // The yaw from the facing on the ground, so a pitched or rolling vehicle does not tip the map.
    glm::vec3 f = p->forward();
    float yaw = (f.x == 0 && f.z == 0) ? p->eulerAngles().y : glm::degrees(std::atan2(f.x, f.z));
    object().setEulerAngles({90, northUp_ ? 0.f : yaw, 0});
    // North up, the vehicle's marker turns on the still map.
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (SceneObject* m = object().child(i); m->name() == "PlayerMarker") m->setEulerAngles({0, yaw, 0});
    zoomFor(at);
    markGoal(at);
}

// Wider while the goal is far, so the way to it shows; the markers grow with the picture.
void Minimap::zoomFor(glm::vec3 at) {
    Camera* c = object().getComponent<Camera>();
    if (!c) return;
    if (baseSize_ < 0) baseSize_ = c->orthographicSize;
    float want = 1;
    if (const SceneObject* g = goal_.get()) {
        glm::vec3 d = g->position() - at;
        want = std::clamp(ZoomShare * std::hypot(d.x, d.z) / std::max(baseSize_, 1.f), 1.f, std::max(MaxZoom, 1.f));
    }
    float dt = std::min(float(engine().deltaTime()), 0.1f);
    zoom_ += (want - zoom_) * std::min(1.f, ZoomRate * dt);
    c->orthographicSize = baseSize_ * zoom_;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject* m = object().child(i);
        m->setLocalScale(glm::vec3(zoom_));
    }
    shownZoom_ = zoom_;
}

}  // namespace hw
