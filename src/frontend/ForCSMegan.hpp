#pragma once
// Relays the third shot's animation events to the cinematic's director and the car's wheels.

#include "platform/animation.hpp"
#include "platform/component.hpp"

namespace hw {

class ForCSMegan : public Behaviour {
public:
    static inline Ref<ForCSMegan> instance;
    Ref<Animator> CarTyres;  // the wheels turn while it is enabled

    void describe(Schema& s) override;
    void onCreate() override;
    void onDestroy() override;

    void ForWalk();
    void AfterWalk();
    void TyreStop();
    void TyreResume();
};

}  // namespace hw
