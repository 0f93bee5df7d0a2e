/*
 * Holds the fixed table of panel buttons the bot may click, each named by its path under the
 * canvas, some with a number besides.
 */
#include "bot/bot_tables.hpp"

namespace hw::bot {

const std::vector<PanelButton>& panelButtons() {
    // Built on the first call and shared by every later one, so the returned reference stays valid
    // until the program exits. Entries that give only a path leave the remaining fields at their
    // defaults.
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
