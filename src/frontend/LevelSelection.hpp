#pragma once
// The mode tiles and the strip of fifteen level buttons: which levels are open, which one is
// current, and loading the play scene with the chosen level.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/ui.hpp"

namespace hw {

class LevelSelection : public Behaviour {
public:
    static constexpr int LevelCount = 15;
    static constexpr int LastLevel = LevelCount - 1;
    static constexpr float PlaySceneLoadingTime = 2;  // seconds

    static inline Ref<LevelSelection> instance;

    std::string ClickPlay, ClickBack, ClickBtn, LevelSelectionMusic;
    Ref<AudioSource> ButtonsSound, LevelsSound, ModeSound;
    Ref<Text> TotalScoreText;     // not this screen's to write
    int LevelIndexForklift = 0;   // highest open first-mode level, as the strip shows it
    int LevelIndexExcavator = 0;  // the same for the second mode
    int QIndex = 0;
    int TotalScore = 0;
    int SIndex = 0;
    std::vector<Ref<SceneObject>> TotalLevels;
    Ref<SceneObject> LoadingPanel, LoadingPanel1, LockPanel;
    Ref<SceneObject> MainMenuPanel, VehiclePanel, LevelPanel, ModePanel, ModesLockPanel;
    Ref<SceneObject> MainMenuScript, VehicleSelectionScript, LevelSelectionScript;
    std::vector<Ref<SceneObject>> TotalModes;
    Ref<Text> LoadingText;
    Ref<Slider> slider;
    Ref<Slider> SoundSlider;
    Ref<RectTransform> totallevelrect;
    std::vector<float> X_Axis;  // strip x position for each level index
    float checkpos = 0;

    void describe(Schema& s) override;
    void afterLoad() override;
    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

    void LoadLevel(int LvlIndex);
    void Mode1Btn();
    void Mode2Btn();
    void SelectMode(int ModeNum);
    void OtherModesBtn();
    void TaxiRideBtn();
    void ModesLockOk();
    void LockOk();
    void LevelsBackBtn();
    void ModesBackBtn();
    void MoveToLevels();
    void LevelsMoveBack();
    void ModesMoveBack();
    void levelposition(int pos);
    void CheckShine();
    void UnlockLevel(int LockIndex);
    void CheckAllModes();
    void PlayClickSound();
    void BackClickSound();
    void BtnClickSound();
    Routine LoadScene(float maxLoadingTime);
    Routine LoadingProgress(float maxLoadingTime);

private:
    struct Mode {
        const char* name;
        const char* unlockedKey;
        const char* levelKey;
        int LevelSelection::*shown;
    };
    static const Mode modes_[2];
    const Mode* savedMode() const;
    void readCounterOnEnable(const Mode& m);
    void chooseMode(const Mode& m);
    void markCurrent(int k, bool on);
    void showBestRuns(const char* mode);
    std::shared_ptr<AsyncSceneLoad> async;
};

}  // namespace hw
