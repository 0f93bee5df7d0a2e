#pragma once
// The three stars of the level-complete screen, one after another.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class OnComplete : public Behaviour {
public:
    std::vector<Ref<SceneObject>> stars;

    void describe(Schema& s) override;
    void onCreate() override;

private:
    Routine ShowStars();
};

}  // namespace hw
