#pragma once
// The pick-up side of the first-mode forklift job: where the forklift is lined up, the trigger
// under the container and the markers that go once the container is on the fork.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class GoodPick : public Behaviour {
public:
    Ref<SceneObject> PlayerPosition;
    Ref<SceneObject> ObjectLoaderTrigger;
    Ref<SceneObject> ArrowLiftIndication;
    Ref<SceneObject> ObjectLiftCol;
    Ref<SceneObject> GoodUnliftObject;
    Ref<SceneObject> ContainerCol;
    std::vector<Ref<SceneObject>> AllObjectTriggers;
    static GoodPick* instance;

    void describe(Schema& s) override;
    void onCreate() override;
    void onDestroy() override;

    void ObjectsSetUntagged();
};

// Untags and hides each trigger of the list, in order: shared by both sides of the job.
void untagAndHide(std::vector<Ref<SceneObject>>& triggers);

}  // namespace hw
