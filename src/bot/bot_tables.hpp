#pragma once
// What the bot knows of the game, in two tables the mission work extends: which active triggers
// are goals for the vehicle being driven, and which mission-panel buttons it presses.

#include <string>
#include <vector>

namespace hw {
class SceneObject;
class VehicleController;
}  // namespace hw

namespace hw::bot {

enum class VehicleKind { Truck, Tank, Car, Forklift };
const char* kindName(VehicleKind kind);
// The player's garage trucks carry PlayerObjects; the others go by their preset's name.
VehicleKind kindOf(const VehicleController& vehicle);

struct GoalRule {
    VehicleKind kind;
    std::vector<std::string> tags;       // a trigger with one of these tags...
    std::vector<std::string> nameParts;  // ...or whose object's name holds one of these
};
const std::vector<GoalRule>& goalRules();
// Whether a trigger on this object is a goal for a vehicle of this kind.
bool isGoalFor(VehicleKind kind, const SceneObject& trigger);
bool isTrailGoal(VehicleKind kind, const SceneObject& trigger);

// A button of a panel the bot presses once it has been shown a moment: a click, or held for
// `holdSeconds` (levers that move while held) and let go early when it hides.
struct PanelButton {
    const char* path;
    double holdSeconds = 0;
};
// In order of preference when several show at once. Never pause, restart, respawn, reset,
// garage, home or next: those are not playing the level.
const std::vector<PanelButton>& panelButtons();

}  // namespace hw::bot
