// The buttons of a running level: seat belt, handbrake, horn, control scheme, music, respawn, and
// the levers, doors and ramps of single levels.

#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "play/LevelDirector.hpp"
#include "play/PlayerVehicle.hpp"
#include "play/ScorePopup.hpp"
#include "play/TaxiRideLevel.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// ---- in-level controls ------------------------------------------------------------------------

void GamePlayScript::SeatbeltAlarmBtn() {
    // The popup and the coin sound come once: the flag falls at the end of the first press, and
    // later presses stop here.
    if (!seatbeltcheck) return;
    SeatBeltAlarm->object().setActive(false);
    // The animator goes off before the scale is set, so it cannot write a scale of its own over
    // the 1. The icon then rests at normal size, whatever point of its animation it had reached.
    animatorOf(BeltAlarm).setEnabled(false);
    BeltAlarm->setLocalScale(glm::vec3(1));
    ScorePopup::show(*ScoreCoinsImages.at(0));
    CoinSoundEffect.at(0)->play();
    seatbeltcheck = false;
}

// Brakes through the physics body: a drag of 10 on movement and on turning stays until
// HandBreakUp, while the vehicle's speed value is zeroed only once, at the press.
void GamePlayScript::HandBreakDown() {
    RigidBody& body = bodyOf(Player);
    body.drag = 10;
    body.angularDrag = 10;
    vehicleOf(Player).speed = 0;
}

void GamePlayScript::HandBreakUp() {
    RigidBody& body = bodyOf(Player);
    body.drag = 0.01f;
    body.angularDrag = 0.01f;
}

void GamePlayScript::CarHornBtn() { CarHorn->play(); }

// Two numberings meet here: the vehicle package takes 2 for the wheel and 0 otherwise, while the
// save holds 1 and 0. The choice is saved even when the scene has no package to apply it to.
void GamePlayScript::ChangeControl() {
    bool wheel = ControlBtn->isOn();
    if (VehiclePackage* package = VehiclePackage::of(engine())) package->setControlScheme(wheel ? 2 : 0);
    engine().saves().setInt(keys::ControlIndex, wheel ? 1 : 0);
}

void GamePlayScript::MusicBtn() {
    MusicBar->setActive(true);
    MusicBarLeftIcon->setActive(true);
    invoke("OffMusicBar", 3);
}

void GamePlayScript::MusicBarBtn() {
    BackClickSound();
    invoke("OffMusicBar", 10);
}

// Reached by the timers of the two handlers above and by the back key, so it may run when the bar
// is already hidden; it then changes nothing.
void GamePlayScript::OffMusicBar() {
    MusicBar->setActive(false);
    MusicBarLeftIcon->setActive(false);
}

void GamePlayScript::MusicNextBtn() {
    BtnClickSound();
    musicbtncounter += 1;
    MusicState();
}

void GamePlayScript::MusicPreviousBtn() {
    BtnClickSound();
    musicbtncounter -= 1;
    MusicState();
}

void GamePlayScript::MusicState() {
    // Has to stay ahead of the array access below, since both buttons change the counter without
    // checking it. Example: Next on counter 2 gives 3, which picks Music4 and turns the right
    // button off, as there is no later track.
    if (musicbtncounter < 0 || musicbtncounter > 3) return;
    const std::string* tracks[] = {&Music1, &Music2, &Music3, &Music4};
    MusicLeftBtn->getComponent<Button>()->interactable = musicbtncounter != 0;
    MusicRightBtn->getComponent<Button>()->interactable = musicbtncounter != 3;
    // The clip is replaced even while the music is paused, so MusicPlayBtn later starts the track
    // chosen last.
    MusicSound->clip = *tracks[musicbtncounter];
    if (MusicStatus)
        MusicSound->play();
    else
        MusicSound->pause();
}

void GamePlayScript::MusicPlayBtn() {
    BtnClickSound();
    MusicStatus = true;
    MusicSound->play();
    MusicPlay->setActive(false);
    MusicPause->setActive(true);
}

void GamePlayScript::MusicPauseBtn() {
    // Remembered as well as pausing the source, because MusicState reads it at the next change of
    // track and would otherwise start playing.
    MusicStatus = false;
    BtnClickSound();
    MusicSound->pause();
    MusicPlay->setActive(true);
    MusicPause->setActive(false);
}

// Respawn acts on the vehicle in the player's hands. During a hand-over that is the tank, car or
// forklift, which goes back to where it was handed over; the frozen truck stays where it waits.
void GamePlayScript::RespwanPlayerBtn() {
    if (PlayerHealth < 0) return;
    noteDrivenVehicle();
    SceneObject* driven = drivenVehicle();
    if (driven && driven != Player.get()) {
        for (const RespawnPoint& p : respawnPoints_)
            if (p.vehicle == driven) respawnAt(*driven, p.position, p.rotation);
    } else {
        bodyOf(Player).isKinematic = true;
        if (PlayerVehicle* vehicle = findPlayerVehicle(); vehicle && vehicle->CheckRespawn)
            RespawnPlayer();
        else
            RefreshPlayer();
    }
    DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0));
    PlayerHealthText->text = std::to_string(PlayerHealth);
}

void GamePlayScript::RespawnPlayer() {
    PlayerVehicle& vehicle = playerObjects();
    respawnAt(*Player, vehicle.PlayerPosition, quatFromEuler(vehicle.PlayerRotation));
}

// The level's start belongs to the garage truck; a vehicle the level gives instead (the second
// mode's forklift) starts over where it stood when the level began.
void GamePlayScript::RefreshPlayer() {
    const bool first = firstMode();
    const auto& table = first ? GameLevel : GameLevelExcavator;
    int index = first ? LevelIndexForklift : LevelIndexExcavator;
    if (!taxiMode() && Player.get() != &chosenVehicle()) {
        for (const RespawnPoint& p : respawnPoints_)
            if (p.vehicle == Player.get()) return respawnAt(*Player, p.position, p.rotation);
    }
    const LevelData* level = nullptr;
    if (taxiMode())
        level = &TaxiRideLevel::instance->Level;
    else if (levelRoot(table, index, first ? "first-mode" : "second-mode"))
        level = &table[index];
    if (!level) return;
    SceneObject& start = *level->StartPoint;
    respawnAt(*Player, start.position(), start.rotation());
}

// Put down at rest, the rig straight: each hitched trailer lined up behind it again.
void GamePlayScript::respawnAt(SceneObject& vehicle, glm::vec3 position, glm::quat rotation) {
    RigidBody& body = bodyOf(Ref<SceneObject>(&vehicle));
    body.isKinematic = false;
    body.teleport(position, rotation);
    if (VehiclePackage* package = VehiclePackage::of(engine()))
        for (Trailer* trailer : package->trailersOf(body)) {
            trailer->detach();
            trailer->attach();
        }
}

SceneObject* GamePlayScript::drivenVehicle() const {
    if (CarCamera && CarCamera->target) return &CarCamera->target->object();
    return Player.get();
}

void GamePlayScript::rememberRespawn(SceneObject& vehicle, glm::vec3 position, glm::quat rotation) {
    for (RespawnPoint& p : respawnPoints_)
        if (p.vehicle == &vehicle) {
            p.position = position;
            p.rotation = rotation;
            return;
        }
    respawnPoints_.push_back({&vehicle, position, rotation});
}

// A vehicle's respawn point is where it first came into the player's hands.
void GamePlayScript::noteDrivenVehicle() {
    SceneObject* driven = drivenVehicle();
    if (!driven || driven == lastDriven_) return;
    lastDriven_ = driven;
    for (const RespawnPoint& p : respawnPoints_)
        if (p.vehicle == driven) return;
    respawnPoints_.push_back({driven, driven->position(), driven->rotation()});
}

// Lifts along the world's up axis and leaves the rotation alone: a vehicle at height 0.5 raised by
// 2 ends at 2.5. Repeated calls add up, since each starts from the current position.
void GamePlayScript::raise(VehicleController& v, float metres, glm::vec3& scratch) {
    scratch = v.object().position() + glm::vec3(0, metres, 0);
    v.object().setPosition(scratch);
}

// Reset frees the vehicle being driven: a car waiting its turn, or one already parked, stays where
// it is (lifting them too stacked a metre a press on cars nobody drives, dropped from high up later).
void GamePlayScript::ResetPlayerPosition() {
    SceneObject* driven = drivenVehicle();
    auto liftIfDriven = [&](VehicleController& v, float metres) {
        if (&v.object() == driven && v.object().activeInHierarchy()) raise(v, metres, originalPos);
    };
    for (auto* v : {&LevelTank, &Level5Car1, &Level5Car2, &Level10Forklift, &Level13Car1, &Level13Car2,
                    &SMLevel8ForkLift, &SMLevel13ForkLift}) {
        // The carrier's second car is destroyed once it is parked.
        if (v->bound() && !*v) continue;
        liftIfDriven(v->checked(), 2);
    }
    SecondModeLevel1Cars();
    SecondModeLevel3Cars();
}

void GamePlayScript::SecondModeLevel1Cars() {
    SceneObject* driven = drivenVehicle();
    for (auto& v : Level1PlayerCars)
        if (&v.checked().object() == driven && v->object().activeInHierarchy()) raise(v.checked(), 1, originalPos);
}

void GamePlayScript::SecondModeLevel3Cars() {
    SceneObject* driven = drivenVehicle();
    for (auto& v : Level3PlayerCars)
        if (&v.checked().object() == driven && v->object().activeInHierarchy()) raise(v.checked(), 1, originalPos);
}

// In these names the last Down or Up is that of the button and the earlier word is the fork's
// direction. This is the press for lowering, and CheckDownForkUpBtn is the release that ends it.
void GamePlayScript::CheckDownForkDownBtn() {
    CheckForkDown = true;
    ForkLiftSound->play();
}
void GamePlayScript::CheckDownForkUpBtn() {
    CheckForkDown = false;
    ForkLiftSound->stop();
}
void GamePlayScript::CheckUpForkDownBtn() {
    CheckForkUp = true;
    ForkLiftSound->play();
}
void GamePlayScript::CheckUpForkUpBtn() {
    CheckForkUp = false;
    ForkLiftSound->stop();
}
void GamePlayScript::CheckDownForkRightDownBtn() {
    CheckForkRight = true;
    ForkLiftSound->play();
}
void GamePlayScript::CheckDownForkRightUpBtn() {
    CheckForkRight = false;
    ForkLiftSound->stop();
}
void GamePlayScript::CheckDownForkLeftDownBtn() {
    CheckForkLeft = true;
    ForkLiftSound->play();
}
void GamePlayScript::CheckDownForkLeftUpBtn() {
    CheckForkLeft = false;
    ForkLiftSound->stop();
}

// The part moves only while its button is held: releasing disables the controller where it is.
void GamePlayScript::holdLever(Ref<Animator>& controller, const char* parameter, bool held) {
    controller->setBool(parameter, held);
    controller->setEnabled(held);
}

// A fork button acts only while its panel shows: the fork moves at the job's steps, never before.
void GamePlayScript::SMForkliftUpBtnOnDown() {
    if (ForliftUpPanel->activeInHierarchy()) holdLever(ForkliftAnim, "ForkliftUp", true);
}
// Releases are not tied to the panel, unlike presses: if the panel goes while the button is held,
// letting go still stops the fork.
void GamePlayScript::SMForkliftUpBtnOnUp() { holdLever(ForkliftAnim, "ForkliftUp", false); }
void GamePlayScript::SMForkliftDownBtnOnDown() {
    if (ForliftDownPanel->activeInHierarchy()) holdLever(ForkliftAnim, "ForkliftDown", true);
}
void GamePlayScript::SMForkliftDownBtnOnUp() { holdLever(ForkliftAnim, "ForkliftDown", false); }
// A crane lever acts only while its panel shows (a press that arrives late, after the panel
// went, must not start the move again); letting go always stops the crane.
void GamePlayScript::SMCraneDownBtn() {
    if (CraneAnimationDownPanel->activeInHierarchy()) holdLever(SMCraneLevel2, "CraneMoveDown", true);
}
// The release of the crane's down button, not an upward move: it clears the same CraneMoveDown
// parameter that the press set.
void GamePlayScript::SMCraneUpBtn() { holdLever(SMCraneLevel2, "CraneMoveDown", false); }
void GamePlayScript::SMCraneRightBtnDown() {
    if (CraneAnimationRightPanel->activeInHierarchy()) holdLever(SMCraneLevel2, "CraneMoveRight", true);
}
void GamePlayScript::SMCraneRightBtnUp() { holdLever(SMCraneLevel2, "CraneMoveRight", false); }

// The car carrier of second-mode level 0 runs open (first car) -> close (second car parked) ->
// open again 4 s later (third car) -> close -> complete 6 s later; the flags say which step is next.
void GamePlayScript::OpenAnimationBtn() {
    if (LevelIndexExcavator == 0) {
        PlayerVehicle& po = playerObjects();
        if (po.SecondModeCar1) {
            Level1TruckTrailer->setInteger("TruckAnim", 1);
            AnimationOpenPanel->setActive(false);
            po.SecondModeLevel1MidPoint();
            po.SecondModeCar1 = false;
        }
        if (po.SecondModeCar2) {
            Level1TruckTrailer->setInteger("TruckAnim", 3);
            AnimationOpenPanel->setActive(false);
            po.SecondModeLevel1Car3MidPoint();
            po.SecondModeCar2 = false;
        }
    }
    if (LevelIndexExcavator == 2) {
        AnimationOpenPanel->setActive(false);
        animatorOf(Level3CargoBox).setInteger("CargoBox", 1);
        invoke("CheckLevelAfterCargoBoxAnimation", 5);
    }
}

void GamePlayScript::CloseAnimationBtn() {
    if (LevelIndexExcavator == 0) {
        PlayerVehicle& po = playerObjects();
        if (po.SecondModeCar2) {
            Level1TruckTrailer->setInteger("TruckAnim", 2);
            AnimationClosePanel->setActive(false);
            invoke("ActiveOpenBtn", 4);
        }
        if (po.SecondModeCar3) {
            Level1TruckTrailer->setInteger("TruckAnim", 4);
            AnimationClosePanel->setActive(false);
            DriveControl->setActive(false);
            po.SecondModeCar3 = false;
            JobDone();
            invoke("GameComplete", 6);
        }
    }
    if (LevelIndexExcavator == 2) {
        TimerStart = false;
        DriveControl->setActive(false);
        AnimationClosePanel->setActive(false);
        animatorOf(Level3CargoBox).setInteger("CargoBox", 2);
        JobDone();
        invoke("GameComplete", 6);
    }
}

void GamePlayScript::CheckLevelAfterCargoBoxAnimation() {
    TimerStart = true;
    // The airplane level's cut-scene camera is the play scene's (its level data binds it so).
    CutSceneCamera->setActive(false);
    setFollowCamera(true);
    DriveCameraDrag->setActive(true);
    DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0));
    ResetBtn->setActive(true);
    CameraBtn->setActive(false);
    DriveControl_Buttons->setActive(true);
    Level3CarArrows->setActive(true);
    Level3CarPickups.at(0)->setActive(true);
    Level3DummyCars.at(0)->setActive(false);
    VehicleController& car = Level3PlayerCars.at(0).checked();
    SceneObject& spot = Level3CarsPositions.at(0).checked();
    car.object().setPosition(spot.position());
    car.object().setRotation(spot.rotation());
    car.object().setActive(true);
    car.setEnabled(true);
    car.canControl = true;
    CarCamera->setTarget(&car);
    SecondModeCameraForCars();
}

void GamePlayScript::ActiveOpenBtn() { playerObjects().SecondModeAnimationOpen(); }

void GamePlayScript::OnCompleteSMLevel3() {
    if (LevelDirector* level = levelDirector("GamePlayScript", "cargoOpened")) level->cargoOpened();
}

void GamePlayScript::DetachTrailer() {
    if (LevelIndexExcavator != 4) return;
    if (auto* trailer = Player->getComponentInChildren<Trailer>()) trailer->detach();
    DetachTrailerPanel->setActive(false);
    DriveControl_Buttons->setActive(true);
    CameraDrag->setActive(true);
    RigidBody& body = bodyOf(Player);
    body.isKinematic = false;
    body.drag = 0.01f;
    JobDone();
    invoke("AfterDetach", 6);
}

void GamePlayScript::RampOpenBtn() {
    RampOpenPanel->setActive(false);
    SMLevel13_Plane_Trailer->setInteger("Ramp", 1);
    // Controls and follow camera return only after 3 seconds, so the player cannot drive while the
    // ramp is still moving.
    invoke("OnRampOpen", 3);
}

void GamePlayScript::OnRampOpen() {
    DriveControl_Buttons->setActive(true);
    CutSceneCamera->setActive(false);
    setFollowCamera(true);
    CameraDrag->setActive(true);
}

void GamePlayScript::RampCloseBtn() {
    RampClosePanel->setActive(false);
    SMLevel13_Plane_Trailer->setInteger("Ramp", 2);
    invoke("OnRampClose", 3);
}

void GamePlayScript::OnRampClose() {
    DriveControl_Buttons->setActive(true);
    CameraDrag->setActive(true);
    setFollowCamera(true);
    CutSceneCamera->setActive(false);
    SceneObject& truck = chosenVehicle();
    VehicleController& drive = vehicleOf(Ref<SceneObject>(&truck));
    CarCamera->setTarget(&drive);
    if (SceneObject* g = stageGroup(4)) g->setActive(false);
    if (SceneObject* g = stageGroup(5)) g->setActive(true);
    drive.setEnabled(true);
    drive.canControl = true;
    // The truck was frozen with drag 20 at the hand-over: it drives again with its normal drag.
    RigidBody& body = bodyOf(Ref<SceneObject>(&truck));
    body.isKinematic = false;
    body.drag = 0.01f;
    // The ramp trailer, with what was loaded on it, goes on behind the truck.
    if (auto* trailer = SMLevel13_Plane_Trailer->object().getComponent<Trailer>()) {
        trailer->truck.reset(&body);
        trailer->attach();
        if (RigidBody* rig = trailer->body()) rig->isKinematic = false;
    }
    // The truck now pulls the trailer with the forklift on it: the short solo-truck view would sit
    // in the forklift, so the view of a truck with its trailer.
    CameraForTruck();
}

void GamePlayScript::ForNextProps() {
    // Does nothing when the level root or its child 1 is absent; child 1 is the second child, as
    // in an index from 0.
    if (SceneObject* root = levelRoot(GameLevel, LevelIndexForklift, "first-mode"))
        if (SceneObject* g = root->child(1)) g->setActive(true);
}

}  // namespace hw
