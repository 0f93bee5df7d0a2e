#include "play/GamePlayScript.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/scene_object.hpp"
#include "missions/Model_Trailer.hpp"
#include "play/ObjectiveTexts.hpp"
#include "missions/PlayerObjects.hpp"
#include "play/TypeWriterEffect.hpp"
#include "play/Workers.hpp"
#include "shell/loading.hpp"
#include "shell/save_keys.hpp"

namespace hw {

GamePlayScript* GamePlayScript::instance = nullptr;

GamePlayScript& GamePlayScript::current() {
    if (!instance) throw EmptyRefError("the scene has no GamePlayScript");
    return *instance;
}

void GamePlayScript::describe(Schema& s) {
    using B = GamePlayScript;
    const auto opt = Binding::Optional;
    s.field("DirectionalLight", DirectionalLight);
    s.field("MusicBtnToggle", MusicBtnToggle);
    s.field("MusicBar", MusicBar);
    s.field("MusicBarLeftIcon", MusicBarLeftIcon);
    s.field("SpeedWaring", SpeedWaring);
    s.field("GameScore", GameScore);
    s.field("PlayerHealth", PlayerHealth);
    s.field("OilCounter", OilCounter);
    s.field("WaterCounter", WaterCounter);
    s.field("Mode1Skybox", Mode1Skybox);
    s.field("Mode2Skybox", Mode2Skybox);
    s.field("Music1", Music1);
    s.field("Music2", Music2);
    s.field("Music3", Music3);
    s.field("Music4", Music4);
    s.field("YouWin", YouWin);
    s.field("YouLose", YouLose);
    s.field("SpellParticle", SpellParticle);
    s.field("LifeParticle", LifeParticle);
    s.field("Checkpoint", Checkpoint);
    s.field("LerpSpeed", LerpSpeed);
    s.field("CheckComplete", CheckComplete);
    s.field("ScoreBonus", ScoreBonus);
    s.field("TimeBonus", TimeBonus);
    s.field("TotalBonus", TotalBonus);
    s.field("TotalScoreBonus", TotalScoreBonus);
    s.field("TotalTimeBonus", TotalTimeBonus);
    s.field("GameTotalBonus", GameTotalBonus);
    s.field("CoinBonusText", CoinBonusText);
    s.field("TimeBonusText", TimeBonusText);
    s.field("TotalBonusText", TotalBonusText);
    s.field("CoinHit", CoinHit);
    s.field("ClickPlay", ClickPlay);
    s.field("ClickBack", ClickBack);
    s.field("ClickBtn", ClickBtn);
    s.field("ButtonsSound", ButtonsSound);
    s.field("MusicSound", MusicSound);
    s.field("CarHorn", CarHorn);
    s.field("SeatBeltAlarm", SeatBeltAlarm);
    s.field("EngineStart", EngineStart);
    s.field("TollPlazaSound", TollPlazaSound);
    s.field("SavePointSound", SavePointSound);
    s.field("ForkLiftSound", ForkLiftSound);
    s.field("ObstacleHitSound", ObstacleHitSound);
    s.field("LevelTimerText", LevelTimerText);
    s.field("LoadingText", LoadingText);
    s.field("StatementText", StatementText);
    s.field("ScoreText", ScoreText);
    s.field("LevelNumText", LevelNumText);
    s.field("PlayerHealthText", PlayerHealthText);
    s.field("MidStatementText", MidStatementText);
    s.field("LevelIndexForklift", LevelIndexForklift);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.field("CarIndex", CarIndex);
    s.field("QIndex", QIndex);
    s.field("UnlockIndex", UnlockIndex);
    s.field("LoadingPanel", LoadingPanel);
    s.field("LoadingPanel1", LoadingPanel1);
    s.field("ObjectivePanel", ObjectivePanel);
    s.field("PausePanel", PausePanel);
    s.field("GameOverPanel", GameOverPanel);
    s.field("GameCompletePanel", GameCompletePanel);
    s.field("CameraDrag", CameraDrag);
    s.field("LevelNumBar", LevelNumBar);
    s.field("Player", Player, opt);
    s.field("Level", Level, opt);
    s.field("FadeImage", FadeImage);
    s.field("DriveCarCamera", DriveCarCamera);
    s.field("DriveCameraDrag", DriveCameraDrag);
    s.field("DriveControl", DriveControl);
    s.field("DriveCarCameraComponent", DriveCarCameraComponent);
    s.field("CheckForkUp", CheckForkUp);
    s.field("CheckForkDown", CheckForkDown);
    s.field("CheckForkRight", CheckForkRight);
    s.field("CheckForkLeft", CheckForkLeft);
    s.field("GameLevel", GameLevel);
    s.field("GameLevelExcavator", GameLevelExcavator);
    s.field("GameTime", GameTime);
    s.field("ScoreCoinsImages", ScoreCoinsImages);
    s.field("TimerStart", TimerStart);
    s.field("slider", slider);
    s.field("CarCamera", CarCamera);
    s.field("LevelStatementString", LevelStatementString);
    s.field("MidStatementString", MidStatementString);
    s.field("CoinSoundEffect", CoinSoundEffect);
    s.field("PlayersPosition", PlayersPosition);
    s.field("SoundSlider", SoundSlider);
    s.field("MusicSlider", MusicSlider);
    s.field("OilSlider", OilSlider);
    s.field("WaterSlider", WaterSlider);
    s.field("checkoilslider", checkoilslider);
    s.field("checkwaterslider", checkwaterslider);
    s.field("OilSliderText", OilSliderText);
    s.field("WaterSliderText", WaterSliderText);
    s.field("CoinScore", CoinScore);
    s.field("DriveControl_Buttons", DriveControl_Buttons);
    s.field("StartButton", StartButton);
    s.field("StartButtonPanel", StartButtonPanel);
    s.field("StartButtonLightRed", StartButtonLightRed);
    s.field("StartButtonLightBlue", StartButtonLightBlue);
    s.field("musicbtncounter", musicbtncounter);
    s.field("musicbtnmin", musicbtnmin);
    s.field("musicbtnmax", musicbtnmax);
    s.field("MusicLeftBtn", MusicLeftBtn);
    s.field("MusicRightBtn", MusicRightBtn);
    s.field("MusicPlay", MusicPlay);
    s.field("MusicPause", MusicPause);
    s.field("BeltAlarm", BeltAlarm);
    s.field("UICamera", UICamera);
    s.field("TotalCars", TotalCars);
    s.field("VehicleIndex", VehicleIndex);
    s.field("seatbeltcheck", seatbeltcheck);
    s.field("Level2TruckPosition", Level2TruckPosition);
    s.field("Level5TruckPosition", Level5TruckPosition);
    s.field("Level13TruckPosition", Level13TruckPosition);
    s.field("LevelTank", LevelTank);
    s.field("Level5Car1", Level5Car1);
    s.field("Level5Car2", Level5Car2);
    s.field("Level10Forklift", Level10Forklift);
    s.field("Level13Car1", Level13Car1);
    s.field("Level13Car2", Level13Car2);
    s.field("DummyTank", DummyTank);
    s.field("DummyForklift", DummyForklift);
    s.field("Oil_Drop", Oil_Drop);
    s.field("Level6cutScenePosition", Level6cutScenePosition);
    s.field("SMLevel12Oil_Drop", SMLevel12Oil_Drop);
    s.field("CutSceneCamera", CutSceneCamera);
    s.field("TruckTrailer", TruckTrailer);
    s.field("SimpleTruckTrailer", SimpleTruckTrailer);
    s.field("ArmyTruckTrailer", ArmyTruckTrailer);
    s.field("LevelMidStatement", LevelMidStatement);
    s.field("originalPos", originalPos);
    s.field("ResetBtn", ResetBtn);
    s.field("CameraBtn", CameraBtn);
    s.field("ControlBtn", ControlBtn);
    s.field("ThunderStorm", ThunderStorm);
    s.field("MidNight", MidNight);
    s.field("GameWindSound", GameWindSound);
    s.field("GameOverSound", GameOverSound);
    s.field("Level10ForkPick", Level10ForkPick);
    s.field("Fork_Control", Fork_Control);
    s.field("UpHand", UpHand);
    s.field("DownHand", DownHand);
    s.field("ForkUpAnim", ForkUpAnim);
    s.field("ForkDownAnim", ForkDownAnim);
    s.field("FirstModeEnvironment", FirstModeEnvironment, opt);
    s.field("Level1DummyCars", Level1DummyCars);
    s.field("Level1CarArrows", Level1CarArrows);
    s.field("Level1CarPickups", Level1CarPickups);
    s.field("Level1PlayerCars", Level1PlayerCars);
    s.field("Level1CarsPositions", Level1CarsPositions);
    s.field("CutSceneCameraPosition", CutSceneCameraPosition);
    s.field("SecondModeEnvironment", SecondModeEnvironment, opt);
    s.field("Level1TruckTrailer", Level1TruckTrailer);
    s.field("AnimationOpenPanel", AnimationOpenPanel);
    s.field("AnimationClosePanel", AnimationClosePanel);
    s.field("Car2Parent", Car2Parent);
    s.field("SecondModeLevelMidStatement", SecondModeLevelMidStatement);
    s.field("SecondModeMidStatementString", SecondModeMidStatementString);
    s.field("SecondModeMidStatementText", SecondModeMidStatementText);
    s.field("Level3CargoBox", Level3CargoBox);
    s.field("Air_Plane", Air_Plane);
    s.field("Level3PlayerCars", Level3PlayerCars);
    s.field("Level3DummyCars", Level3DummyCars);
    s.field("Level3CarArrows", Level3CarArrows);
    s.field("Level3CarPickups", Level3CarPickups);
    s.field("Level3CarsPositions", Level3CarsPositions);
    s.field("Level3CargoBoxDummyCars", Level3CargoBoxDummyCars);
    s.field("Level3CutSceneCameraPosition", Level3CutSceneCameraPosition);
    s.field("SMCraneLevel2", SMCraneLevel2);
    s.field("CraneAnimationDownPanel", CraneAnimationDownPanel);
    s.field("CraneAnimationRightPanel", CraneAnimationRightPanel);
    s.field("SMLevel2CraneCamera", SMLevel2CraneCamera);
    s.field("SMLevel2TruckPosition", SMLevel2TruckPosition);
    s.field("SMLevel4TruckPosition", SMLevel4TruckPosition);
    s.field("SMLevel6TruckPosition", SMLevel6TruckPosition);
    s.field("SMLevel5CutScenePosition", SMLevel5CutScenePosition);
    s.field("SMLevel6CutScenePosition", SMLevel6CutScenePosition);
    s.field("SMLevel12CutScenePosition", SMLevel12CutScenePosition);
    s.field("SMLevel13CutScenePosition", SMLevel13CutScenePosition);
    s.field("DetachTrailerPanel", DetachTrailerPanel);
    s.field("CisternHand", CisternHand);
    s.field("ObstacleSlider", ObstacleSlider);
    s.field("ObstacleDamage", ObstacleDamage);
    s.field("SMLevel8ForkLift", SMLevel8ForkLift);
    s.field("SMLevel13ForkLift", SMLevel13ForkLift);
    s.field("ForliftUpPanel", ForliftUpPanel);
    s.field("ForliftDownPanel", ForliftDownPanel);
    s.field("ForkliftAnim", ForkliftAnim);
    s.field("Level13ForkliftAnim", Level13ForkliftAnim);
    s.field("Car1FireParticle", Car1FireParticle);
    s.field("Car2FireParticle", Car2FireParticle);
    s.field("SMLevel9TruckPosition1", SMLevel9TruckPosition1);
    s.field("SMLevel9TruckPosition2", SMLevel9TruckPosition2);
    s.field("SMLevel12TruckPosition", SMLevel12TruckPosition);
    s.field("SMLevel13TruckPosition", SMLevel13TruckPosition);
    s.field("SMLevel13_Plane_Trailer", SMLevel13_Plane_Trailer);
    s.field("RampOpenPanel", RampOpenPanel);
    s.field("RampClosePanel", RampClosePanel);
    s.field("MusicStatus", MusicStatus);

    s.op("CheckLevelsForklift", &B::CheckLevelsForklift);
    s.op("CheckLevelsExcavator", &B::CheckLevelsExcavator);
    s.op("CheckCarCamera", &B::CheckCarCamera);
    s.op("CameraForTruck", &B::CameraForTruck);
    s.op("CameraForCars", &B::CameraForCars);
    s.op("CameraForTruckForCars", &B::CameraForTruckForCars);
    s.op("CameraForFishTanker", &B::CameraForFishTanker);
    s.op("CameraForTrainTruck", &B::CameraForTrainTruck);
    s.op("CameraForExcavator", &B::CameraForExcavator);
    s.op("CameraForOilTanker", &B::CameraForOilTanker);
    s.op("CameraOnlyTruck", &B::CameraOnlyTruck);
    s.op("CameraForForklift", &B::CameraForForklift);
    s.op("CameraForPlaneTrailer", &B::CameraForPlaneTrailer);
    s.op("CameraForFoodTrailer", &B::CameraForFoodTrailer);
    s.op("CameraForArmyTank", &B::CameraForArmyTank);
    s.op("SecondModeCameraForCars", &B::SecondModeCameraForCars);
    s.op("CameraForFiretruck", &B::CameraForFiretruck);
    s.op("OnGameStart", &B::OnGameStart);
    s.op("StartBtnOff", &B::StartBtnOff);
    s.op("SetOff", &B::SetOff);
    s.op("ObjectiveOk", &B::ObjectiveOk);
    s.op("ActiveControl", &B::ActiveControl);
    s.op("ActiveControlLevel8ForkLift", &B::ActiveControlLevel8ForkLift);
    s.op("SetOffCisternHand", &B::SetOffCisternHand);
    s.op("GameTimer", &B::GameTimer);
    s.op("GameOver", &B::GameOver);
    s.op("GameComplete", &B::GameComplete);
    s.op("AfterDetach", &B::AfterDetach);
    s.op("ForNextLevel", &B::ForNextLevel);
    s.op("OnComplete", &B::OnComplete);
    s.op("CheckScoreBonus", &B::CheckScoreBonus);
    s.op("CheckTimeBonus", &B::CheckTimeBonus);
    s.op("CheckTotalBonus", &B::CheckTotalBonus);
    s.op("OnCoinScore", &B::OnCoinScore);
    s.op("OnStarScore", &B::OnStarScore);
    s.op("OnGiftScore", &B::OnGiftScore);
    s.op("OnDimondScore", &B::OnDimondScore);
    s.op("OnGoldScore", &B::OnGoldScore);
    s.op("PauseBtn", &B::PauseBtn);
    s.op("ResumeBtn", &B::ResumeBtn);
    s.op("RestartBtn", &B::RestartBtn);
    s.op("ActiveRestart", &B::ActiveRestart);
    s.op("GarageBtn", &B::GarageBtn);
    s.op("ActiveGarage", &B::ActiveGarage);
    s.op("HomeBtn", &B::HomeBtn);
    s.op("NextBtn", &B::NextBtn);
    s.op("PlayClickSound", &B::PlayClickSound);
    s.op("BackClickSound", &B::BackClickSound);
    s.op("BtnClickSound", &B::BtnClickSound);
    s.op("CoinSound", &B::CoinSound);
    s.op("SeatbeltAlarmBtn", &B::SeatbeltAlarmBtn);
    s.op("HandBreakDown", &B::HandBreakDown);
    s.op("HandBreakUp", &B::HandBreakUp);
    s.op("CarHornBtn", &B::CarHornBtn);
    s.op("ChangeControl", &B::ChangeControl);
    s.op("MusicBtn", &B::MusicBtn);
    s.op("MusicBarBtn", &B::MusicBarBtn);
    s.op("OffMusicBar", &B::OffMusicBar);
    s.op("MusicNextBtn", &B::MusicNextBtn);
    s.op("MusicPreviousBtn", &B::MusicPreviousBtn);
    s.op("MusicPlayBtn", &B::MusicPlayBtn);
    s.op("MusicPauseBtn", &B::MusicPauseBtn);
    s.op("MusicState", &B::MusicState);
    s.op("RespwanPlayerBtn", &B::RespwanPlayerBtn);
    s.op("RespawnPlayer", &B::RespawnPlayer);
    s.op("RefreshPlayer", &B::RefreshPlayer);
    s.op("ResetPlayerPosition", &B::ResetPlayerPosition);
    s.op("SecondModeLevel1Cars", &B::SecondModeLevel1Cars);
    s.op("SecondModeLevel3Cars", &B::SecondModeLevel3Cars);
    s.op("CheckDownForkDownBtn", &B::CheckDownForkDownBtn);
    s.op("CheckDownForkUpBtn", &B::CheckDownForkUpBtn);
    s.op("CheckUpForkDownBtn", &B::CheckUpForkDownBtn);
    s.op("CheckUpForkUpBtn", &B::CheckUpForkUpBtn);
    s.op("CheckDownForkRightDownBtn", &B::CheckDownForkRightDownBtn);
    s.op("CheckDownForkRightUpBtn", &B::CheckDownForkRightUpBtn);
    s.op("CheckDownForkLeftDownBtn", &B::CheckDownForkLeftDownBtn);
    s.op("CheckDownForkLeftUpBtn", &B::CheckDownForkLeftUpBtn);
    s.op("SMForkliftUpBtnOnDown", &B::SMForkliftUpBtnOnDown);
    s.op("SMForkliftUpBtnOnUp", &B::SMForkliftUpBtnOnUp);
    s.op("SMForkliftDownBtnOnDown", &B::SMForkliftDownBtnOnDown);
    s.op("SMForkliftDownBtnOnUp", &B::SMForkliftDownBtnOnUp);
    s.op("SMCraneDownBtn", &B::SMCraneDownBtn);
    s.op("SMCraneUpBtn", &B::SMCraneUpBtn);
    s.op("SMCraneRightBtnDown", &B::SMCraneRightBtnDown);
    s.op("SMCraneRightBtnUp", &B::SMCraneRightBtnUp);
    s.op("OpenAnimationBtn", &B::OpenAnimationBtn);
    s.op("CloseAnimationBtn", &B::CloseAnimationBtn);
    s.op("CheckLevelAfterCargoBoxAnimation", &B::CheckLevelAfterCargoBoxAnimation);
    s.op("ActiveOpenBtn", &B::ActiveOpenBtn);
    s.op("OnCompleteSMLevel3", &B::OnCompleteSMLevel3);
    s.op("DetachTrailer", &B::DetachTrailer);
    s.op("RampOpenBtn", &B::RampOpenBtn);
    s.op("OnRampOpen", &B::OnRampOpen);
    s.op("RampCloseBtn", &B::RampCloseBtn);
    s.op("OnRampClose", &B::OnRampClose);
    s.op("ForNextProps", &B::ForNextProps);
    s.op("CheckObjectiveStatement", &B::CheckObjectiveStatement);
    s.op("SecondModeCheckObjectiveStatement", &B::SecondModeCheckObjectiveStatement);
    s.op("InfoBtn", &B::InfoBtn);
}

// ---- helpers ----------------------------------------------------------------------------------

bool GamePlayScript::firstMode() const { return engine().saves().getString(keys::ModeName) == keys::FirstMode; }
bool GamePlayScript::secondMode() const { return engine().saves().getString(keys::ModeName) == keys::SecondMode; }

SceneObject* GamePlayScript::levelRoot(const std::vector<LevelData>& table, int index, const char* mode) const {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        engine().log().fault("GamePlayScript: " + std::string(mode) + " level index " + std::to_string(index) +
                             " is outside its table of " + std::to_string(table.size()) + " levels");
        return nullptr;
    }
    SceneObject* root = table[index].root();
    if (!root)
        engine().log().fault("GamePlayScript: " + std::string(mode) + " level " + std::to_string(index) +
                             " has no start point under a level root");
    return root;
}

SceneObject* GamePlayScript::stageGroup(int n) const {
    SceneObject* root = firstMode()    ? levelRoot(GameLevel, LevelIndexForklift, "first-mode")
                        : secondMode() ? levelRoot(GameLevelExcavator, LevelIndexExcavator, "second-mode")
                                       : nullptr;
    if (!root) return nullptr;
    SceneObject* group = root->child(static_cast<std::size_t>(n));
    if (!group)
        engine().log().fault("GamePlayScript: level '" + root->name() + "' has no stage group " + std::to_string(n));
    return group;
}

void GamePlayScript::playOnOwnSource(const std::string& clip) {
    auto* source = object().getComponent<AudioSource>();
    if (!source) throw EmptyRefError("'" + object().path() + "' has no audio source for its click sounds");
    source->playOneShot(clip);
}

Animator& GamePlayScript::animatorOf(const Ref<SceneObject>& holder) {
    auto* a = holder->getComponent<Animator>();
    if (!a) throw EmptyRefError("'" + holder->path() + "' has no animation controller");
    return *a;
}

VehicleController& GamePlayScript::vehicleOf(const Ref<SceneObject>& holder) {
    auto* v = holder->getComponent<VehicleController>();
    if (!v) throw EmptyRefError("'" + holder->path() + "' has no vehicle controller");
    return *v;
}

RigidBody& GamePlayScript::bodyOf(const Ref<SceneObject>& holder) {
    auto* b = holder->getComponent<RigidBody>();
    if (!b) throw EmptyRefError("'" + holder->path() + "' has no physics body");
    return *b;
}

// The vehicle camera draws through the camera component below its rig.
void GamePlayScript::setFollowCamera(bool on) {
    auto* camera = DriveCarCameraComponent->getComponent<Camera>();
    if (!camera) throw EmptyRefError("'" + DriveCarCameraComponent->path() + "' has no camera");
    camera->setEnabled(on);
}

// Pause, failure and the ways out must still work in a scene whose level was never set up.
void GamePlayScript::setPlayerEngine(bool running) {
    auto* v = Player ? Player->getComponent<VehicleController>() : nullptr;
    if (!v) return engine().log().fault("GamePlayScript: no player vehicle to start or stop");
    running ? v->startEngine() : v->killEngine();
}

void GamePlayScript::setPlayerFrozen(bool frozen) {
    auto* body = Player ? Player->getComponent<RigidBody>() : nullptr;
    if (!body) return engine().log().fault("GamePlayScript: no player vehicle to freeze or release");
    body->isKinematic = frozen;
}

SceneObject& GamePlayScript::chosenVehicle() const {
    if (VehicleIndex < 0 || static_cast<std::size_t>(VehicleIndex) >= TotalCars.size())
        throw EmptyRefError("vehicle " + std::to_string(VehicleIndex) + " is not a garage vehicle");
    return TotalCars[VehicleIndex].checked();
}

// ---- creation and set-up ----------------------------------------------------------------------

void GamePlayScript::onCreate() { instance = this; }

void GamePlayScript::onDestroy() {
    // The coin total grows only here, so a level left before its bonus is counted earns nothing.
    auto& saves = engine().saves();
    saves.setInt(keys::Score, saves.getInt(keys::Score) + static_cast<int>(std::trunc(TotalBonus)));
    if (instance == this) instance = nullptr;
}

void GamePlayScript::onStart() {
    TruckTrailer->setMainTexture(*SimpleTruckTrailer);
    engine().device().sleepTimeout = -1;
    GameScore = engine().saves().getInt(keys::Score);
    if (firstMode())
        setUpMode(true);
    else if (secondMode())
        setUpMode(false);
    applySettings();
}

void GamePlayScript::setUpMode(bool first) {
    auto& saves = engine().saves();
    if (RenderSettings* sky = RenderSettings::current(engine().scene()))
        sky->skybox = first ? Mode1Skybox : Mode2Skybox;
    else
        engine().log().fault("GamePlayScript: the play scene has no RenderSettings for its sky");
    const char* modeLabel = first ? "first-mode" : "second-mode";
    int index = saves.getInt(first ? keys::LevelIndexForklift : keys::LevelIndexExcavator);
    (first ? LevelIndexForklift : LevelIndexExcavator) = index;
    if (first) UnlockIndex = saves.getInt(keys::LevelUnlockedForklift);

    // Saved indexes come from outside the scene: one that leads nowhere leaves the level
    // unplayed, as an unknown mode does.
    const auto& table = first ? GameLevel : GameLevelExcavator;
    int vehicle = saves.getInt(keys::Vehicle);
    std::string problem;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        problem = std::string(modeLabel) + " level index " + std::to_string(index) + " is outside its table of " +
                  std::to_string(table.size()) + " levels";
    else if (!table[index].root())
        problem = std::string(modeLabel) + " level " + std::to_string(index) + " has no start point under a level root";
    else if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= TotalCars.size() || !TotalCars[vehicle])
        problem = "saved vehicle " + std::to_string(vehicle) + " is not one of the " +
                  std::to_string(TotalCars.size()) + " garage vehicles";
    if (!problem.empty()) {
        engine().log().print("GamePlayScript: " + problem + "; no level is set up");
        return;
    }
    SceneObject* root = table[index].root();

    root->setActive(true);
    Level.reset(root);
    GameTime = table[index].LevelTime;
    LevelNumText->text = std::to_string(index + 1);
    VehicleIndex = vehicle;
    SceneObject& car = *TotalCars[VehicleIndex];
    car.setActive(true);
    SceneObject& start = *table[index].StartPoint;
    car.setPosition(start.position());
    car.setRotation(start.rotation());
    CarCamera->setTarget(car.getComponent<VehicleController>());
    if (first) {
        if (!Model_Trailer::instance) throw EmptyRefError("the player's vehicle has no Model_Trailer");
        Model_Trailer::instance->TrailerReset();
    }
    Player.reset(&car);
    vehicleOf(Player).killEngine();
    if (first) {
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

void GamePlayScript::applySettings() {
    auto& saves = engine().saves();
    SoundSlider->setValue(saves.getFloat(keys::SoundVolume, ButtonsSound->volume));
    MusicSlider->setValue(saves.getFloat(keys::MusicVolume, MusicSound->volume));
    QIndex = saves.getInt(keys::QualityIndex);
    engine().settings().qualityLevel = QIndex;
    int control = saves.getInt(keys::ControlIndex);
    if (VehiclePackage* package = VehiclePackage::of(engine())) {
        if (control == 0) package->setControlScheme(0);
        if (control == 1) package->setControlScheme(2);
    }
}

void GamePlayScript::CheckLevelsForklift(int levelnum) {
    static const char* prints[] = {"CheckLevel1",  "CheckLevel2",  "CheckLevel3", "CheckLevel4",  "CheckLevel5",
                                   "CheckLevel6",  "CheckLevel7",  "CheckLevel8", "CheckLevel9",  "CheckLevel9",
                                   "CheckLevel10", "CheckLevel11", "CheckLevel5", "CheckLevel13", "CheckLevel14"};
    static const int cameras[] = {0, 0, 3, 0, 2, 6, 0, 0, 0, 0, 0, 0, 2, 0, 0};
    if (levelnum < 0 || levelnum > 14) return;
    engine().log().print(prints[levelnum]);
    CarIndex = cameras[levelnum];
    PlayerObjects* po = PlayerObjects::instance;
    auto vehicle = [&]() -> PlayerObjects& {
        if (!po) throw EmptyRefError("the player's vehicle has no PlayerObjects");
        return *po;
    };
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
        case 4:
        case 12:
            vehicle().TruckTrailer2->setActive(false);
            vehicle().TrailerForCars->setActive(true);
            break;
        case 5:
            vehicle().Model_Trailers->setActive(false);
            vehicle().Cistern_Trailer->setActive(true);
            break;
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
    engine().log().print(std::to_string(levelnum));
    if (levelnum < 0 || levelnum > 14) return;
    CarIndex = cameras[levelnum];
    switch (levelnum) {
        case 2:
            Player->setActive(false);
            setFollowCamera(false);
            DriveCameraDrag->setActive(false);
            break;
        case 7:
            chosenVehicle().setActive(false);
            Player.reset(&SMLevel8ForkLift->object());
            CarCamera->setTarget(SMLevel8ForkLift.get());
            break;
        case 6:
            ObstacleSlider->object().setActive(true);
            break;
        default:
            break;
    }
}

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

void GamePlayScript::setCameraPreset(float distance, float height, const float* verticalOffset) {
    CarCamera->distance = distance;
    CarCamera->height = height;
    if (verticalOffset) CarCamera->verticalOffset = *verticalOffset;
}

void GamePlayScript::CameraForTruck() { setCameraPreset(16, 7.5f, nullptr); }
void GamePlayScript::CameraForCars() { setCameraPreset(8, 2.5f, nullptr); }
void GamePlayScript::CameraForTruckForCars() { setCameraPreset(19, 8.5f, nullptr); }
void GamePlayScript::CameraForFishTanker() { setCameraPreset(18, 7, nullptr); }
void GamePlayScript::CameraForTrainTruck() { setCameraPreset(25, 7.5f, nullptr); }
void GamePlayScript::CameraForExcavator() {
    const float offset = 0;
    setCameraPreset(19, 7, &offset);
}
void GamePlayScript::CameraForOilTanker() { setCameraPreset(20, 7.5f, nullptr); }
void GamePlayScript::CameraOnlyTruck() {
    const float offset = 2;
    setCameraPreset(9.5f, 4.5f, &offset);
}
void GamePlayScript::CameraForForklift() { setCameraPreset(7, 3, nullptr); }
void GamePlayScript::CameraForPlaneTrailer() {
    const float offset = 0;
    setCameraPreset(19, 7, &offset);
}
void GamePlayScript::CameraForFoodTrailer() { setCameraPreset(14, 6, nullptr); }
void GamePlayScript::CameraForArmyTank() { setCameraPreset(8, 2.5f, nullptr); }
void GamePlayScript::SecondModeCameraForCars() {
    const float offset = 1;
    setCameraPreset(5.5f, 2.5f, &offset);
}
void GamePlayScript::CameraForFiretruck() { setCameraPreset(18, 6, nullptr); }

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
    if (auto* b = StartButton->getComponent<Button>()) b->interactable = false;
    invoke("SetOff", 1.5);
}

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
    if (firstMode())
        CheckObjectiveStatement();
    else if (secondMode())
        SecondModeCheckObjectiveStatement();
}

void GamePlayScript::ObjectiveOk() {
    engine().setTimeScale(1);
    TimerStart = true;
    ObjectivePanel->setActive(false);
    if (firstMode()) {
        if (LevelIndexForklift == 0) {
            if (!Workers::instance) throw EmptyRefError("first-mode level 1 has no Workers");
            Workers::instance->OnWalk();
        } else {
            ActiveControl();
        }
    } else if (secondMode()) {
        switch (LevelIndexExcavator) {
            case 2:
                runOnMission("SMLevel3", "ActiveLevel");
                // The airplane's opening holds the clock until the cargo box is open.
                TimerStart = false;
                break;
            case 5:
            case 8:
            case 11:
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

void GamePlayScript::ActiveControl() {
    DriveControl->setActive(true);
    DriveCameraDrag->setActive(true);
    vehicleOf(Player).startEngine();
    if (!PlayerObjects::instance) throw EmptyRefError("the player's vehicle has no PlayerObjects");
    PlayerObjects::instance->TrailerDrag();
}

void GamePlayScript::ActiveControlLevel8ForkLift() {
    DriveControl->setActive(true);
    DriveCameraDrag->setActive(true);
    vehicleOf(Player).startEngine();
}

void GamePlayScript::SetOffCisternHand() { CisternHand->setActive(false); }

// ---- the running level ------------------------------------------------------------------------

void GamePlayScript::onFrame() {
    if (TimerStart) GameTimer();
    if (CheckComplete) {
        float step = std::min(1.f, LerpSpeed * static_cast<float>(engine().deltaTime()));
        TotalScoreBonus += (ScoreBonus - TotalScoreBonus) * step;
        showBonus(CoinBonusText, TotalScoreBonus);
        TotalTimeBonus += (TimeBonus - TotalTimeBonus) * step;
        showBonus(TimeBonusText, TotalTimeBonus);
        GameTotalBonus += (TotalBonus - GameTotalBonus) * step;
        showBonus(TotalBonusText, GameTotalBonus);
    }
    ButtonsSound->volume = SoundSlider->value();
    MusicSound->volume = MusicSlider->value();
}

// The custom number format "00": the nearest whole number, at least two digits.
void GamePlayScript::showBonus(const Ref<Text>& text, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld$", std::lround(value));
    text->text = buf;
}

void GamePlayScript::GameTimer() {
    if (GameTime >= 0) {
        GameTime -= static_cast<float>(engine().deltaTime());
        int s = static_cast<int>(GameTime);
        LevelTimerText->text = std::to_string(s / 60) + ":" + std::to_string(s % 60);
    } else {
        TimerStart = false;
        GameOver();
    }
}

void GamePlayScript::GameOver() {
    MusicSound->object().setActive(false);
    GameOverSound->setActive(true);
    Player->setActive(false);
    Level->setActive(false);
    SeatBeltAlarm->object().setActive(false);
    setPlayerEngine(false);
    GameOverPanel->setActive(true);
    DriveControl->setActive(false);
    TimerStart = false;
    setPlayerFrozen(true);
}

void GamePlayScript::GameComplete() {
    MusicSound->object().setActive(false);
    GameWindSound->setActive(true);
    Player->setActive(false);
    Level->setActive(false);
    SeatBeltAlarm->object().setActive(false);
    UICamera->setActive(true);
    GameCompletePanel->setActive(true);
    engine().setTimeScale(1);
    ForNextLevel();
    TimerStart = false;
    invoke("CheckScoreBonus", 1);
    invoke("CheckTimeBonus", 2);
    invoke("CheckTotalBonus", 3);
    invoke("OnComplete", 0);
}

void GamePlayScript::AfterDetach() {
    DriveControl->setActive(false);
    CameraDrag->setActive(false);
    GameComplete();
}

void GamePlayScript::ForNextLevel() {
    auto& saves = engine().saves();
    auto raise = [&](const char* unlocked, const char* index) {
        int counter = saves.getInt(unlocked);
        if (counter == saves.getInt(index)) saves.setInt(unlocked, counter + 1);
    };
    if (firstMode()) raise(keys::LevelUnlockedForklift, keys::LevelIndexForklift);
    if (secondMode()) raise(keys::LevelUnlockedExcavator, keys::LevelIndexExcavator);
}

void GamePlayScript::OnComplete() { CheckComplete = true; }
void GamePlayScript::CheckScoreBonus() { ScoreBonus += static_cast<float>(CoinScore); }
void GamePlayScript::CheckTimeBonus() { TimeBonus = GameTime + 50; }
void GamePlayScript::CheckTotalBonus() { TotalBonus = TimeBonus + ScoreBonus; }

void GamePlayScript::OnCoinScore() { CoinScore += 10; }
void GamePlayScript::OnStarScore() { CoinScore += 10; }
void GamePlayScript::OnGiftScore() { CoinScore += 15; }
void GamePlayScript::OnDimondScore() { CoinScore += 20; }
void GamePlayScript::OnGoldScore() { CoinScore += 25; }

void GamePlayScript::fillStep(int& counter, Ref<Slider>& bar, Ref<Text>& text) {
    counter += 1;
    bar->setValue(static_cast<float>(counter));
    text->text = formatFloat(bar->value()) + "%";
}

void GamePlayScript::onPhysicsStep() {
    if (checkoilslider) oilStep();
    if (secondMode() && LevelIndexExcavator == 8 && checkwaterslider) waterStep();
}

void GamePlayScript::oilStep() {
    fillStep(OilCounter, OilSlider, OilSliderText);
    if (OilSlider->value() < 95) return;
    PlayerObjects& vehicle = playerObjects();
    if (firstMode()) {
        vehicle.SwitchToTruckAfterOilFill();
        Oil_Drop->setActive(false);
        OilSlider->object().setActive(false);
        vehicle.Cistern_Cap->setInteger("CapOpen", 1);
        CameraBtn->setActive(true);
    } else if (secondMode()) {
        vehicle.Cistern_Oil_Drops->setActive(false);
        OilSlider->object().setActive(false);
        if (LevelIndexExcavator == 5) invoke("AfterDetach", 2);
        if (LevelIndexExcavator == 11) {
            vehicle.Cistern_Cap->setInteger("CapOpen", 1);
            SMLevel12Oil_Drop->setActive(false);
            DriveControl_Buttons->setActive(true);
            bodyOf(Ref<SceneObject>(&chosenVehicle())).isKinematic = false;
            setFollowCamera(true);
            CutSceneCamera->setActive(true);
            CameraDrag->setActive(true);
            if (SceneObject* g = stageGroup(1)) g->setActive(false);
            if (SceneObject* g = stageGroup(2)) g->setActive(true);
        }
    }
    checkoilslider = false;
}

// The fire-truck level: the first fire opens the way to the second, the second ends the level.
void GamePlayScript::waterStep() {
    PlayerObjects& vehicle = playerObjects();
    if (vehicle.FiretruckCheck1) {
        fillStep(WaterCounter, WaterSlider, WaterSliderText);
        if (WaterSlider->value() >= 95) {
            vehicle.Water_Drops->setActive(false);
            vehicle.Water_Pipe->setActive(false);
            WaterSlider->object().setActive(false);
            Car1FireParticle->setActive(false);
            if (SceneObject* g = stageGroup(1)) g->setActive(false);
            if (SceneObject* g = stageGroup(2)) g->setActive(true);
            DriveControl_Buttons->setActive(true);
            vehicle.FiretruckCheck1 = false;
            bodyOf(Ref<SceneObject>(&chosenVehicle())).isKinematic = false;
            checkwaterslider = false;
        }
        return;
    }
    if (vehicle.FiretruckCheck2) {
        fillStep(WaterCounter, WaterSlider, WaterSliderText);
        if (WaterSlider->value() >= 95) {
            vehicle.Water_Drops->setActive(false);
            WaterSlider->object().setActive(false);
            Car2FireParticle->setActive(false);
            bodyOf(Ref<SceneObject>(&chosenVehicle())).isKinematic = true;
            vehicle.FiretruckCheck2 = false;
            invoke("AfterDetach", 2);
            checkwaterslider = false;
        }
    }
}

PlayerObjects& GamePlayScript::playerObjects() const {
    if (!PlayerObjects::instance) throw EmptyRefError("the player's vehicle has no PlayerObjects");
    return *PlayerObjects::instance;
}

void GamePlayScript::PauseBtn() {
    BackClickSound();
    PausePanel->setActive(true);
    TimerStart = false;
    engine().setTimeScale(0);
    MusicSound->object().setActive(false);
    setPlayerEngine(false);
    setPlayerFrozen(true);
}

void GamePlayScript::ResumeBtn() {
    TimerStart = true;
    setPlayerEngine(true);
    setPlayerFrozen(false);
    BackClickSound();
    PausePanel->setActive(false);
    engine().setTimeScale(1);
    MusicSound->object().setActive(true);
    CheckComplete = false;
}

void GamePlayScript::RestartBtn() {
    engine().saves().setInt(keys::Garage, 0);
    TimerStart = false;
    BackClickSound();
    engine().setTimeScale(1);
    LoadingPanel->setActive(true);
    setPlayerEngine(false);
    invoke("ActiveRestart", 1);
}

void GamePlayScript::ActiveRestart() {
    engine().loadScene("TaxiGamePlay");
    engine().setTimeScale(1);
    engine().settings().listenerVolume = 1;
}

void GamePlayScript::GarageBtn() {
    engine().saves().setInt(keys::Garage, 1);
    TimerStart = false;
    BackClickSound();
    setPlayerEngine(false);
    LoadingPanel->setActive(true);
    engine().setTimeScale(1);
    MusicSound->object().setActive(false);
    invoke("ActiveGarage", 1);
}

void GamePlayScript::ActiveGarage() {
    engine().loadScene("MainMenu");
    engine().setTimeScale(1);
    engine().settings().listenerVolume = 1;
}

void GamePlayScript::HomeBtn() {
    engine().saves().setInt(keys::Garage, 0);
    TimerStart = false;
    BackClickSound();
    setPlayerEngine(false);
    LoadingPanel1->setActive(true);
    engine().setTimeScale(1);
    MusicSound->object().setActive(false);
    CheckComplete = false;
    startRoutine(LoadingProgress(5));
    startRoutine(LoadScene(5));
}

void GamePlayScript::NextBtn() {
    auto& saves = engine().saves();
    saves.setInt(keys::Garage, 0);
    TimerStart = false;
    BtnClickSound();
    CheckComplete = false;
    engine().setTimeScale(1);
    const char* key = firstMode() ? keys::LevelIndexForklift : secondMode() ? keys::LevelIndexExcavator : nullptr;
    if (!key) return;
    int index = saves.getInt(key);
    if (index > 13) {
        LoadingPanel1->setActive(true);
        startRoutine(LoadingProgress(3));
        startRoutine(LoadScene(3));
    } else {
        saves.setInt(key, index + 1);
        LoadingPanel->setActive(true);
        invoke("ActiveRestart", 1);
    }
}

Routine GamePlayScript::LoadingProgress(float maxLoadingTime) {
    return timedLoadingProgress(engine(), slider, LoadingText, maxLoadingTime);
}

Routine GamePlayScript::LoadScene(float maxLoadingTime) {
    return timedLoadScene(engine(), "MainMenu", maxLoadingTime, async);
}

void GamePlayScript::PlayClickSound() { playOnOwnSource(ClickPlay); }
void GamePlayScript::BackClickSound() { playOnOwnSource(ClickBack); }
void GamePlayScript::BtnClickSound() { playOnOwnSource(ClickBtn); }
void GamePlayScript::CoinSound() { playOnOwnSource(CoinHit); }

// ---- in-level controls ------------------------------------------------------------------------

void GamePlayScript::SeatbeltAlarmBtn() {
    if (!seatbeltcheck) return;
    SeatBeltAlarm->object().setActive(false);
    animatorOf(BeltAlarm).setEnabled(false);
    BeltAlarm->setLocalScale(glm::vec3(1));
    ScoreCoinsImages.at(0)->setActive(true);
    CoinSoundEffect.at(0)->play();
    seatbeltcheck = false;
}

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
    if (musicbtncounter < 0 || musicbtncounter > 3) return;
    const std::string* tracks[] = {&Music1, &Music2, &Music3, &Music4};
    MusicLeftBtn->getComponent<Button>()->interactable = musicbtncounter != 0;
    MusicRightBtn->getComponent<Button>()->interactable = musicbtncounter != 3;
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
    MusicStatus = false;
    BtnClickSound();
    MusicSound->pause();
    MusicPlay->setActive(true);
    MusicPause->setActive(false);
}

void GamePlayScript::RespwanPlayerBtn() {
    if (PlayerHealth < 0) return;
    bodyOf(Player).isKinematic = true;
    if (PlayerObjects::instance && PlayerObjects::instance->CheckRespawn)
        RespawnPlayer();
    else
        RefreshPlayer();
    DriveCarCamera->setRotation(glm::quat(1, 0, 0, 0));
    PlayerHealthText->text = std::to_string(PlayerHealth);
}

void GamePlayScript::RespawnPlayer() {
    if (!PlayerObjects::instance) throw EmptyRefError("the player's vehicle has no PlayerObjects");
    bodyOf(Player).isKinematic = false;
    Player->setPosition(PlayerObjects::instance->PlayerPosition);
    Player->setEulerAngles(PlayerObjects::instance->PlayerRotation);
}

void GamePlayScript::RefreshPlayer() {
    const bool first = firstMode();
    const auto& table = first ? GameLevel : GameLevelExcavator;
    int index = first ? LevelIndexForklift : LevelIndexExcavator;
    if (!levelRoot(table, index, first ? "first-mode" : "second-mode")) return;
    SceneObject& start = *table[index].StartPoint;
    bodyOf(Player).isKinematic = false;
    Player->setPosition(start.position());
    Player->setRotation(start.rotation());
}

void GamePlayScript::raise(VehicleController& v, float metres, glm::vec3& scratch) {
    scratch = v.object().position() + glm::vec3(0, metres, 0);
    v.object().setPosition(scratch);
}

void GamePlayScript::ResetPlayerPosition() {
    for (auto* v : {&LevelTank, &Level5Car1, &Level5Car2, &Level10Forklift, &Level13Car1, &Level13Car2,
                    &SMLevel8ForkLift, &SMLevel13ForkLift})
        raise(v->checked(), 2, originalPos);
    SecondModeLevel1Cars();
    SecondModeLevel3Cars();
}

void GamePlayScript::SecondModeLevel1Cars() {
    for (auto& v : Level1PlayerCars) raise(v.checked(), 1, originalPos);
}

void GamePlayScript::SecondModeLevel3Cars() {
    for (auto& v : Level3PlayerCars) raise(v.checked(), 1, originalPos);
}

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

void GamePlayScript::SMForkliftUpBtnOnDown() { holdLever(ForkliftAnim, "ForkliftUp", true); }
void GamePlayScript::SMForkliftUpBtnOnUp() { holdLever(ForkliftAnim, "ForkliftUp", false); }
void GamePlayScript::SMForkliftDownBtnOnDown() { holdLever(ForkliftAnim, "ForkliftDown", true); }
void GamePlayScript::SMForkliftDownBtnOnUp() { holdLever(ForkliftAnim, "ForkliftDown", false); }
void GamePlayScript::SMCraneDownBtn() { holdLever(SMCraneLevel2, "CraneMoveDown", true); }
void GamePlayScript::SMCraneUpBtn() { holdLever(SMCraneLevel2, "CraneMoveDown", false); }
void GamePlayScript::SMCraneRightBtnDown() { holdLever(SMCraneLevel2, "CraneMoveRight", true); }
void GamePlayScript::SMCraneRightBtnUp() { holdLever(SMCraneLevel2, "CraneMoveRight", false); }

void GamePlayScript::OpenAnimationBtn() {
    if (LevelIndexExcavator == 2) {
        AnimationOpenPanel->setActive(false);
        animatorOf(Level3CargoBox).setInteger("CargoBox", 1);
        invoke("CheckLevelAfterCargoBoxAnimation", 5);
    }
}

void GamePlayScript::CloseAnimationBtn() {
    if (LevelIndexExcavator == 2) {
        TimerStart = false;
        DriveControl->setActive(false);
        AnimationClosePanel->setActive(false);
        animatorOf(Level3CargoBox).setInteger("CargoBox", 2);
        invoke("GameComplete", 6);
    }
}

void GamePlayScript::CheckLevelAfterCargoBoxAnimation() {
    TimerStart = true;
    // The airplane level's own cut-scene camera goes with that level's mission.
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

void GamePlayScript::ActiveOpenBtn() {
    if (!PlayerObjects::instance) throw EmptyRefError("the player's vehicle has no PlayerObjects");
    engine().callOp(*PlayerObjects::instance, "SecondModeAnimationOpen");
}

void GamePlayScript::OnCompleteSMLevel3() { runOnMission("SMLevel3", "ActivePlaneAnimation"); }

// The airplane level's mission is reached by class name, so the play scene does not depend on
// the mission layer.
void GamePlayScript::runOnMission(const char* className, const char* op) {
    Component* mission = nullptr;
    engine().scene().forEach([&](SceneObject& o) {
        for (auto& c : o.components())
            if (!mission && c->className() == className) mission = c.get();
    });
    if (!mission) {
        engine().log().fault(std::string("GamePlayScript: the scene has no ") + className + " for " + op);
        return;
    }
    engine().callOp(*mission, op);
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
    invoke("AfterDetach", 6);
}

void GamePlayScript::RampOpenBtn() {
    RampOpenPanel->setActive(false);
    SMLevel13_Plane_Trailer->setInteger("Ramp", 1);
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
    bodyOf(Ref<SceneObject>(&truck)).isKinematic = false;
    CameraOnlyTruck();
}

void GamePlayScript::ForNextProps() {
    if (SceneObject* root = levelRoot(GameLevel, LevelIndexForklift, "first-mode"))
        if (SceneObject* g = root->child(1)) g->setActive(true);
}

// ---- objective texts --------------------------------------------------------------------------

void GamePlayScript::typeObjective(const std::string& text) {
    TypeWriterEffect* writer = TypeWriterEffect::instance;
    if (!writer) throw EmptyRefError("the objective panel has no typewriter");
    LevelStatementString = text;
    startRoutine(writer->ShowText(text));
    StatementText->text = writer->LevelStatement;
}

void GamePlayScript::CheckObjectiveStatement() {
    if (const char* text = firstModeObjective(LevelIndexForklift)) typeObjective(text);
}

void GamePlayScript::SecondModeCheckObjectiveStatement() {
    if (const char* text = secondModeObjective(LevelIndexExcavator)) typeObjective(text);
}

void GamePlayScript::InfoBtn() {
    BackClickSound();
    engine().setTimeScale(0);
    TimerStart = false;
    ObjectivePanel->setActive(true);
    DriveControl->setActive(false);
}

}  // namespace hw
