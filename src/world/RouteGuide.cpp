#include "world/RouteGuide.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"
#include "world/Minimap.hpp"
#include "world/followed_vehicle.hpp"

namespace hw {

namespace {

constexpr double GoalLookEvery = 0.25;  // s of game time
constexpr double RetryAfter = 2;        // s after a plan that found no way
constexpr double MinReplan = 0.5;       // s between two plans for leaving the way
constexpr double NoProgressFor = 5;     // s along the way without getting nearer: plan afresh
constexpr double PassAfter = 6;         // s stood in a goal that stays: the next one is shown

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

void show(SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// A stage's own short name, else one for its kind of trigger.
std::string defaultStep(const nav::RouteGoal& g) {
    const SceneObject* o = g.trigger ? &g.trigger->object() : nullptr;
    std::string tag = o ? o->tag() : std::string();
    if (tag == "Coin") return "Follow the coins";
    if (tag == "pick" || tag == "GoodPick" || tag == "GoodPickArea") return "Drive to the pick-up";
    if (tag == "drop" || tag == "GoodDrop" || tag == "GoodDropArea") return "Drive to the drop";
    if (tag == "Finish") return "Drive to the finish";
    if (tag == "TankPark" || tag == "Car1Park" || tag == "Car2Park" || tag == "Car3Park" || tag == "ForkPark")
        return "Park in the marked bay";
    if (tag == "RampLineUp") return "Line up with the ramp";
    if (tag == "Food1" || tag == "Food2" || tag == "Food3") return "Drive to the customer";
    if (tag == "Cistern" || tag == "Firetruck") return "Drive to the trailer";
    if (tag == "FireCar1" || tag == "FireCar2") return "Drive to the fire";
    return "Drive to the marker";
}

}  // namespace

void StageStep::describe(Schema& s) { s.field("Text", Text); }

RouteGuide* RouteGuide::instance = nullptr;

void RouteGuide::describe(Schema& s) {
    s.field("ShownWith", ShownWith, Binding::Optional);
    s.field("Chevrons", Chevrons, Binding::Optional);
    s.field("Beacon", Beacon, Binding::Optional);
    s.field("MapLine", MapLine, Binding::Optional);
    s.field("StepBox", StepBox, Binding::Optional);
    s.field("SpeedBox", SpeedBox, Binding::Optional);
    s.field("StepText", StepText, Binding::Optional);
    s.field("SpeedText", SpeedText, Binding::Optional);
    s.field("GearText", GearText, Binding::Optional);
    s.field("ChevronStart", ChevronStart);
    s.field("ChevronSpacing", ChevronSpacing);
    s.field("MapLineHeight", MapLineHeight);
    s.field("LeaveDistance", LeaveDistance);
    s.field("MapLineReach", MapLineReach);
}

void RouteGuide::onCreate() {
    instance = this;
    nav::NavMap::attach(engine());
}
void RouteGuide::onDestroy() {
    if (instance == this) instance = nullptr;
}

std::string RouteGuide::formatStep(const std::string& what, float metres) {
    char buf[48];
    if (metres < 0)
        return what;
    else if (metres >= 995)
        std::snprintf(buf, sizeof buf, "%.1f km", metres / 1000);
    else
        std::snprintf(buf, sizeof buf, "%d m", std::max(0, int(std::lround(metres / 10)) * 10));
    return what + " \xC2\xB7 " + buf;
}

const char* RouteGuide::gearOf(float kmh, float throttle) {
    if (kmh < -0.5f) return "R";
    if (std::fabs(kmh) < 0.5f && throttle < 0.05f) return "N";
    return "D";
}

float RouteGuide::distanceLeft() const {
    if (!goal_) return -1;
    if (!route_.empty() && progress_ < route_.left.size()) return route_.left[progress_];
    if (VehicleController* v = vehicle_.get()) return glm::length(flat(v->object().position()) - flat(goal_->point));
    return -1;
}

VehicleController* RouteGuide::followed() const {
    SceneObject* o = followedVehicle(engine());
    return o ? o->getComponent<VehicleController>() : nullptr;
}

// The goal as the mission leads: looked at a few times a second; one stood in for a while that
// stays is passed over (it has fired, or waits for something else), as the bot does.
void RouteGuide::findGoal(VehicleController& v) {
    double t = engine().time();
    if (goal_ && goal_->inside(flat(v.object().position())) && !goal_->passThrough) {
        if (insideSince_ < 0) insideSince_ = t;
        if (t - insideSince_ > PassAfter) {
            if (Collider* c = goal_->trigger.get()) passed_.push_back(c);
            insideSince_ = -1;
            nextGoalLook_ = 0;
        }
    } else {
        insideSince_ = -1;
    }
    if (t < nextGoalLook_) return;
    nextGoalLook_ = t + GoalLookEvery;
    nav::RouteGoal g;
    if (!nav::findRouteGoal(engine(), kind_, passed_, g)) {
        if (goal_) {
            goal_.reset();
            route_ = nav::Route();
            ++version_;
        }
        return;
    }
    bool same =
        goal_ && goal_->trigger == g.trigger.get() && goal_->name == g.name && glm::length(goal_->point - g.point) < 3;
    if (same) {
        goal_->point = g.point;
        return;
    }
    goal_ = g;
    wantPlan_ = true;
    nextPlanTry_ = 0;
}

void RouteGuide::plan(VehicleController& v) {
    double t = engine().time();
    lastPlan_ = t;
    wantPlan_ = false;
    ++plans_;
    std::string why;
    nav::Route r;
    nav::RigShape rig = nav::readRig(engine(), v, kind_);
    if (planner_.plan(engine(), v, kind_, rig, *goal_, {}, r, why)) {
        route_ = std::move(r);
    } else {
        route_ = nav::Route();
        nextPlanTry_ = t + RetryAfter;
        wantPlan_ = true;
    }
    ++version_;
    progress_ = 0;
    bestLeft_ = route_.length();
    lastProgress_ = t;
}

void RouteGuide::onLateFrame() {
    bool wanted = ShownWith.bound() ? ShownWith.get() && ShownWith->activeInHierarchy() : true;
    VehicleController* v = wanted ? followed() : nullptr;
    if (!v) {
        hideAll();
        return;
    }
    shown_ = true;
    double t = engine().time();
    if (v != vehicle_.get()) {
        // A hand-over: the new vehicle's own goal and way, at once.
        vehicle_.reset(v);
        kind_ = nav::kindOf(*v);
        passed_.clear();
        goal_.reset();
        route_ = nav::Route();
        ++version_;
        nextGoalLook_ = 0;
        wantPlan_ = true;
        nextPlanTry_ = 0;
    }
    bool hitched = false;
    if (RigidBody* body = v->body())
        if (VehiclePackage* pkg = VehiclePackage::of(engine())) hitched = !pkg->trailersOf(*body).empty();
    if (hitched != trailer_) {
        trailer_ = hitched;
        wantPlan_ = true;  // a trailer picked up or left: another rig, another way
    }
    findGoal(*v);
    if (goal_ && !route_.empty()) {
        // Where the vehicle is along the way; off it, or getting nowhere on it, it plans afresh.
        glm::vec2 p = flat(v->object().position());
        float off = 0;
        progress_ = nav::nearestOnRoute(route_.points, p, progress_, 60, off);
        float left = route_.left[progress_] + off;
        if (left < bestLeft_ - 1) bestLeft_ = left, lastProgress_ = t;
        bool frozen = !v->takesInput() || !v->body() || v->body()->isKinematic;
        if (frozen) lastProgress_ = t;
        if (off > LeaveDistance && t - lastPlan_ >= MinReplan) wantPlan_ = true;
        if (t - lastProgress_ > NoProgressFor && t - lastPlan_ > NoProgressFor) wantPlan_ = true;
    }
    if (goal_ && wantPlan_ && t >= nextPlanTry_) plan(*v);
    placeChevrons(*v);
    placeMapLine();
    placeBeacon();
    writeTexts(v);
}

void RouteGuide::hideAll() {
    if (!shown_) return;
    shown_ = false;
    for (SceneObject* group : {Chevrons.get(), MapLine.get(), Beacon.get()})
        if (group && group->activeSelf()) group->setActive(false);
    for (Text* text : {StepText.get(), SpeedText.get(), GearText.get()})
        if (text) show(&text->object(), false);
    show(StepBox.get(), false);
    show(SpeedBox.get(), false);
}

namespace {

// Whether the segment from `a` to `b` passes through the box that `inverse` takes to the unit cube.
bool crosses(const glm::mat4& inverse, glm::vec3 a, glm::vec3 b) {
    glm::vec3 p = glm::vec3(inverse * glm::vec4(a, 1)), q = glm::vec3(inverse * glm::vec4(b, 1)), d = q - p;
    float lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-7f) {
            if (std::fabs(p[i]) > 0.5f) return false;
            continue;
        }
        float t0 = (-0.5f - p[i]) / d[i], t1 = (0.5f - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0), hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

}  // namespace

// Chevrons lie on the way ahead, pointing along it, at fixed places along the way (they stay put
// on the road as the vehicle drives over them), from a few metres ahead on; one the rig itself
// hides from the follow camera (a cab, a forklift's mast) gives its place to the next.
void RouteGuide::placeChevrons(VehicleController& v) {
    SceneObject* group = Chevrons.get();
    if (!group) return;
    bool on = goal_ && !route_.empty();
    if (group->activeSelf() != on) group->setActive(on);
    if (!on) return;
    const auto& pts = route_.points;
    glm::vec3 pos = v.object().position();
    float y = pos.y;
    // What hides the road near the vehicle: its own shapes and its trailers', seen from the camera.
    std::vector<glm::mat4> boxes;
    std::optional<glm::vec3> eye;
    GamePlayScript* gps = GamePlayScript::instance;
    if (VehicleCamera* cam = gps ? gps->CarCamera.get() : nullptr;
        cam && cam->isActiveAndEnabled() && cam->target.get() == &v && !cam->firstPerson()) {
        eye = cam->object().position();
        drawnBoxes(v.object(), false, boxes);
        if (RigidBody* body = v.body())
            if (VehiclePackage* pkg = VehiclePackage::of(engine()))
                for (Trailer* t : pkg->trailersOf(*body))
                    if (!t->object().isDescendantOf(v.object())) drawnBoxes(t->object(), false, boxes);
        for (glm::mat4& b : boxes) b = glm::inverse(b);
    }
    auto hidden = [&](glm::vec3 at) {
        if (!eye) return false;
        for (const glm::mat4& inv : boxes)
            if (crosses(inv, *eye, at + glm::vec3(0, 0.1f, 0))) return true;
        return false;
    };
    std::size_t k = progress_;
    // How far along its segment the vehicle stands: the way is measured from there.
    float along = 0;
    if (k + 1 < pts.size()) {
        glm::vec2 seg = pts[k + 1] - pts[k];
        float len = glm::length(seg);
        if (len > 1e-3f) along = -std::clamp(glm::dot(flat(pos) - pts[k], seg / len), 0.f, len);
    }
    float leftHere = route_.left[k] + along;  // metres to the goal from the vehicle
    float spacing = std::max(ChevronSpacing, 1.f);
    // The first place past the start that lies a whole number of spacings from the goal.
    float next = ChevronStart + std::fmod(std::fmod(leftHere - ChevronStart, spacing) + spacing, spacing);
    float reach = next + spacing * float(group->childCount() + 8);
    for (std::size_t i = 0; i < group->childCount(); ++i) {
        SceneObject* c = group->child(i);
        bool show = false;
        glm::vec3 at{0};
        float heading = 0;
        for (; next <= reach; next += spacing) {
            while (k + 1 < pts.size() && along + glm::length(pts[k + 1] - pts[k]) < next) {
                along += glm::length(pts[k + 1] - pts[k]);
                ++k;
            }
            if (k + 1 >= pts.size()) break;
            glm::vec2 d = pts[k + 1] - pts[k];
            float len = std::max(glm::length(d), 1e-3f);
            glm::vec2 flatAt = pts[k] + d * std::clamp((next - along) / len, 0.f, 1.f);
            float ground = planner_.grid().empty() ? y : planner_.grid().groundAt(flatAt);
            if (!std::isfinite(ground) || std::fabs(ground - y) > 6) ground = y - 0.5f;
            at = {flatAt.x, ground + 0.12f, flatAt.y};
            heading = glm::degrees(std::atan2(d.x, d.y));
            if (hidden(at)) continue;
            show = true;
            next += spacing;
            break;
        }
        if (c->activeSelf() != show) c->setActive(show);
        if (!show) continue;
        c->setPosition(at);
        c->setEulerAngles({0, heading, 0});
    }
}

// The line on the minimap: the way from the vehicle on, one segment per child, stretched over
// as much of it as there are segments for.
void RouteGuide::placeMapLine() {
    SceneObject* group = MapLine.get();
    if (!group) return;
    bool on = goal_ && !route_.empty();
    if (group->activeSelf() != on) group->setActive(on);
    if (!on) return;
    const auto& pts = route_.points;
    std::size_t n = group->childCount();
    float reach = std::min(MapLineReach, route_.left[progress_]);
    float step = std::max(4.f, reach / float(std::max<std::size_t>(n, 1)));
    float y = vehicle_ ? vehicle_->object().position().y + MapLineHeight : MapLineHeight;
    std::size_t k = progress_;
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject* seg = group->child(i);
        std::size_t from = k;
        float len = 0;
        while (k + 1 < pts.size() && len < step) len += glm::length(pts[k + 1] - pts[k]), ++k;
        bool show = k > from;
        if (seg->activeSelf() != show) seg->setActive(show);
        if (!show) continue;
        glm::vec2 a = pts[from], b = pts[k], mid = (a + b) * 0.5f, d = b - a;
        float l = glm::length(d);
        seg->setPosition({mid.x, y, mid.y});
        seg->setEulerAngles({0, glm::degrees(std::atan2(d.x, d.y)), 0});
        // As wide on the picture whatever its zoom; overlapping a little at the bends.
        float zoom = Minimap::shownZoom();
        seg->setLocalScale({zoom, 1, (l + 2.5f * zoom)});
    }
}

void RouteGuide::placeBeacon() {
    SceneObject* b = Beacon.get();
    if (!b) return;
    bool on = goal_.has_value();
    if (b->activeSelf() != on) b->setActive(on);
    if (on) b->setPosition({goal_->point.x, goal_->point.y - 1.5f, goal_->point.z});
}

std::string RouteGuide::stepName() const {
    if (!goal_) return "";
    for (const SceneObject* o = goal_->trigger ? &goal_->trigger->object() : nullptr; o; o = o->parent())
        if (const StageStep* s = o->getComponent<StageStep>(); s && !s->Text.empty()) return s->Text;
    return defaultStep(*goal_);
}

void RouteGuide::writeTexts(VehicleController* v) {
    line_ = goal_ ? formatStep(stepName(), distanceLeft()) : std::string();
    show(StepBox.get(), !line_.empty());
    if (Text* t = StepText.get()) {
        show(&t->object(), !line_.empty());
        t->text = line_;
    }
    float kmh = v ? v->forwardSpeed() : 0;
    show(SpeedBox.get(), v != nullptr);
    if (Text* t = SpeedText.get()) {
        show(&t->object(), v != nullptr);
        t->text = std::to_string(int(std::lround(std::fabs(kmh)))) + " km/h";
    }
    if (Text* t = GearText.get()) {
        show(&t->object(), v != nullptr);
        t->text = gearOf(kmh, v ? v->throttleInput : 0);
    }
}

}  // namespace hw
