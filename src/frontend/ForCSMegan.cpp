/*
 * Passes animation events on by name: the walk's start and end go to CutSceneMainMenu, the tyre
 * events to the wheel animator. The walk events need a live CutSceneMainMenu, since they go
 * straight through its instance.
 */
#include "frontend/ForCSMegan.hpp"

#include "frontend/CutSceneMainMenu.hpp"

namespace hw {

void ForCSMegan::describe(Schema& s) {
    s.field("CarTyres", CarTyres);
    s.op("ForWalk", &ForCSMegan::ForWalk);
    s.op("AfterWalk", &ForCSMegan::AfterWalk);
    s.op("TyreStop", &ForCSMegan::TyreStop);
    s.op("TyreResume", &ForCSMegan::TyreResume);
}

void ForCSMegan::onCreate() { instance.reset(this); }

void ForCSMegan::onDestroy() {
    if (instance == this) instance.reset();
}

void ForCSMegan::ForWalk() { CutSceneMainMenu::instance->ReadyForWalk(); }
void ForCSMegan::AfterWalk() { CutSceneMainMenu::instance->OnPosition(); }
void ForCSMegan::TyreStop() { CarTyres->setEnabled(false); }
void ForCSMegan::TyreResume() { CarTyres->setEnabled(true); }

}  // namespace hw
