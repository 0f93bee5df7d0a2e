#pragma once
// The mission text of each level, as the objective panel types it.

namespace hw {

// nullptr for an index outside 0 to 14.
const char* firstModeObjective(int levelIndex);
const char* secondModeObjective(int levelIndex);

}  // namespace hw
