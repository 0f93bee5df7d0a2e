// The running level: its clock, points and filling gauges, failure and completion, the pause
// and the ways out of the scene.

#include <cmath>
#include <cstdio>

#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "play/PlayerVehicle.hpp"
#include "shell/best_runs.hpp"
#include "shell/loading.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// ---- the running level ------------------------------------------------------------------------

void GamePlayScript::onFrame() {
    if (engine().input().wentDown(Key::Escape)) backKey();
    noteDrivenVehicle();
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
    // Everything else heard follows the sliders through the mixer: engines, rigs, the route.
    ButtonsSound->ownVolume = MusicSound->ownVolume = true;
    engine().settings().soundVolume = SoundSlider->value();
    engine().settings().musicVolume = MusicSlider->value();
}

// The back key (Escape, a controller's Back) closes the panel in front, or pauses while driving.
// The failure and level-complete panels lead out of the level and stay; so does a loading.
void GamePlayScript::backKey() {
    // An unbound panel counts as hidden, and so does an active one under a hidden parent.
    auto shown = [](const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); };
    // The order of these tests decides which panel the key acts on when several are open; each
    // press handles one of them and returns.
    if (shown(LoadingPanel) || shown(LoadingPanel1) || shown(GameOverPanel) || shown(GameCompletePanel)) return;
    if (shown(PausePanel)) return ResumeBtn();
    if (shown(ObjectivePanel)) return ObjectiveOk();
    if (shown(MusicBar)) return OffMusicBar();
    if (TimerStart) PauseBtn();
}

// The custom number format "00": the nearest whole number, at least two digits.
void GamePlayScript::showBonus(const Ref<Text>& text, float value) {
    char buf[32];
    // lround takes halves away from zero: 7.4 gives "07$" and 132.5 gives "133$".
    std::snprintf(buf, sizeof buf, "%02ld$", std::lround(value));
    text->text = buf;
}

// Minutes and two-digit seconds: "3:09", never "3:9".
std::string GamePlayScript::clockText(float seconds) {
    int s = std::max(0, static_cast<int>(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

void GamePlayScript::GameTimer() {
    if (outcome != Outcome::Playing) {
        TimerStart = false;  // a decided level has no clock
        return;
    }
    if (GameTime >= 0) {
        GameTime -= static_cast<float>(engine().deltaTime());
        LevelTimerText->text = clockText(GameTime);
    } else {
        if (FailReason.empty()) FailReason = kTimeRanOut;
        TimerStart = false;
        GameOver();
    }
}

// The job is done and the level only waits for its end screen: the clock stops and nothing can
// lose the level any more.
void GamePlayScript::JobDone() {
    if (outcome != Outcome::Playing) return;
    outcome = Outcome::Won;
    TimerStart = false;
}

void GamePlayScript::setFailReason(const std::string& reason) {
    if (FailReason.empty()) FailReason = reason;
}

// The reason the panel names: the one the failing step gave, else what the state tells.
std::string GamePlayScript::failReason() const {
    if (!FailReason.empty()) return FailReason;
    if (GameTime < 0) return kTimeRanOut;
    if (PlayerHealth <= 0) return kNoLivesLeft;
    if (ObstacleSlider && ObstacleSlider->object().activeInHierarchy() && ObstacleSlider->value() <= 10)
        return kLoadDamaged;
    return kVehicleLost;
}

// A level ends once: a lost level is never won afterwards, a won one never lost, and a second
// end of the same kind repeats nothing (the bonuses would count twice).
void GamePlayScript::GameOver() {
    if (outcome == Outcome::Won) {
        engine().log().print("GamePlayScript: the level is already won; the failure is ignored");
        return;
    }
    if (outcome == Outcome::Lost || leaving_) return;
    outcome = Outcome::Lost;
    MusicSound->object().setActive(false);
    GameOverSound->setActive(true);
    Player->setActive(false);
    Level->setActive(false);
    SeatBeltAlarm->object().setActive(false);
    setPlayerEngine(false);
    GameOverPanel->setActive(true);
    hideHudButtons();
    DriveControl->setActive(false);
    TimerStart = false;
    setPlayerFrozen(true);
    if (FailReasonText) FailReasonText->text = failReason();
}

void GamePlayScript::hideHudButtons() {
    for (const char* path : {"/Canvas/PauseBtn", "/Canvas/InfoBtn"})
        if (SceneObject* b = engine().scene().findPath(path)) b->setActive(false);
}

void GamePlayScript::GameComplete() {
    if (outcome == Outcome::Lost) {
        engine().log().print("GamePlayScript: the level is already lost; the completion is ignored");
        return;
    }
    // A level the player has chosen to leave (restart, garage, home) shows no end screen over
    // the loading and unlocks nothing.
    if (completeShown || leaving_) return;
    outcome = Outcome::Won;
    completeShown = true;
    MusicSound->object().setActive(false);
    GameWindSound->setActive(true);
    Player->setActive(false);
    Level->setActive(false);
    SeatBeltAlarm->object().setActive(false);
    UICamera->setActive(true);
    GameCompletePanel->setActive(true);
    hideHudButtons();
    engine().setTimeScale(1);
    ForNextLevel();
    keepBestRun();
    TimerStart = false;
    invoke("CheckScoreBonus", 1);
    invoke("CheckTimeBonus", 2);
    invoke("CheckTotalBonus", 3);
    invoke("OnComplete", 0);
}

// A won level of a mode counts toward its best: the clock used, all the stars the panel shows
// and the coins of the run.
void GamePlayScript::keepBestRun() {
    if (BestLevel < 0 || BestMode.empty()) return;
    auto& saves = engine().saves();
    BestRun run{StartTime - std::max(0.f, GameTime), BestRunMaxStars, CoinScore};
    BestIsNew = recordBestRun(saves, BestMode, BestLevel, run);
    auto best = readBestRun(saves, BestMode, BestLevel);
    if (BestText && best) BestText->text = bestRunLine(BestIsNew, best->seconds);
}

void GamePlayScript::AfterDetach() {
    DriveControl->setActive(false);
    CameraDrag->setActive(false);
    GameComplete();
}

void GamePlayScript::ForNextLevel() {
    auto& saves = engine().saves();
    // Raises the unlocked count only when the finished level is the newest one open. With 3
    // unlocked and index 3 the count becomes 4; replaying index 1 leaves it alone. This local
    // raise hides the member of the same name, which lifts vehicles.
    auto raise = [&](const char* unlocked, const char* index) {
        int counter = saves.getInt(unlocked);
        if (counter == saves.getInt(index)) saves.setInt(unlocked, counter + 1);
    };
    if (firstMode()) raise(keys::LevelUnlockedForklift, keys::LevelIndexForklift);
    if (secondMode()) raise(keys::LevelUnlockedExcavator, keys::LevelIndexExcavator);
}

void GamePlayScript::OnComplete() { CheckComplete = true; }
void GamePlayScript::CheckScoreBonus() { ScoreBonus += static_cast<float>(CoinScore); }
// Whole seconds, as the clock shows them: the panel's sum and the saved total then agree.
void GamePlayScript::CheckTimeBonus() { TimeBonus = std::trunc(std::max(0.f, GameTime)) + 50; }
void GamePlayScript::CheckTotalBonus() { TotalBonus = TimeBonus + ScoreBonus; }

void GamePlayScript::OnCoinScore() { CoinScore += 10; }
void GamePlayScript::OnStarScore() { CoinScore += 10; }
void GamePlayScript::OnGiftScore() { CoinScore += 15; }
void GamePlayScript::OnDimondScore() { CoinScore += 20; }
void GamePlayScript::OnGoldScore() { CoinScore += 25; }

void GamePlayScript::fillStep(int& counter, Ref<Slider>& bar, Ref<Text>& text) {
    counter += 1;
    bar->setValue(static_cast<float>(counter));
    // Read back from the slider rather than from the counter, so that the number always matches
    // the bar.
    text->text = formatFloat(bar->value()) + "%";
}

void GamePlayScript::onPhysicsStep() {
    // Filling is counted in physics steps, so its pace does not depend on the frame rate. From a
    // counter of 0, a gauge that shows the plain count is full after 95 steps.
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
        if (LevelIndexExcavator == 5) {
            JobDone();
            invoke("AfterDetach", 2);
        }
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
            JobDone();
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

// Pause remembers what it found, so resume gives back a hand-over's frozen truck and a clock
// that stood still, rather than releasing and starting them.
void GamePlayScript::PauseBtn() {
    if (PausePanel->activeSelf()) return;  // a second pause must not take the paused state for the real one
    auto* body = Player ? Player->getComponent<RigidBody>() : nullptr;
    auto* drive = Player ? Player->getComponent<VehicleController>() : nullptr;
    paused_ = {TimerStart, body && body->isKinematic, drive && drive->engineRunning, true};
    BackClickSound();
    PausePanel->setActive(true);
    TimerStart = false;
    engine().setTimeScale(0);
    MusicSound->object().setActive(false);
    setPlayerEngine(false);
    setPlayerFrozen(true);
}

void GamePlayScript::ResumeBtn() {
    if (!paused_.held) paused_ = {true, false, true, true};
    TimerStart = paused_.clock && outcome == Outcome::Playing;
    setPlayerEngine(paused_.engine);
    setPlayerFrozen(paused_.frozen);
    paused_.held = false;
    BackClickSound();
    PausePanel->setActive(false);
    engine().setTimeScale(1);
    MusicSound->object().setActive(true);
    CheckComplete = false;
}

void GamePlayScript::RestartBtn() {
    leaving_ = true;
    engine().saves().setInt(keys::Garage, 0);
    TimerStart = false;
    BackClickSound();
    engine().setTimeScale(1);
    LoadingPanel->setActive(true);
    setPlayerEngine(false);
    invoke("ActiveRestart", 1);
}

// The taxi ride restarts as the taxi ride: its scene holds the play scene and its own level.
void GamePlayScript::ActiveRestart() {
    engine().loadScene(taxiMode() ? engine().scene().name() : std::string("TaxiGamePlay"));
    engine().setTimeScale(1);
    engine().settings().listenerVolume = 1;
}

void GamePlayScript::GarageBtn() {
    leaving_ = true;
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
    leaving_ = true;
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
    // Works on the saved index, not on the field. Index 13 is raised to 14 and the play scene
    // loads again; from 14 on there is no further level, so the main menu is loaded and the index
    // stays.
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
