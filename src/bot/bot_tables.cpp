#include "bot/bot_tables.hpp"

#include <algorithm>

#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "shell/tags.hpp"

namespace hw::bot {

const char* kindName(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Truck:
            return "truck";
        case VehicleKind::Tank:
            return "tank";
        case VehicleKind::Car:
            return "car";
        case VehicleKind::Forklift:
            return "forklift";
    }
    return "?";
}

VehicleKind kindOf(const VehicleController& v) {
    for (auto& c : v.object().components())
        if (c->className() == "PlayerObjects" || c->className() == "TaxiDoors") return VehicleKind::Truck;
    struct Part {
        const char* part;
        VehicleKind kind;
    };
    static const Part parts[] = {{"forklift", VehicleKind::Forklift},
                                 {"tank", VehicleKind::Tank},
                                 {"car", VehicleKind::Car},
                                 {"truck", VehicleKind::Truck}};
    for (const Part& p : parts)
        if (v.preset.find(p.part) != std::string::npos) return p.kind;
    return VehicleKind::Truck;
}

const std::vector<GoalRule>& goalRules() {
    static const std::vector<GoalRule> rules = {
        {VehicleKind::Truck,
         {tags::Finish, tags::Pick, tags::Drop, tags::Cistern, tags::Firetruck, tags::FireCar1, tags::FireCar2,
          tags::Food1, tags::Food2, tags::Food3, tags::OnFork},
         {}},
        // Parking targets of the vehicles a level hands over.
        {VehicleKind::Tank, {tags::TankPark}, {"TankPickup"}},
        {VehicleKind::Car, {tags::Car1Park, tags::Car2Park, tags::Car3Park}, {}},
        // The first-mode forklift job's places (the level lists each trigger before its area).
        {VehicleKind::Forklift, {tags::GoodDrop, tags::GoodDropArea, tags::GoodPick, tags::GoodPickArea}, {}},
        // The second mode's forklift jobs: the load's pick and drop, the ramp's line-up, the park.
        {VehicleKind::Forklift, {tags::Pick, tags::Drop, tags::RampLineUp, tags::ForkPark}, {}},
    };
    return rules;
}

bool isGoalFor(VehicleKind kind, const SceneObject& o) {
    for (const GoalRule& r : goalRules()) {
        if (r.kind != kind) continue;
        if (std::find(r.tags.begin(), r.tags.end(), o.tag()) != r.tags.end()) return true;
        for (auto& part : r.nameParts)
            if (o.name().find(part) != std::string::npos) return true;
    }
    return false;
}

// A coin inside a stage group is a checkpoint of a trail the level leads along, one at a time.
bool isTrailGoal(VehicleKind kind, const SceneObject& o) { return kind == VehicleKind::Truck && o.tag() == tags::Coin; }

const std::vector<PanelButton>& panelButtons() {
    static const std::vector<PanelButton> buttons = {
        // The start of a level.
        {"/Canvas/StartButtonPanel/OnGameStart"},
        {"/Canvas/StartButtonPanel/StartButton"},
        {"/Canvas/ObjectivePanel/ObjectiveOk"},
        // Mission panels.
        {"/Canvas/DetachTrailerPanel/DetachTrailer"},
        {"/Canvas/AnimationOpenPanel/OpenAnimationBtn"},
        {"/Canvas/AnimationClosePanel/CloseAnimationBtn"},
        {"/Canvas/RampOpenPanel/RampOpenBtn"},
        {"/Canvas/RampClosePanel/RampCloseBtn"},
        {"/Canvas/CraneAnimationDownPanel/SMCraneDownBtn", 4},
        {"/Canvas/CraneAnimationRightPanel/SMCraneRightBtnDown", 4},
        {"/Canvas/ForliftUpPanel/SMForkliftUpBtnOnDown", 3.5},
        {"/Canvas/ForliftDownPanel/SMForkliftDownBtnOnDown", 3.5},
        // The first mode's forklift levers: lift, then lower.
        {"/Canvas/Fork_Control/CheckUpForkDownBtn", 3},
        {"/Canvas/Fork_Control/CheckDownForkDownBtn", 3},
    };
    return buttons;
}

}  // namespace hw::bot
