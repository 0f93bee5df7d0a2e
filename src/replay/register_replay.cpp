#include "platform/factory.hpp"
#include "replay/Ghost.hpp"
#include "replay/ReplayButtons.hpp"

namespace hw {

// The replays' behaviours, by the names the scene data uses.
void registerReplayClasses(Factory& f) {
    f.add<ReplayButtons>("ReplayButtons");
    f.add<Ghost>("Ghost");
    f.add<GhostSetting>("GhostSetting");
}

}  // namespace hw
