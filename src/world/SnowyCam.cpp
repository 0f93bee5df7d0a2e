/*
 * Sets up a first-mode load's weather once, then leaves only a storm's lightning running. Enabling
 * the camera starts WeatherEffect, which takes `range` from Countryside and picks one of four
 * set-ups for ground, particles, sky and light. `applied_` and `storming_` outlast a switch-off,
 * so a later enable restarts the flashes without repeating the set-up.
 */
#include "world/SnowyCam.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/render.hpp"
#include "platform/save_store.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"
#include "world/Countryside.hpp"

namespace hw {

// Bright and dim steps alternate, and the long waits fall on dim ones: two flashes within 0.3 s, a
// 2.75 s lull, three flashes within 1.35 s, then 4 s of quiet.
const SnowyCam::Flash SnowyCam::lightningSteps[10] = {
    {0.85f, 0.05f}, {0.5f, 0.1f},  {0.85f, 0.15f}, {0.5f, 2.75f},  {0.85f, 0.2f},
    {0.5f, 0.2f},   {0.85f, 0.2f}, {0.5f, 0.3f},   {0.85f, 0.45f}, {0.5f, 4.f},
};

void SnowyCam::describe(Schema& s) {
    s.field("range", range);
    s.field("StormFogColor", StormFogColor);
    s.field("StormFogEnd", StormFogEnd);
    s.field("NightFogColor", NightFogColor);
    s.field("MoonColor", MoonColor);
}

Material* SnowyCam::sky() const {
    RenderSettings* rs = RenderSettings::current(engine().scene());
    return rs ? rs->skybox.get() : nullptr;
}

// The countryside's own light comes first; the scene's sun stands in when there is no Countryside
// or its light is unset.
Light* SnowyCam::sun() const {
    if (Countryside* c = Countryside::instance)
        if (Light* l = c->DLight.get()) return l;
    return Light::sun(engine().scene());
}

void SnowyCam::setExposure(float value) {
    if (Material* m = sky()) m->setFloat("_Exposure", value);
}

// Each child is checked by count, so a camera with only the snow child, or none, is accepted.
void SnowyCam::effects(bool snow, bool rain) {
    if (object().childCount() > 0) object().child(0)->setActive(snow);
    if (object().childCount() > 1) object().child(1)->setActive(rain);
}

// A camera switched off and on again (a cut-scene) carries on with its weather.
void SnowyCam::onEnable() {
    // Until the set-up has gone through, enabling starts it from the beginning, so a camera
    // switched off during the opening wait gets another try.
    if (!applied_) {
        if (keys::firstModeSaved(engine().saves())) startRoutine(WeatherEffect());
    } else if (storming_) {
        startRoutine(Lightning());
    }
}

Routine SnowyCam::WeatherEffect() {
    co_await waitSeconds(0.5);
    Countryside* country = Countryside::instance;
    if (!country) {
        engine().log().fault("SnowyCam: the scene has no Countryside; the weather stays clear");
        co_return;
    }
    range = country->range;
    if (!keys::firstModeSaved(engine().saves())) co_return;
    // Set only after both early exits, so a run that stopped there leaves the next enable free to
    // try again.
    applied_ = true;
    GamePlayScript* gps = GamePlayScript::instance;
    auto showGroup = [](SceneObject* group) {
        if (group) group->setActive(true);
    };
    switch (range) {
        case 0:
            country->ChangeToGreen();
            effects(false, false);
            setExposure(0.85f);
            break;
        case 1:
            country->ChangeToGreen();
            effects(false, true);
            storming_ = true;
            startRoutine(Lightning());
            setExposure(0.85f);
            if (RenderSettings* rs = RenderSettings::current(engine().scene())) {
                rs->fogColor = StormFogColor;
                // The storm only ever brings the fog's end nearer, and keeps it at least 1 beyond
                // the start: with StormFogEnd 900, an end of 2000 becomes 900, but a start of 950
                // gives 951.
                rs->fogEndDistance = std::max(rs->fogStartDistance + 1, std::min(rs->fogEndDistance, StormFogEnd));
            }
            if (gps) showGroup(gps->ThunderStorm.get());
            break;
        case 2:
            country->ChangeToSnow();
            effects(true, false);
            setExposure(0.85f);
            break;
        case 3: {
            country->ChangeToGreen();
            effects(false, false);
            if (Light* l = sun()) {
                l->intensity = 0.5f;
                l->color = MoonColor;
            }
            if (RenderSettings* rs = RenderSettings::current(engine().scene())) {
                rs->ambientMode = "skybox";
                rs->fogColor = NightFogColor;
            }
            setExposure(0.25f);
            VehiclePackage* pkg = VehiclePackage::of(engine());
            if (VehicleController* v = pkg ? pkg->activePlayerVehicle() : nullptr) {
                v->highBeamHeadlightsOn = true;
                v->lowBeamHeadlightsOn = true;
            }
            if (gps) showGroup(gps->MidNight.get());
            break;
        }
        default:
            break;
    }
}

Routine SnowyCam::Lightning() {
    for (;;) {
        for (const Flash& f : lightningSteps) {
            if (Light* l = sun()) l->intensity = f.value;
            setExposure(f.value);
            // This wait hands control back between steps; without it the endless loop would never
            // return.
            co_await waitSeconds(f.wait);
        }
    }
}

}  // namespace hw
