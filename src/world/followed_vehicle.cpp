/*
 * Tries its sources in order of preference and returns the first whose object is active in the
 * hierarchy, so a camera left on a switched-off vehicle falls through to the next source.
 */
#include "world/followed_vehicle.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/GamePlayScript.hpp"

namespace hw {

namespace {
SceneObject* live(VehicleController* v) { return v && v->object().activeInHierarchy() ? &v->object() : nullptr; }
}  // namespace

SceneObject* followedVehicle(Engine& engine) {
    GamePlayScript* gps = GamePlayScript::instance;
    if (gps)
        if (VehicleCamera* cam = gps->CarCamera.get())
            if (SceneObject* o = live(cam->target.get())) return o;
    if (VehiclePackage* pkg = VehiclePackage::of(engine)) {
        for (VehicleCamera* c : pkg->cameras())
            if (c->isActiveAndEnabled())
                if (SceneObject* o = live(c->target.get())) return o;
        if (SceneObject* o = live(pkg->activePlayerVehicle())) return o;
    }
    // Player is a scene object, not a controller, so its active test is made here instead of in
    // live().
    if (gps)
        if (SceneObject* p = gps->Player.get(); p && p->activeInHierarchy()) return p;
    return nullptr;
}

}  // namespace hw
