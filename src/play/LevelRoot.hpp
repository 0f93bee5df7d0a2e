#pragma once
// On the root object of each level: the level's director, set in the level's scene file. The
// stage rows and the play controller reach the played level's set pieces only through it.

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "play/LevelDirector.hpp"

namespace hw {

class LevelRoot : public Behaviour {
public:
    Ref<LevelDirector> Director;

    void describe(Schema& s) override;
};

}  // namespace hw
