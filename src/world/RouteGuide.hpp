#pragma once
// The way to the next goal, as the player is shown it: planned (world/route.hpp) from the
// vehicle the follow camera is on to the played level's next stage trigger, and drawn three
// times over: chevrons on the road a few metres ahead, a line on the minimap (shapes seen only
// by map cameras), and a tall column of light over the goal. The HUD's next-step line says
// where to ("Drive to the crane yard · 420 m") from the stage's `StageStep`, and a speed and
// gear readout sits beside it.
//
// It plans again at once when the goal or the vehicle changes (a stage done, a hand-over), and
// within a second when the vehicle leaves the way or stops getting anywhere along it. The
// casual bot steers by `route()` alone, the very line the player sees.

#include <optional>
#include <string>

#include "platform/component.hpp"
#include "world/route.hpp"

namespace hw {

class Text;
class VehicleController;

// The short name of a stage, on its stage group (or on a trigger): what the next-step line says.
class StageStep : public Component {
public:
    std::string Text;  // "Drive to the crane yard"
    void describe(Schema& s) override;
};

class RouteGuide : public Behaviour {
public:
    static RouteGuide* instance;

    Ref<SceneObject> ShownWith;  // guides only while this is shown (the driving controls)
    Ref<SceneObject> Chevrons;   // its children are laid along the way ahead
    Ref<SceneObject> Beacon;     // stands over the goal
    Ref<SceneObject> MapLine;    // its children are the minimap's line, segment by segment
    Ref<SceneObject> StepBox;    // shown with the next-step line
    Ref<SceneObject> SpeedBox;   // shown with the speed and gear
    Ref<Text> StepText;
    Ref<Text> SpeedText;
    Ref<Text> GearText;
    float ChevronStart = 9;    // m ahead of the vehicle's front
    float ChevronSpacing = 7;  // m between chevrons
    float MapLineHeight = 34;  // m above the ground, under the map's markers
    float LeaveDistance = 9;   // m off the way that count as leaving it
    float MapLineReach = 400;  // m of the way drawn on the map

    void describe(Schema& s) override;
    void onCreate() override;
    void onDestroy() override;
    void onLateFrame() override;

    const nav::Route& route() const { return route_; }
    int version() const { return version_; }  // one more for every new plan
    const nav::NavGrid& grid() const { return planner_.grid(); }
    const std::optional<nav::RouteGoal>& goal() const { return goal_; }
    // The next-step line as shown, "" while there is none.
    const std::string& stepLine() const { return line_; }
    // Metres to the goal along the way (straight when there is no way yet), -1 without a goal.
    float distanceLeft() const;
    int plans() const { return plans_; }

    // "Drive to the drop · 420 m", "Follow the coins · 1.2 km".
    static std::string formatStep(const std::string& what, float metres);
    static const char* gearOf(float kmh, float throttle);

private:
    VehicleController* followed() const;
    void findGoal(VehicleController& v);
    void plan(VehicleController& v);
    void placeChevrons(VehicleController& v);
    void placeMapLine();
    void placeBeacon();
    void writeTexts(VehicleController* v);
    void hideAll();
    std::string stepName() const;

    nav::RoutePlanner planner_;
    nav::Route route_;
    int version_ = 0, plans_ = 0;
    std::optional<nav::RouteGoal> goal_;
    Ref<VehicleController> vehicle_;
    nav::VehicleKind kind_ = nav::VehicleKind::Truck;
    bool trailer_ = false;
    std::vector<const Collider*> passed_;  // goals stood in for a while that stayed
    double insideSince_ = -1;
    double nextGoalLook_ = 0, nextPlanTry_ = 0, lastPlan_ = -1e9;
    bool wantPlan_ = true;
    std::size_t progress_ = 0;
    float bestLeft_ = 1e9f;
    double lastProgress_ = 0;
    std::string line_;
    bool shown_ = true;
};

}  // namespace hw
