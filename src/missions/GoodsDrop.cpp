/*
 * Publishes the drop side's scene references through a static pointer and retires its triggers
 * with the helper defined in GoodPick.cpp.
 */
#include "missions/GoodsDrop.hpp"

#include "missions/GoodPick.hpp"
#include "platform/scene_object.hpp"

namespace hw {

GoodsDrop* GoodsDrop::instance = nullptr;

void GoodsDrop::describe(Schema& s) {
    s.field("PlayerPosition", PlayerPosition);
    s.field("ObjectUnloaderTrigger", ObjectUnloaderTrigger);
    s.field("ArrowUnliftIndication", ArrowUnliftIndication);
    s.field("AllObjectUnloadTriggers", AllObjectUnloadTriggers);
    s.op("ObjectUnloadSetUntagged", &GoodsDrop::ObjectUnloadSetUntagged);
}

void GoodsDrop::onCreate() { instance = this; }

void GoodsDrop::onDestroy() {
    // A newer instance that has already registered must survive the teardown of this one.
    if (instance == this) instance = nullptr;
}

void GoodsDrop::ObjectUnloadSetUntagged() { untagAndHide(AllObjectUnloadTriggers); }

}  // namespace hw
