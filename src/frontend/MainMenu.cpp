/*
 * Drives the main menu and its settings panel. onStart copies the saved values into the widgets
 * and the engine, and from then on onFrame feeds the two sliders to the audio sources. The panel's
 * handlers keep the current choices in QIndex, CIndex and SIndex, and saveSettings writes these
 * together with the slider values. The frame-rate and north-up toggles go to the store on their
 * own, outside saveSettings. PlayBtn leaves for the garage through ActiveNext, which swaps the
 * panels and scripts.
 */
#include "frontend/MainMenu.hpp"

#include "frontend/front_end.hpp"
#include "platform/engine.hpp"
#include "platform/render.hpp"
#include "platform/scene_object.hpp"
#include "shell/save_keys.hpp"

namespace hw {

namespace {
constexpr glm::vec4 White{1, 1, 1, 1};
constexpr glm::vec4 Blue{0, 0, 1, 1};
// Used twice: as the delay of the HideSavedNote call and as the age that call tests for, so the
// two stay equal.
constexpr double SavedNoteSeconds = 2;
}  // namespace

// SavedNote and NorthUpToggle are bound as Optional, and the code tests them before use; the other
// widgets are used without a test. The strings given to invoke in this class match op names
// registered here, so rename both together.
void MainMenu::describe(Schema& s) {
    s.field("ClickPlay", ClickPlay);
    s.field("ClickBack", ClickBack);
    s.field("ClickBtn", ClickBtn);
    s.field("TotalScoreText", TotalScoreText, Binding::Optional);
    s.field("TotalScore", TotalScore);
    s.field("QIndex", QIndex);
    s.field("CIndex", CIndex);
    s.field("SIndex", SIndex);
    s.field("LoadingPanel", LoadingPanel);
    s.field("ExitPanel", ExitPanel);
    s.field("SettingsPanel", SettingsPanel);
    s.field("SavedNote", SavedNote, Binding::Optional);
    s.field("MainMenuPanel", MainMenuPanel);
    s.field("VehiclePanel", VehiclePanel);
    s.field("MainMenuScript", MainMenuScript);
    s.field("VehicleSelectionScript", VehicleSelectionScript);
    s.field("SoundSlider", SoundSlider);
    s.field("MusicSlider", MusicSlider);
    s.field("ButtonsSound", ButtonsSound);
    s.field("MusicSound", MusicSound);
    s.field("TouchControl", TouchControl);
    s.field("SteeringControl", SteeringControl);
    s.field("LowBG", LowBG);
    s.field("MediumBG", MediumBG);
    s.field("HighBG", HighBG);
    s.field("SoundOn", SoundOn);
    s.field("SoundOff", SoundOff);
    s.field("MusicBtnToggle", MusicBtnToggle);
    s.field("SoundBtnToggle", SoundBtnToggle);
    s.field("FpsToggle", FpsToggle);
    s.field("NorthUpToggle", NorthUpToggle, Binding::Optional);
    s.field("MusicOffImg", MusicOffImg);
    s.field("SoundOffImg", SoundOffImg);
    s.field("TestValue", TestValue);
    s.field("SpeedMove", SpeedMove);

    s.op("PlayBtn", &MainMenu::PlayBtn);
    s.op("ActiveNext", &MainMenu::ActiveNext);
    s.op("SettingBtn", &MainMenu::SettingBtn);
    s.op("SettingOffBtn", &MainMenu::SettingOffBtn);
    s.op("SettingSave", &MainMenu::SettingSave);
    s.op("HideSavedNote", &MainMenu::HideSavedNote);
    s.op("GameQuality", &MainMenu::GameQuality);
    s.op("GameControls", &MainMenu::GameControls);
    s.op("SoundControl", &MainMenu::SoundControl);
    s.op("UpdateSound", &MainMenu::UpdateSound);
    s.op("UpdateMusic", &MainMenu::UpdateMusic);
    s.op("UpdateFps", &MainMenu::UpdateFps);
    s.op("UpdateNorthUp", &MainMenu::UpdateNorthUp);
    s.op("ExitBtn", &MainMenu::ExitBtn);
    s.op("ExitNo", &MainMenu::ExitNo);
    s.op("ExitYes", &MainMenu::ExitYes);
    s.op("PrivacyPolicyBtn", &MainMenu::PrivacyPolicyBtn);
    s.op("RateUsBtn", &MainMenu::RateUsBtn);
    s.op("MoreApsBtn", &MainMenu::MoreApsBtn);
    s.op("PlayClickSound", &MainMenu::PlayClickSound);
    s.op("BackClickSound", &MainMenu::BackClickSound);
    s.op("BtnClickSound", &MainMenu::BtnClickSound);
}

void MainMenu::onEnable() {
    // Left the play scene through its garage button: straight on to the garage.
    if (engine().saves().getInt(keys::Garage) == 1) PlayBtn();
}

void MainMenu::onStart() {
    Engine& e = engine();
    e.device().targetFrameRate = 0;
    if (e.device().mobilePlatform) e.device().vSyncCount = 0;
    e.device().sleepTimeout = -1;

    TestValue = e.saves().getFloat(keys::SoundVolume, 0);
    // The fallback is the source's own volume, so without a saved value the slider starts at the
    // level the scene gave the source. This has to happen before onFrame, which copies the slider
    // back onto the source.
    SoundSlider->setValue(frontend::savedVolume(e, keys::SoundVolume, ButtonsSound->volume));
    MusicSlider->setValue(frontend::savedVolume(e, keys::MusicVolume, MusicSound->volume));

    // savedQuality keeps the level in 0..2, so markQuality is sure to light one of the three
    // backgrounds.
    QIndex = frontend::savedQuality(e);
    e.settings().qualityLevel = QIndex;
    markQuality(QIndex);

    SIndex = e.saves().getInt(keys::SoundSetting);
    frontend::applySoundSetting(e, SIndex);
    // For a value other than 0 or 1 the tint stays as it is, just as applySoundSetting then leaves
    // the listener alone.
    if (SIndex == 0 || SIndex == 1) tintSoundButtons(SIndex == 0);

    CIndex = e.saves().getInt(keys::ControlIndex);
    applyControlScheme(CIndex);
    markControls(CIndex);

    // Set without notifying, so that showing the stored state does not count as the player
    // changing the toggle.
    FpsToggle->setIsOnWithoutNotify(e.settings().showFps);
    if (Toggle* t = NorthUpToggle.get()) t->setIsOnWithoutNotify(e.saves().getInt(keys::MinimapNorthUp) == 1);
}

void MainMenu::onFrame() {
    // The angle comes from the total game time, not from adding up frames, so the frame rate does
    // not affect it: with SpeedMove at 1 the sky stands at 90 degrees after 90 seconds.
    if (RenderSettings* sky = RenderSettings::current(engine().scene()); sky && sky->skybox)
        sky->skybox->setFloat("_Rotation", static_cast<float>(engine().time()) * SpeedMove);
    // On the keys and controller page Escape keeps a binding as it was; it asks nothing there.
    SceneObject* bindings = engine().scene().findId("BindingsPanel");
    // Where the scene has no BindingsPanel this is false, and Escape brings up the exit panel as
    // usual.
    bool binding = bindings && bindings->activeInHierarchy();
    if (engine().input().held(Key::Escape) && !binding) ExitPanel->setActive(true);
    // The sliders decide both volumes: a volume set on these sources elsewhere lasts only until
    // the next frame.
    ButtonsSound->volume = SoundSlider->value();
    MusicSound->volume = MusicSlider->value();
}

// ---- going on to the garage ----

void MainMenu::PlayBtn() {
    PlayClickSound();
    LoadingPanel->setActive(true);
    invoke("ActiveNext", 0);
}

void MainMenu::ActiveNext() {
    LoadingPanel->setActive(false);
    MainMenuPanel->setActive(false);
    MainMenuScript->setActive(false);
    VehiclePanel->setActive(true);
    VehicleSelectionScript->setActive(true);
    // Clears the request that onEnable looks for; left at 1, it would send the player to the
    // garage again the next time this menu is enabled.
    engine().saves().setInt(keys::Garage, 0);
}

// ---- settings ----

void MainMenu::SettingBtn() {
    BtnClickSound();
    // The panel may have been closed before the note's two seconds were up, so a leftover note is
    // hidden before the panel shows again.
    if (SavedNote) SavedNote->setActive(false);
    SettingsPanel->setActive(true);
}

void MainMenu::SettingOffBtn() {
    BtnClickSound();
    SettingsPanel->setActive(false);
    // Closing without saving puts the sound back as saved, but what the panel shows is saved.
    bool off = engine().saves().getInt(keys::SoundSetting) == 1;
    engine().settings().listenerVolume = off ? 0.f : 1.f;
    tintSoundButtons(!off);
    // GameControls ends in saveSettings, so the sliders, QIndex and SIndex are stored here too,
    // and the next line reads back the quality just written. With 0 saved and 2 chosen, the store
    // now holds 2 and the high mark stays.
    GameControls(engine().saves().getInt(keys::ControlIndex));
    GameQuality(engine().saves().getInt(keys::QualityIndex));
}

// The panel stays open; a short note says the settings were kept.
void MainMenu::SettingSave() {
    saveSettings();
    if (!SavedNote) return;
    SavedNote->setActive(true);
    // Taken anew at each save, so HideSavedNote measures from the latest one.
    savedAt_ = engine().time();
    invoke("HideSavedNote", SavedNoteSeconds);
}

// Each save queues its own call. With saves at 10 s and 11 s, and leaving the slack aside, the
// call at 12 s finds an age of 1 and returns; the one at 13 s finds 2 and hides the note.
void MainMenu::HideSavedNote() {
    // A later SAVE starts the note's time over.
    if (engine().time() - savedAt_ + timedWaitSlack(SavedNoteSeconds) < SavedNoteSeconds) return;
    if (SavedNote) SavedNote->setActive(false);
}

void MainMenu::saveSettings() {
    SaveStore& store = engine().saves();
    store.setFloat(keys::SoundVolume, SoundSlider->value());
    store.setFloat(keys::MusicVolume, MusicSlider->value());
    store.setInt(keys::QualityIndex, QIndex);
    store.setInt(keys::ControlIndex, CIndex);
    store.setInt(keys::SoundSetting, SIndex);
    // A quality picked in the panel reaches the renderer here; GameQuality itself only remembers
    // and marks it.
    engine().settings().qualityLevel = QIndex;
    applyControlScheme(CIndex);
}

void MainMenu::GameQuality(int QNum) {
    BtnClickSound();
    // Only the three buttons' levels are taken, so QIndex (and what is saved from it) stays valid.
    if (QNum < frontend::LowestQuality || QNum > frontend::HighestQuality) return;
    QIndex = QNum;
    markQuality(QIndex);
}

// Unlike a quality choice, a control scheme is saved at once, and saveSettings takes the other
// pending choices along: a quality of 1 picked just before is stored as well.
void MainMenu::GameControls(int CNum) {
    BtnClickSound();
    CIndex = CNum;
    markControls(CIndex);
    saveSettings();
}

// The listener changes straight away so the choice can be heard, while the store gets SIndex at
// the next saveSettings.
void MainMenu::SoundControl(int SoundIndex) {
    SIndex = SoundIndex;
    if (SoundIndex == 1) {
        engine().settings().listenerVolume = 0;
        tintSoundButtons(false);
    } else if (SoundIndex == 0) {
        engine().settings().listenerVolume = 1;
        tintSoundButtons(true);
    }
}

// The toggle being on means muted. The slider goes to one end or the other and the earlier level
// is not kept: 0.4 before muting comes back as 1.
void MainMenu::UpdateSound() {
    bool muted = SoundBtnToggle->isOn();
    SoundSlider->setValue(muted ? 0.f : 1.f);
    SoundOffImg->setActive(muted);
    ButtonsSound->volume = SoundSlider->value();
    SettingSave();
}

void MainMenu::UpdateMusic() {
    bool muted = MusicBtnToggle->isOn();
    MusicSlider->setValue(muted ? 0.f : 1.f);
    MusicOffImg->setActive(muted);
    MusicSound->volume = MusicSlider->value();
    // Saves after the slider has moved, because saveSettings reads the music volume from the
    // slider.
    SettingSave();
}

void MainMenu::UpdateNorthUp() {
    if (Toggle* t = NorthUpToggle.get()) engine().saves().setInt(keys::MinimapNorthUp, t->isOn() ? 1 : 0);
}

void MainMenu::UpdateFps() {
    engine().settings().showFps = FpsToggle->isOn();
    engine().saves().setInt(keys::ShowFps, FpsToggle->isOn() ? 1 : 0);
}

// Exactly one background is active after a valid level; an invalid one leaves the marks as they
// were.
void MainMenu::markQuality(int q) {
    if (q < frontend::LowestQuality || q > frontend::HighestQuality) return;
    LowBG->setActive(q == 0);
    MediumBG->setActive(q == 1);
    HighBG->setActive(q == 2);
}

void MainMenu::markControls(int c) {
    if (c != 0 && c != 1) return;
    TouchControl->setActive(c == 0);
    SteeringControl->setActive(c == 1);
}

// White marks the choice in force and blue the other one.
void MainMenu::tintSoundButtons(bool soundOn) {
    SoundOn->color = soundOn ? White : Blue;
    SoundOff->color = soundOn ? Blue : White;
}

// An index other than 0 or 1 leaves the engine's scheme unchanged.
void MainMenu::applyControlScheme(int c) {
    // The vehicle package numbers its schemes 0 (touch buttons) and 2 (steering wheel).
    if (c == 0) engine().settings().controlScheme = 0;
    if (c == 1) engine().settings().controlScheme = 2;
}

// ---- exit and links ----

void MainMenu::ExitBtn() {
    BackClickSound();
    ExitPanel->setActive(true);
}

void MainMenu::ExitNo() {
    BtnClickSound();
    ExitPanel->setActive(false);
}

void MainMenu::ExitYes() {
    BtnClickSound();
    engine().device().quit();
}

// The file is read at the first link pressed and the result is kept for the life of this object.
// The member pointer picks which address to open, so the reading and the error handling are shared
// by the three buttons.
void MainMenu::openLink(const std::string WebLinks::*which, const char* what) {
    if (!linksRead_) {
        links_ = readWebLinks(engine().assets() / "settings" / "web_links.json");
        // Set even when the file had a problem, so the problem is logged once and the file is not
        // read again.
        linksRead_ = true;
        if (!links_.problem.empty()) engine().log().fault(links_.problem);
    }
    // Empty when the file could not be used or the address was refused; the test below then logs
    // the fault without calling openUrl.
    const std::string& url = links_.*which;
    if (url.empty() || !engine().device().openUrl(url))
        engine().log().fault(std::string("the ") + what + " page has no usable address");
}

void MainMenu::PrivacyPolicyBtn() {
    BtnClickSound();
    openLink(&WebLinks::privacyPolicy, "privacy policy");
}

void MainMenu::RateUsBtn() {
    BtnClickSound();
    openLink(&WebLinks::rateUs, "store");
}

void MainMenu::MoreApsBtn() {
    BtnClickSound();
    openLink(&WebLinks::moreApps, "maker's");
}

// The three click methods differ only in the clip name, which describe binds.
void MainMenu::PlayClickSound() { frontend::playClick(*this, ClickPlay); }
void MainMenu::BackClickSound() { frontend::playClick(*this, ClickBack); }
void MainMenu::BtnClickSound() { frontend::playClick(*this, ClickBtn); }

}  // namespace hw
