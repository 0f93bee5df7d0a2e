/*
 * Two timed operations swap a material's main texture and schedule each other, so one start keeps
 * the cycle running without per-frame code.
 */
#include "missions/LightEffects.hpp"

#include "platform/render.hpp"

namespace hw {

void LightEffects::describe(Schema& s) {
    s.field("LightMat", LightMat);
    s.field("LightOnWala", LightOnWala);
    s.field("LightOffWala", LightOffWala);
    s.op("ForkLightOnFun", &LightEffects::ForkLightOnFun);
    s.op("ForkLightOffFun", &LightEffects::ForkLightOffFun);
}

void LightEffects::onStart() { invoke("ForkLightOnFun", 0); }

void LightEffects::ForkLightOnFun() {
    LightMat->setMainTexture(*LightOnWala);
    // Half the cycle: on at 0 s, off at 0.5 s, on again at 1 s.
    invoke("ForkLightOffFun", 0.5);
}

void LightEffects::ForkLightOffFun() {
    LightMat->setMainTexture(*LightOffWala);
    invoke("ForkLightOnFun", 0.5);
}

}  // namespace hw
