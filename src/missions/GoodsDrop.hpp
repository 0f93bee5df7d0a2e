#pragma once
// The drop side of the first-mode forklift job: where the forklift is lined up beside the truck
// and the trigger over the truck's load place.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class GoodsDrop : public Behaviour {
public:
    Ref<SceneObject> PlayerPosition;
    Ref<SceneObject> ObjectUnloaderTrigger;
    Ref<SceneObject> ArrowUnliftIndication;
    std::vector<Ref<SceneObject>> AllObjectUnloadTriggers;
    static GoodsDrop* instance;

    void describe(Schema& s) override;
    void onCreate() override;
    void onDestroy() override;

    void ObjectUnloadSetUntagged();
};

}  // namespace hw
