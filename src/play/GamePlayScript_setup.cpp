// Setting up the saved level of the saved mode with its camera preset, and the start of the
// level: the start button, the objective panel and handing the controls over.

#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "play/LevelDirector.hpp"
#include "play/ObjectiveTexts.hpp"
#include "play/PlayerVehicle.hpp"
#include "play/TaxiRideLevel.hpp"
#include "play/TypeWriterEffect.hpp"
#include "play/Workers.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// ---- set-up ----------------------------------------------------------------------------------

void GamePlayScript::setUpMode(bool first) {
    auto& saves = engine().saves();
    // A scene without RenderSettings loses only its sky: the fault is logged and the level is
    // still set up.
    if (RenderSettings* sky = RenderSettings::current(engine().scene()))
        sky->skybox = first ? Mode1Skybox : Mode2Skybox;
    else
        engine().log().fault("GamePlayScript: the play scene has no RenderSettings for its sky");
    const char* modeLabel = first ? "first-mode" : "second-mode";
    // The saved index counts from 0, and the HUD shows it plus one, so a saved 4 reads as level 5.
    int index = saves.getInt(first ? keys::LevelIndexForklift : keys::LevelIndexExcavator);
    (first ? LevelIndexForklift : LevelIndexExcavator) = index;
    if (first) UnlockIndex = saves.getInt(keys::LevelUnlockedForklift);

    // Saved indexes come from outside the scene: one that leads nowhere leaves the level
    // unplayed, as an unknown mode does.
    const auto& table = first ? GameLevel : GameLevelExcavator;
    int vehicle = saves.getInt(keys::Vehicle);
    std::string problem;
    // The tests run in this order because each later one uses what the earlier ones proved:
    // table[index] is read only once the index is in range. With a table of 15 levels, 14 passes
    // and 15 is reported.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        problem = std::string(modeLabel) + " level index " + std::to_string(index) + " is outside its table of " +
                  std::to_string(table.size()) + " levels";
    else if (!table[index].root())
        problem = std::string(modeLabel) + " level " + std::to_string(index) + " has no start point under a level root";
    else if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= TotalCars.size() || !TotalCars[vehicle])
        problem = "saved vehicle " + std::to_string(vehicle) + " is not one of the " +
                  std::to_string(TotalCars.size()) + " garage vehicles";
    // Leaving here comes before anything in the scene is switched on, so a rejected save leaves
    // Level, Player and VehicleIndex as they were.
    if (!problem.empty()) {
        engine().log().print("GamePlayScript: " + problem + "; no level is set up");
        return;
    }
    SceneObject* root = table[index].root();

    root->setActive(true);
    Level.reset(root);
    GameTime = table[index].LevelTime;
    // GameTime counts down while StartTime keeps the full allowance. keepBestRun subtracts one
    // from the other: a 300 second level won with 120 left is recorded as 180 used.
    StartTime = GameTime;
    BestLevel = index;
    BestMode = first ? keys::FirstMode : keys::SecondMode;
    LevelNumText->text = std::to_string(index + 1);
    // VehicleIndex has to be set before the first playerObjects() call below, which finds the
    // truck through it and throws when that truck carries no PlayerVehicle.
    VehicleIndex = vehicle;
    SceneObject& car = *TotalCars[VehicleIndex];
    car.setActive(true);
    SceneObject& start = *table[index].StartPoint;
    car.setPosition(start.position());
    car.setRotation(start.rotation());
    CarCamera->setTarget(car.getComponent<VehicleController>());
    if (first) playerObjects().resetTrailer();
    // Player is set before the level's own preparation because CheckLevelsExcavator may hide it or
    // put another vehicle in its place.
    Player.reset(&car);
    // The engine stays off until the start sequence turns it on, in SetOff or when the controls
    // are handed over.
    vehicleOf(Player).killEngine();
    if (first) {
        // The level check chooses CarIndex and CheckCarCamera then applies it; the other way
        // round, the camera would take the index left from before.
        CheckLevelsForklift(LevelIndexForklift);
        CheckCarCamera(CarIndex);
        FirstModeEnvironment.reset(engine().instantiate("FirstModeEnvironment"));
    } else {
        CheckLevelsExcavator(LevelIndexExcavator);
        CheckCarCamera(CarIndex);
        animatorOf(Air_Plane).setEnabled(false);
        SecondModeEnvironment.reset(engine().instantiate("SecondModeEnvironment"));
    }
}

// Needs TaxiRideLevel::instance to exist already. The taxi comes from the ride and not from
// TotalCars, so VehicleIndex is left alone and playerObjects() does not describe the taxi.
// StartTime, BestLevel and BestMode are not set here either.
void GamePlayScript::setUpTaxi() {
    if (RenderSettings* sky = RenderSettings::current(engine().scene())) sky->skybox = Mode1Skybox;
    const TaxiRideLevel& ride = *TaxiRideLevel::instance;
    SceneObject* root = ride.Level.root();
    root->setActive(true);
    Level.reset(root);
    GameTime = ride.Level.LevelTime;
    LevelNumText->text = ride.Level.LevelNum;
    SceneObject& taxi = ride.TaxiCar.checked();
    taxi.setActive(true);
    taxi.setPosition(ride.Level.StartPoint->position());
    taxi.setRotation(ride.Level.StartPoint->rotation());
    CarCamera->setTarget(taxi.getComponent<VehicleController>());
    Player.reset(&taxi);
    vehicleOf(Player).killEngine();
}

void GamePlayScript::applySettings() {
    auto& saves = engine().saves();
    // With nothing saved, each slider takes the volume its sound source already has. Setting the
    // sliders is enough, since onFrame copies their values to the sources and the engine settings.
    SoundSlider->setValue(saves.getFloat(keys::SoundVolume, ButtonsSound->volume));
    MusicSlider->setValue(saves.getFloat(keys::MusicVolume, MusicSound->volume));
    QIndex = saves.getInt(keys::QualityIndex);
    engine().settings().qualityLevel = QIndex;
    int control = saves.getInt(keys::ControlIndex);
    // The saved choice is not the package's scheme number: 0 selects scheme 0 and 1 selects scheme
    // 2. Other saved values leave the scheme unchanged.
    if (VehiclePackage* package = VehiclePackage::of(engine())) {
        if (control == 0) package->setControlScheme(0);
        if (control == 1) package->setControlScheme(2);
    }
    // The HUD's "WHEEL" toggle shows the scheme in use, whichever screen chose it.
    if (ControlBtn) ControlBtn->setIsOnWithoutNotify(control == 1);
}

// Prepares the rig for a level index from 0 to 14 and picks its camera. Both tables hold one entry
// per index, so a new level needs an entry in each and a wider range test. Level 4, for example,
// gives CarIndex 2, which CheckCarCamera turns into distance 23 and height 10. An index out of
// range changes nothing.
void GamePlayScript::CheckLevelsForklift(int levelnum) {
    static const char* prints[] = {"CheckLevel1",  "CheckLevel2",  "CheckLevel3", "CheckLevel4",  "CheckLevel5",
                                   "CheckLevel6",  "CheckLevel7",  "CheckLevel8", "CheckLevel9",  "CheckLevel9",
                                   "CheckLevel10", "CheckLevel11", "CheckLevel5", "CheckLevel13", "CheckLevel14"};
    static const int cameras[] = {0, 0, 3, 0, 2, 6, 0, 0, 0, 0, 0, 0, 2, 0, 0};
    if (levelnum < 0 || levelnum > 14) return;
    // The printed label is not a reliable level number: indexes 8 and 9 print the same one, and so
    // do 4 and 12.
    engine().log().print(prints[levelnum]);
    CarIndex = cameras[levelnum];
    auto vehicle = [&]() -> PlayerVehicle& { return playerObjects(); };
    switch (levelnum) {
        case 1:
            TruckTrailer->setMainTexture(*ArmyTruckTrailer);
            break;
        case 2:
            vehicle().FishTanker->setActive(true);
            vehicle().FenceSetOff();
            break;
        case 3:
            vehicle().FenceSetOff();
            break;
        // Both levels use the same trailer swap, and the camera table gives them the same preset.
        case 4:
        case 12:
            vehicle().TruckTrailer2->setActive(false);
            vehicle().TrailerForCars->setActive(true);
            break;
        case 5:
            vehicle().Model_Trailers->setActive(false);
            vehicle().Cistern_Trailer->setActive(true);
            break;
        // The reverse of level 5: the model trailers are shown and the cistern is hidden.
        case 7:
            vehicle().Model_Trailers->setActive(true);
            vehicle().Cistern_Trailer->setActive(false);
            break;
        default:
            break;
    }
}

void GamePlayScript::CheckLevelsExcavator(int levelnum) {
    static const int cameras[] = {7, 5, 5, 7, 3, 6, 7, 8, 7, 10, 9, 7, 7, 9, 9};
    // Logged ahead of the range test, so an index that is turned away still shows in the log.
    engine().log().print(std::to_string(levelnum));
    if (levelnum < 0 || levelnum > 14) return;
    CarIndex = cameras[levelnum];
    switch (levelnum) {
        // The player's vehicle, follow camera and camera drag are off from the outset; ObjectiveOk
        // hands this level to the LevelDirector instead of giving out the controls.
        case 2:
            Player->setActive(false);
            setFollowCamera(false);
            DriveCameraDrag->setActive(false);
            break;
        case 7:
            // From here Player is the forklift while VehicleIndex still names the hidden truck, so
            // playerObjects() and Player mean different vehicles in this level.
            chosenVehicle().setActive(false);
            Player.reset(&SMLevel8ForkLift->object());
            CarCamera->setTarget(SMLevel8ForkLift.get());
            break;
        case 6:
            // Showing the gauge also matters to failReason, which blames a damaged load only while
            // this slider is visible and at 10 or less.
            ObstacleSlider->object().setActive(true);
            break;
        default:
            break;
    }
}

// Maps CarIndex to a preset. A number outside 0 to 10 keeps whatever the camera had.
void GamePlayScript::CheckCarCamera(int carnum) {
    switch (carnum) {
        case 0:
            CameraForTruck();
            break;
        case 1:
            CameraForCars();
            break;
        case 2:
            CameraForTruckForCars();
            break;
        case 3:
            CameraForFishTanker();
            break;
        case 4:
            CameraForTrainTruck();
            break;
        case 5:
            CameraForExcavator();
            break;
        case 6:
            CameraForOilTanker();
            break;
        case 7:
            CameraOnlyTruck();
            break;
        case 8:
            CameraForForklift();
            break;
        case 9:
            CameraForPlaneTrailer();
            break;
        case 10:
            CameraForFoodTrailer();
            break;
        default:
            break;
    }
}

// A null verticalOffset keeps the camera's current offset, while a pointer to 0 really sets it to
// 0. Presets that pass null therefore inherit the offset of the one applied before them. The
// pointer is read only during the call, so callers may pass a local.
void GamePlayScript::setCameraPreset(float distance, float height, const float* verticalOffset) {
    CarCamera->distance = distance;
    CarCamera->height = height;
    if (verticalOffset) CarCamera->verticalOffset = *verticalOffset;
}

// The rigs with a tall trailer or tank sit higher and further back than the table's first numbers:
// from there the view passed just over the trailer roof and the box hid the cab and the road.
void GamePlayScript::CameraForTruck() { setCameraPreset(22, 10, nullptr); }
void GamePlayScript::CameraForCars() { setCameraPreset(8, 2.5f, nullptr); }
void GamePlayScript::CameraForTruckForCars() { setCameraPreset(23, 10, nullptr); }
void GamePlayScript::CameraForFishTanker() { setCameraPreset(23, 10, nullptr); }
void GamePlayScript::CameraForTrainTruck() { setCameraPreset(26, 10, nullptr); }
void GamePlayScript::CameraForExcavator() {
    const float offset = 0;
    setCameraPreset(19, 7, &offset);
}
void GamePlayScript::CameraForOilTanker() { setCameraPreset(22, 10.5f, nullptr); }
void GamePlayScript::CameraOnlyTruck() {
    const float offset = 2;
    setCameraPreset(9.5f, 4.5f, &offset);
}
void GamePlayScript::CameraForForklift() { setCameraPreset(7, 3, nullptr); }
void GamePlayScript::CameraForPlaneTrailer() {
    const float offset = 0;
    setCameraPreset(19, 7, &offset);
}
void GamePlayScript::CameraForFoodTrailer() { setCameraPreset(22, 10, nullptr); }
void GamePlayScript::CameraForArmyTank() { setCameraPreset(8, 2.5f, nullptr); }
void GamePlayScript::SecondModeCameraForCars() {
    const float offset = 1;
    setCameraPreset(5.5f, 2.5f, &offset);
}
void GamePlayScript::CameraForFiretruck() { setCameraPreset(21, 10, nullptr); }

// ---- the start of a level ---------------------------------------------------------------------

void GamePlayScript::OnGameStart() {
    BtnClickSound();
    StartButton->setActive(true);
    StartButtonLightRed->setActive(true);
    setFollowCamera(true);
    DriveCameraDrag->setActive(true);
}

void GamePlayScript::StartBtnOff() {
    StartButtonLightRed->setActive(false);
    StartButtonLightBlue->setActive(true);
    EngineStart->play();
    // The button stays visible until SetOff runs 1.5 seconds later; disabling it keeps a second
    // press from scheduling SetOff again.
    if (auto* b = StartButton->getComponent<Button>()) b->interactable = false;
    invoke("SetOff", 1.5);
}

// Starts the engine and shows the objective, but leaves the clock and the driving controls to
// ObjectiveOk.
void GamePlayScript::SetOff() {
    if (VehiclePackage* package = VehiclePackage::of(engine()))
        if (VehicleController* v = package->activePlayerVehicle()) v->startEngine();
    StartButton->setActive(false);
    StartButtonPanel->setActive(false);
    ObjectivePanel->setActive(true);
    musicbtncounter = 0;
    MusicState();
    SeatBeltAlarm->object().setActive(true);
    seatbeltcheck = true;
    animatorOf(BeltAlarm).setEnabled(true);
    // The taxi ride brings its own text; the other modes look theirs up by level index.
    if (taxiMode())
        typeObjective(TaxiRideLevel::instance->Objective);
    else if (firstMode())
        CheckObjectiveStatement();
    else if (secondMode())
        SecondModeCheckObjectiveStatement();
}

// Serves both the first OK, which starts the level, and a later one after InfoBtn. The back key
// comes here too while the panel is shown.
void GamePlayScript::ObjectiveOk() {
    engine().setTimeScale(1);
    ObjectivePanel->setActive(false);
    // Shown again by the info button: OK gives back the clock and the controls as they were,
    // and the level's start does not run a second time.
    if (info_.held) {
        info_.held = false;
        // A clock that stood still before the panel opened stays still, and so does that of a
        // level already won or lost.
        TimerStart = info_.clock && outcome == Outcome::Playing;
        if (info_.controls) DriveControl->setActive(true);
        return;
    }
    TimerStart = true;
    ObjectivePanel->setActive(false);
    if (taxiMode()) {
        ActiveControlLevel8ForkLift();  // the taxi pulls nothing: the controls alone
    } else if (firstMode()) {
        if (LevelIndexForklift == 0) {
            // The first level gives out no controls here; the Workers take over, so their absence
            // stops the start with an error.
            if (!Workers::instance) throw EmptyRefError("first-mode level 1 has no Workers");
            Workers::instance->OnWalk();
        } else {
            ActiveControl();
        }
    } else if (secondMode()) {
        switch (LevelIndexExcavator) {
            case 2:
                // The clock is stopped after startLevel, so it ends up stopped even if that call
                // touches it. Without a director the level is not started, and the clock is
                // stopped all the same.
                if (LevelDirector* level = levelDirector("GamePlayScript", "startLevel")) level->startLevel();
                // The airplane's opening holds the clock until the cargo box is open.
                TimerStart = false;
                break;
            case 5:
            case 8:
            case 11:
                // These are the levels whose gauges oilStep and waterStep fill. The hand shows for
                // 4 seconds while the player can already drive.
                CisternHand->setActive(true);
                ActiveControl();
                invoke("SetOffCisternHand", 4);
                break;
            case 7:
                ActiveControlLevel8ForkLift();
                break;
            default:
                ActiveControl();
                break;
        }
    }
}

// Needs a chosen vehicle with a PlayerVehicle, because the trailer's drag is set through
// playerObjects(), which throws without one.
void GamePlayScript::ActiveControl() {
    DriveControl->setActive(true);
    DriveCameraDrag->setActive(true);
    vehicleOf(Player).startEngine();
    playerObjects().TrailerDrag();
}

// Leaves out TrailerDrag because Player here, the forklift or the taxi, is not the vehicle
// playerObjects() would return.
void GamePlayScript::ActiveControlLevel8ForkLift() {
    DriveControl->setActive(true);
    DriveCameraDrag->setActive(true);
    vehicleOf(Player).startEngine();
}

void GamePlayScript::SetOffCisternHand() { CisternHand->setActive(false); }

// ---- objective texts --------------------------------------------------------------------------

void GamePlayScript::typeObjective(const std::string& text) {
    TypeWriterEffect* writer = TypeWriterEffect::instance;
    if (!writer) throw EmptyRefError("the objective panel has no typewriter");
    LevelStatementString = text;
    startRoutine(writer->ShowText(text));
    // Copied once, right after the routine is started: this method passes on only what the writer
    // holds at that moment.
    StatementText->text = writer->LevelStatement;
}

void GamePlayScript::CheckObjectiveStatement() {
    // A level without a text starts no typing and leaves the panel's statement as it was.
    if (const char* text = firstModeObjective(LevelIndexForklift)) typeObjective(text);
}

void GamePlayScript::SecondModeCheckObjectiveStatement() {
    if (const char* text = secondModeObjective(LevelIndexExcavator)) typeObjective(text);
}

void GamePlayScript::InfoBtn() {
    // A second press would save the stopped clock and hidden controls as the state to restore, and
    // OK would then bring back neither.
    if (ObjectivePanel->activeSelf()) return;
    // Taken before the lines below stop the clock and hide the controls; the final true tells
    // ObjectiveOk to restore this state instead of starting the level.
    info_ = {TimerStart, DriveControl->activeSelf(), true};
    BackClickSound();
    engine().setTimeScale(0);
    TimerStart = false;
    ObjectivePanel->setActive(true);
    DriveControl->setActive(false);
}

}  // namespace hw
