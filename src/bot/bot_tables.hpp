#pragma once
// What the bot knows of the game besides the route's goals (world/route.hpp): which
// mission-panel buttons it presses.

#include <string>
#include <vector>

#include "world/route.hpp"

namespace hw::bot {

using nav::GoalRule;
using nav::goalRules;
using nav::isGoalFor;
using nav::isTrailGoal;
using nav::kindName;
using nav::kindOf;
using nav::VehicleKind;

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
