/*
 * Shows or hides one effect object through two operations that are registered by name for callers
 * outside the class.
 */
#include "second_mode/CraneMove.hpp"

#include "platform/scene_object.hpp"

namespace hw {

void CraneMove::describe(Schema& s) {
    s.field("MudEffect", MudEffect);
    s.op("MudOn", &CraneMove::MudOn);
    s.op("MudOff", &CraneMove::MudOff);
}

void CraneMove::MudOn() { MudEffect->setActive(true); }
void CraneMove::MudOff() { MudEffect->setActive(false); }

}  // namespace hw
