/*
 * Registers the play scene's fields and button handlers by name, works out which mode is being
 * played, and finds the level, stage, vehicle and components that the rest of the controller works
 * on. The mode is derived again on each question, from the taxi level and the saves, and it
 * decides which level table and index apply. Level lookups log a fault and return null, while
 * lookups of things play can't do without throw. Creation publishes the shared instance, the start
 * sets up one mode and then applies the settings, and destruction pays the earned bonus into the
 * saved score.
 */
#include "play/GamePlayScript.hpp"

#include <cmath>

#include "platform/scene_object.hpp"
#include "play/LevelRoot.hpp"
#include "play/TaxiRideLevel.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// Null until onCreate of a controller has run, and null again after that same controller is
// destroyed. It is a plain pointer that owns nothing, so don't hold a copy of it across a scene
// change.
GamePlayScript* GamePlayScript::instance = nullptr;

// For callers that can't go on without the controller: they get a reference and need no null test.
// Code that may run before onCreate or after onDestroy has to look at instance itself, because
// here the empty case is an exception.
GamePlayScript& GamePlayScript::current() {
    // EmptyRefError is also what playOnOwnSource, setFollowCamera and chosenVehicle throw, so one
    // handler for that type covers a missing controller, component or vehicle alike.
    if (!instance) throw EmptyRefError("the scene has no GamePlayScript");
    return *instance;
}

// The quoted name and the C++ member are tied together only by these lines. Renaming a member
// leaves its registered name as it was, while changing the quoted text changes the name that the
// schema knows. A new field or handler needs its own line here to be registered at all.
void GamePlayScript::describe(Schema& s) {
    using B = GamePlayScript;
    // Marks the references that a scene may lack: the player, the level, the two mode environments
    // and, further down, two of the texts. Code using them has to test them first, as
    // setPlayerEngine and setPlayerFrozen do with Player.
    const auto opt = Binding::Optional;
    s.field("DirectionalLight", DirectionalLight);
    s.field("MusicBtnToggle", MusicBtnToggle);
    s.field("MusicBar", MusicBar);
    s.field("MusicBarLeftIcon", MusicBarLeftIcon);
    s.field("SpeedWaring", SpeedWaring);
    // Whatever value is bound here is replaced in onStart by the score from the saves.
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
    // onDestroy adds this amount to the saved score, so it must hold only what this run has
    // earned, not a running total that already includes the saved coins.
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
    // Zero-based position in GameLevel, used in the first mode; LevelIndexExcavator does the same
    // for GameLevelExcavator in the second. Each index goes only with its own table, and mixing
    // them can pick a wrong level without any fault being logged, as long as the number is in
    // range.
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
    // Optional so that pausing, failing and leaving still work in a scene without a player
    // vehicle; the two setPlayer helpers then log a fault and carry on.
    s.field("Player", Player, opt);
    s.field("Level", Level, opt);
    s.field("FadeImage", FadeImage);
    s.field("DriveCarCamera", DriveCarCamera);
    s.field("DriveCameraDrag", DriveCameraDrag);
    s.field("DriveControl", DriveControl);
    // setFollowCamera looks for the Camera on exactly this object, not on its children, and throws
    // when there is none. Binding the rig above it instead would break the switch between views.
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
    // Zero-based position in TotalCars. chosenVehicle checks the range when it is used, so a wrong
    // number shows up there and not while binding.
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
    s.field("FailReasonText", FailReasonText, Binding::Optional);
    s.field("FailReason", FailReason);
    s.field("BestText", BestText, Binding::Optional);
    s.field("StartTime", StartTime);
    s.field("BestLevel", BestLevel);
    s.field("BestIsNew", BestIsNew);
    s.field("MusicStatus", MusicStatus);

    // Handlers are registered under text names, like the fields. The spelling is part of the name,
    // odd ones such as RespwanPlayerBtn included, so correcting it on one side only would part a
    // button from its method.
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
    s.op("JobDone", &B::JobDone);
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

// The taxi ride is played whatever mode the save names, and touches neither mode's progress.
bool GamePlayScript::taxiMode() const { return TaxiRideLevel::instance && TaxiRideLevel::instance->Level.root(); }
// Taxi play needs both a TaxiRideLevel instance and a root for its level. If either is missing,
// taxiMode is false and the saved mode counts again. The save is read at each call, so the answer
// can change during a scene if the saved mode does.
bool GamePlayScript::firstMode() const { return !taxiMode() && keys::firstModeSaved(engine().saves()); }
// Not simply the opposite of firstMode: during a taxi ride both are false. Code that branches on
// the mode therefore needs a third case, as the null at the end of the choice in stageGroup shows.
bool GamePlayScript::secondMode() const { return !taxiMode() && keys::secondModeSaved(engine().saves()); }

// Returns null in two cases, an index outside the table and an entry without a root, and logs a
// different fault for each. The mode text serves only those messages. Callers can pass the null on
// without logging it again.
SceneObject* GamePlayScript::levelRoot(const std::vector<LevelData>& table, int index, const char* mode) const {
    // The negative test comes first because the cast would turn -1 into a huge unsigned number.
    // With a table of 13 levels, indexes 0 to 12 pass, while 13 and -1 are logged and never reach
    // table[index].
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

// Finds the nth direct child, counted from 0, of the current level's root. Null has three sources:
// no mode applies, the level has no root, or the group is missing. The last two are logged, but a
// taxi ride gives null silently, since it has no stage groups to look for.
SceneObject* GamePlayScript::stageGroup(int n) const {
    // The first mode is asked first and wins if both were to hold. levelDirector makes the same
    // choice with the same tables and indexes, so a change to one has to be made in the other, or
    // stages and director would come from different levels.
    SceneObject* root = firstMode()    ? levelRoot(GameLevel, LevelIndexForklift, "first-mode")
                        : secondMode() ? levelRoot(GameLevelExcavator, LevelIndexExcavator, "second-mode")
                                       : nullptr;
    if (!root) return nullptr;
    // The cast makes n unsigned, so callers must pass 0 or more. The order of the children under
    // the level root is therefore part of the level's data: moving one changes which group a
    // number means.
    SceneObject* group = root->child(static_cast<std::size_t>(n));
    if (!group)
        engine().log().fault("GamePlayScript: level '" + root->name() + "' has no stage group " + std::to_string(n));
    return group;
}

// Plays on the AudioSource of the controller's own object, looked up afresh at each call. The clip
// is handed over as a one-shot, so the source's own clip setting is not changed here.
void GamePlayScript::playOnOwnSource(const std::string& clip) {
    auto* source = object().getComponent<AudioSource>();
    if (!source) throw EmptyRefError("'" + object().path() + "' has no audio source for its click sounds");
    source->playOneShot(clip);
}

// This and the next two helpers hand back a reference, for steps where the component is a must.
// Where its absence has to be survivable, use getComponent and test the result, as setPlayerEngine
// does. The quoted text describes the wanted component and has no part in choosing it; the
// template type does that.
Animator& GamePlayScript::animatorOf(const Ref<SceneObject>& holder) {
    return holder->requireComponent<Animator>("animation controller");
}

VehicleController& GamePlayScript::vehicleOf(const Ref<SceneObject>& holder) {
    return holder->requireComponent<VehicleController>("vehicle controller");
}

RigidBody& GamePlayScript::bodyOf(const Ref<SceneObject>& holder) {
    return holder->requireComponent<RigidBody>("physics body");
}

// The vehicle camera draws through the camera component below its rig.
void GamePlayScript::setFollowCamera(bool on) {
    // Only the camera component is switched, not the object that holds it, so the object's active
    // state and its other components are left alone.
    auto* camera = DriveCarCameraComponent->getComponent<Camera>();
    if (!camera) throw EmptyRefError("'" + DriveCarCameraComponent->path() + "' has no camera");
    camera->setEnabled(on);
}

// Pause, failure and the ways out must still work in a scene whose level was never set up.
void GamePlayScript::setPlayerEngine(bool running) {
    // A missing player and a player without a VehicleController both end up as null here, so the
    // single test below covers both.
    auto* v = Player ? Player->getComponent<VehicleController>() : nullptr;
    if (!v) return engine().log().fault("GamePlayScript: no player vehicle to start or stop");
    running ? v->startEngine() : v->killEngine();
}

// Separate from setPlayerEngine: freezing makes the body kinematic, so forces no longer move it,
// but leaves the engine running or stopped as it was. A caller that wants the vehicle both still
// and silent needs both calls.
void GamePlayScript::setPlayerFrozen(bool frozen) {
    auto* body = Player ? Player->getComponent<RigidBody>() : nullptr;
    if (!body) return engine().log().fault("GamePlayScript: no player vehicle to freeze or release");
    body->isKinematic = frozen;
}

// Unlike levelRoot, a bad index throws here instead of giving null, so callers can use the vehicle
// at once. With five entries in TotalCars, 0 to 4 are accepted; 5 or -1 throws with the number in
// the message.
SceneObject& GamePlayScript::chosenVehicle() const {
    if (VehicleIndex < 0 || static_cast<std::size_t>(VehicleIndex) >= TotalCars.size())
        throw EmptyRefError("vehicle " + std::to_string(VehicleIndex) + " is not a garage vehicle");
    // The range test above speaks only for the index. The slot itself may still be an empty
    // reference, which is why it goes through checked() and is not dereferenced directly.
    return TotalCars[VehicleIndex].checked();
}

// Finds the director through the LevelRoot component on the current level's root. The caller and
// step texts are used only in the fault message, to tell which action went without its director.
// Callers must test for null, which also comes back, unlogged, during a taxi ride.
LevelDirector* GamePlayScript::levelDirector(const std::string& caller, const char* step) const {
    SceneObject* root = firstMode()    ? levelRoot(GameLevel, LevelIndexForklift, "first-mode")
                        : secondMode() ? levelRoot(GameLevelExcavator, LevelIndexExcavator, "second-mode")
                                       : nullptr;
    if (!root) return nullptr;
    auto* link = root->getComponent<LevelRoot>();
    // A root without a LevelRoot and a LevelRoot whose Director is unset give the same null, and
    // the same message, so a fault here means checking both.
    LevelDirector* director = link ? link->Director.get() : nullptr;
    if (!director) engine().log().fault(caller + ": level '" + root->name() + "' has no director for " + step);
    return director;
}

// ---- creation --------------------------------------------------------------------------------

void GamePlayScript::onCreate() { instance = this; }

// Runs however the scene ends, whether by restart, by leaving or by going on to the next level, so
// the payment below happens once for each controller destroyed.
void GamePlayScript::onDestroy() {
    // The coin total grows only here, so a level left before its bonus is counted earns nothing.
    auto& saves = engine().saves();
    // The key is read again instead of using GameScore, so changes made to either since the start
    // don't disturb the sum. Any fraction is dropped, not rounded: a saved 1200 and a bonus of
    // 350.9 make 1550.
    saves.setInt(keys::Score, saves.getInt(keys::Score) + static_cast<int>(std::trunc(TotalBonus)));
    // The next scene's controller may already have put itself into instance in its onCreate.
    // Clearing without this test would then wipe out the new one, and current() would throw in a
    // scene that has a controller.
    if (instance == this) instance = nullptr;
    // The menus' sounds follow their own sliders.
    engine().settings().soundVolume = engine().settings().musicVolume = 1;
}

// At most one setup runs. The taxi ride is asked about first, and if no mode applies the level is
// left without setup, yet the settings are still applied.
void GamePlayScript::onStart() {
    // Both references are dereferenced without a test, so they must be bound in every scene with
    // this controller, even where no trailer is used. It comes before the mode setup, which can
    // still put another texture in its place.
    TruckTrailer->setMainTexture(*SimpleTruckTrailer);
    engine().device().sleepTimeout = -1;
    // Holds the total as it stood before this run. The bonus reaches the key only in onDestroy, so
    // it shows up here at the next start.
    GameScore = engine().saves().getInt(keys::Score);
    if (taxiMode())
        setUpTaxi();
    else if (firstMode())
        setUpMode(true);
    else if (secondMode())
        setUpMode(false);
    // Kept after the setup and outside the branches, so the settings are applied to the scene as
    // the setup left it, in each mode.
    applySettings();
}

}  // namespace hw
