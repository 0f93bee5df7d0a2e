/*
 * Loops the menu's background film and seats its character in the car. CutSceneMM is the clock
 * that switches cameras and sounds, while the walk is driven by calls from outside: ReadyForWalk,
 * then OnPosition, which leads through delayed calls to SetPos and RunCar. The flags checkwalk and
 * checkpos tell onLateFrame what to do with the character, and seating_ keeps late calls from
 * acting after a reset. Disabling the object stops the loop and puts everything back.
 */
#include "frontend/CutSceneMainMenu.hpp"

#include "platform/scene_object.hpp"

namespace hw {

void CutSceneMainMenu::describe(Schema& s) {
    s.field("FirstCamera", FirstCamera);
    s.field("SecondCamera", SecondCamera);
    s.field("BusHornSound", BusHornSound);
    s.field("WaterFallSound", WaterFallSound);
    s.field("ThirdCamera", ThirdCamera);
    s.field("CallingTaxiSound", CallingTaxiSound);
    s.field("PickPoint", PickPoint);
    s.field("PParent", PParent);
    s.field("PPosition", PPosition);
    s.field("MeganPosition", MeganPosition);
    s.field("MeganParent", MeganParent);
    s.field("Megan", Megan);
    s.field("checkwalk", checkwalk);
    s.field("checkpos", checkpos);

    s.op("SetOffAll", &CutSceneMainMenu::SetOffAll);
    s.op("ReadyForWalk", &CutSceneMainMenu::ReadyForWalk);
    s.op("OnPosition", &CutSceneMainMenu::OnPosition);
    s.op("SetPos", &CutSceneMainMenu::SetPos);
    s.op("RunCar", &CutSceneMainMenu::RunCar);
}

void CutSceneMainMenu::onCreate() { instance.reset(this); }

void CutSceneMainMenu::onDestroy() {
    if (instance == this) instance.reset();
}

// The id is kept so that SetOffAll can stop this loop; without that, enabling again would leave
// two loops switching the same cameras.
void CutSceneMainMenu::onEnable() { loop_ = startRoutine(CutSceneMM()); }

void CutSceneMainMenu::onDisable() { SetOffAll(); }

Routine CutSceneMainMenu::CutSceneMM() {
    for (;;) {
        // The waits of one pass add up to 60 seconds: 6 for the first shot, 3 + 4.5 + 4 = 11.5 for
        // the second, and 5 + 7.5 + 30 = 42.5 for the third.
        co_await waitSeconds(0);
        FirstCamera->setActive(true);
        WaterFallSound->setActive(true);
        co_await waitSeconds(6);
        WaterFallSound->setActive(false);
        FirstCamera->setActive(false);
        SecondCamera->setActive(true);
        co_await waitSeconds(3);
        BusHornSound->setActive(true);
        co_await waitSeconds(4.5);
        BusHornSound->setActive(false);
        co_await waitSeconds(4);
        SecondCamera->setActive(false);
        ThirdCamera->setActive(true);
        co_await waitSeconds(5);
        CallingTaxiSound->setActive(true);
        co_await waitSeconds(7.5);
        co_await waitSeconds(30);
        ThirdCamera->setActive(false);
        CallingTaxiSound->setActive(false);
        // Undoes the walk and the seat before the next pass, so the third shot again begins with
        // the character at MeganPosition.
        resetMegan();
        checkwalk = false;
        checkpos = false;
    }
}

void CutSceneMainMenu::resetMegan() {
    SceneObject& m = Megan->object();
    m.setParent(MeganParent.get(), true);
    // The pose is written after the change of parent, so the character ends at MeganPosition
    // wherever it was attached before.
    m.setPosition(MeganPosition->position());
    m.setRotation(MeganPosition->rotation());
    seating_ = false;
}

void CutSceneMainMenu::SetOffAll() {
    FirstCamera->setActive(false);
    WaterFallSound->setActive(false);
    SecondCamera->setActive(false);
    BusHornSound->setActive(false);
    ThirdCamera->setActive(false);
    CallingTaxiSound->setActive(false);
    resetMegan();
    checkwalk = false;
    checkpos = false;
    stopRoutine(loop_);
}

void CutSceneMainMenu::ReadyForWalk() {
    engine().log().print("checkwalk");
    Megan->setBool("PWalk", true);
    checkwalk = true;
}

void CutSceneMainMenu::OnPosition() {
    engine().log().print("afterwalk");
    checkwalk = false;
    Megan->setBool("PWalk", false);
    Megan->setBool("DriverEnter", true);
    seating_ = true;
    // The seat follows 2 seconds after the walk ends, and the car moves 2 seconds after that, 4 in
    // all.
    invoke("SetPos", 2);
}

void CutSceneMainMenu::SetPos() {
    // If the shot was reset during the wait, seating_ is false and the chain ends here, without
    // scheduling RunCar.
    if (!seating_) return;
    checkpos = true;
    Megan->object().setParent(PParent.get(), true);
    invoke("RunCar", 2);
}

void CutSceneMainMenu::RunCar() {
    if (!seating_) return;
    if (auto* car = ThirdCamera->getComponent<Animator>()) car->setInteger("CarMove", 1);
}

void CutSceneMainMenu::onLateFrame() {
    // The two flags follow one another: OnPosition clears checkwalk and SetPos sets checkpos 2
    // seconds later, so in between neither block touches the character. Both are applied anew
    // every frame, because PickPoint, PPosition or the character may have moved.
    if (checkwalk) Megan->object().lookAt(PickPoint->position());
    if (checkpos) {
        Megan->object().setPosition(PPosition->position());
        Megan->object().setRotation(PPosition->rotation());
    }
}

}  // namespace hw
