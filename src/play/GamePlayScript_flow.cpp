// The running level: its clock, points and filling gauges, failure and completion, the pause
// and the ways out of the scene.

#include <cmath>
#include <cstdio>

#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "play/PlayerVehicle.hpp"
#include "shell/loading.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// ---- the running level ------------------------------------------------------------------------

void GamePlayScript::onFrame() {
    if (engine().input().wentDown(Key::Escape)) backKey();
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

// The back key (Escape, a controller's Back) closes the panel in front, or pauses while driving.
// The failure and level-complete panels lead out of the level and stay; so does a loading.
void GamePlayScript::backKey() {
    auto shown = [](const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); };
    if (shown(LoadingPanel) || shown(LoadingPanel1) || shown(GameOverPanel) || shown(GameCompletePanel)) return;
    if (shown(PausePanel)) return ResumeBtn();
    if (shown(ObjectivePanel)) return ObjectiveOk();
    if (shown(MusicBar)) return OffMusicBar();
    if (TimerStart) PauseBtn();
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
    PlayerVehicle& vehicle = playerObjects();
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
            releaseChosenVehicle();
            setFollowCamera(true);
            // The stage's still view goes: left on, it would cover the follow view the player drives by.
            CutSceneCamera->setActive(false);
            CameraDrag->setActive(true);
            if (SceneObject* g = stageGroup(1)) g->setActive(false);
            if (SceneObject* g = stageGroup(2)) g->setActive(true);
        }
    }
    checkoilslider = false;
}

// The fire-truck level: the first fire opens the way to the second, the second ends the level.
void GamePlayScript::waterStep() {
    PlayerVehicle& vehicle = playerObjects();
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
            releaseChosenVehicle();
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

// Released as the stages freeze it: not kinematic, and the freeze's drag of 20 gone, else the
// truck would crawl.
void GamePlayScript::releaseChosenVehicle() {
    RigidBody& body = bodyOf(Ref<SceneObject>(&chosenVehicle()));
    body.isKinematic = false;
    body.drag = 0.01f;
}

PlayerVehicle* GamePlayScript::findPlayerVehicle() const {
    if (VehicleIndex < 0 || static_cast<std::size_t>(VehicleIndex) >= TotalCars.size()) return nullptr;
    SceneObject* truck = TotalCars[static_cast<std::size_t>(VehicleIndex)].get();
    return truck ? truck->getComponent<PlayerVehicle>() : nullptr;
}

PlayerVehicle& GamePlayScript::playerObjects() const {
    PlayerVehicle* vehicle = findPlayerVehicle();
    if (!vehicle) throw EmptyRefError("the player's vehicle has no PlayerObjects");
    return *vehicle;
}

// ---- pause and the ways out ------------------------------------------------------------------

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

}  // namespace hw
