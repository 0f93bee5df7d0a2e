/*
 * Makes the pick-up site's scene objects reachable through one static instance, and retires its
 * triggers with a helper that works on a plain list.
 */
#include "missions/GoodPick.hpp"

#include "platform/scene_object.hpp"
#include "shell/tags.hpp"

namespace hw {

GoodPick* GoodPick::instance = nullptr;

void GoodPick::describe(Schema& s) {
    s.field("PlayerPosition", PlayerPosition);
    s.field("ObjectLoaderTrigger", ObjectLoaderTrigger);
    s.field("ArrowLiftIndication", ArrowLiftIndication);
    s.field("ObjectLiftCol", ObjectLiftCol);
    s.field("GoodUnliftObject", GoodUnliftObject);
    s.field("ContainerCol", ContainerCol);
    s.field("AllObjectTriggers", AllObjectTriggers);
    s.op("ObjectsSetUntagged", &GoodPick::ObjectsSetUntagged);
}

void GoodPick::onCreate() { instance = this; }

void GoodPick::onDestroy() {
    // A site that has been replaced by a newer one leaves the newer pointer alone.
    if (instance == this) instance = nullptr;
}

void GoodPick::ObjectsSetUntagged() { untagAndHide(AllObjectTriggers); }

void untagAndHide(std::vector<Ref<SceneObject>>& triggers) {
    // An empty list does nothing; a trigger later shown again still has no job tag.
    for (auto& trigger : triggers) {
        trigger->setTag(tags::Untagged);
        trigger->setActive(false);
    }
}

}  // namespace hw
