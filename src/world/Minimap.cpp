#include "world/Minimap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/tags.hpp"
#include "world/followed_vehicle.hpp"

namespace hw {

namespace {

constexpr int LookEvery = 15;        // frames between searches of the level for its goal
constexpr float EdgeMargin = 0.85f;  // of the picture's half size, where an off-map goal is marked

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

void Minimap::describe(Schema& s) {
    s.field("player", player, Binding::Optional);
    s.field("ShownWith", ShownWith, Binding::Optional);
    s.field("Map", Map, Binding::Optional);
    s.field("GoalMarker", GoalMarker, Binding::Optional);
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
        goal_.reset(nextStageGoal());
    }
    if (goal_ && !goal_->activeInHierarchy()) goal_.reset();
    const SceneObject* goal = goal_.get();
    if (marker->activeSelf() != (goal != nullptr)) marker->setActive(goal != nullptr);
    if (!goal) return;
    glm::vec3 g = goal->position();
    glm::vec2 d(g.x - at.x, g.z - at.z);
    glm::vec3 r = object().right(), u = object().up();
    glm::vec2 across(glm::dot(d, glm::vec2(r.x, r.z)), glm::dot(d, glm::vec2(u.x, u.z)));
    // The picture's half sizes in metres; its shape from the viewport on the 1280x720 reference.
    float halfH = 70, halfW = 70;
    if (const Camera* c = object().getComponent<Camera>()) {
        halfH = c->orthographicSize;
        float h = c->rect.w * 720;
        halfW = h > 0 ? halfH * (c->rect.z * 1280) / h : halfH;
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
    object().setEulerAngles({90, yaw, 0});
    markGoal(at);
}

}  // namespace hw
