#pragma once
// The main menu panel and the settings panel: applies the saved settings, keeps the volumes in
// step with the sliders, saves the settings, and hands over to the garage.

#include <string>

#include "frontend/web_links.hpp"
#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class MainMenu : public Behaviour {
public:
    std::string ClickPlay, ClickBack, ClickBtn;
    Ref<Text> TotalScoreText;  // the coin total is the garage's to show
    int TotalScore = 0;
    int QIndex = 0;  // quality: 0 low, 1 medium, 2 high
    int CIndex = 0;  // driving controls: 0 touch buttons, 1 steering wheel
    int SIndex = 0;  // 0 sound on, 1 off
    Ref<SceneObject> LoadingPanel, ExitPanel, SettingsPanel, MainMenuPanel, VehiclePanel;
    Ref<SceneObject> SavedNote;  // "Settings saved", shown a moment after SAVE
    Ref<SceneObject> MainMenuScript, VehicleSelectionScript;
    Ref<Slider> SoundSlider, MusicSlider;
    Ref<AudioSource> ButtonsSound, MusicSound;
    Ref<SceneObject> TouchControl, SteeringControl;
    Ref<SceneObject> LowBG, MediumBG, HighBG;
    Ref<Image> SoundOn, SoundOff;
    Ref<Toggle> MusicBtnToggle, SoundBtnToggle;
    Ref<Toggle> FpsToggle;  // the frame-rate readout, off until the player turns it on
    // The minimap keeps north up instead of turning with the vehicle.
    Ref<Toggle> NorthUpToggle;
    Ref<SceneObject> MusicOffImg, SoundOffImg;
    float TestValue = 0;
    float SpeedMove = 1;  // degrees of sky turn per second of game time

    void describe(Schema& s) override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

    void PlayBtn();
    void ActiveNext();
    void SettingBtn();
    void SettingOffBtn();
    void SettingSave();
    void HideSavedNote();
    void GameQuality(int QNum);
    void GameControls(int CNum);
    void SoundControl(int SoundIndex);
    void UpdateSound();
    void UpdateMusic();
    void UpdateFps();
    void UpdateNorthUp();
    void ExitBtn();
    void ExitNo();
    void ExitYes();
    void PrivacyPolicyBtn();
    void RateUsBtn();
    void MoreApsBtn();
    void PlayClickSound();
    void BackClickSound();
    void BtnClickSound();

private:
    void markQuality(int q);
    void markControls(int c);
    void tintSoundButtons(bool soundOn);
    void applyControlScheme(int c);
    void openLink(const std::string WebLinks::*which, const char* what);
    WebLinks links_;
    bool linksRead_ = false;

private:
    // Writes what the panel shows to the save store (SAVE, and a control scheme when chosen).
    void saveSettings();
    double savedAt_ = -1;
};

}  // namespace hw
