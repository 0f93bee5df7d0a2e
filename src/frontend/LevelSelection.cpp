/*
 * Runs the mode tiles and the strip of level buttons, and starts the play scene or the taxi ride.
 * The saved mode name picks an entry of modes_, which leads to that mode's save keys and the
 * member holding its unlock counter. The strip's locks, highlight and position are drawn from that
 * counter, and LoadLevel checks clicks against it. Panel changes first raise the loading panel and
 * then go through invoke by operation name.
 */
#include "frontend/LevelSelection.hpp"

#include <algorithm>

#include "frontend/front_end.hpp"
#include "platform/animation.hpp"
#include "platform/scene_object.hpp"
#include "shell/best_runs.hpp"
#include "shell/loading.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// Each row holds a mode's saved name, the key of its unlock counter, the key of its chosen level
// and the member that mirrors the counter. The member pointer lets the same code serve both modes.
// Mode1Btn and Mode2Btn pick rows by position, so the order matters.
const LevelSelection::Mode LevelSelection::modes_[2] = {
    {keys::FirstMode, keys::LevelUnlockedForklift, keys::LevelIndexForklift, &LevelSelection::LevelIndexForklift},
    {keys::SecondMode, keys::LevelUnlockedExcavator, keys::LevelIndexExcavator, &LevelSelection::LevelIndexExcavator},
};

namespace {

// The shine and the authored animation that mark the current level or the chosen tile.
void setHighlight(SceneObject& o, bool on) {
    // Either component may be absent; the object then shows only the mark it has.
    if (auto* shine = o.getComponent<ShineEffect>()) shine->on = on;
    if (auto* animator = o.getComponent<Animator>()) animator->setEnabled(on);
}

}  // namespace

void LevelSelection::describe(Schema& s) {
    s.field("ClickPlay", ClickPlay);
    s.field("ClickBack", ClickBack);
    s.field("ClickBtn", ClickBtn);
    s.field("LevelSelectionMusic", LevelSelectionMusic);
    s.field("ButtonsSound", ButtonsSound);
    s.field("LevelsSound", LevelsSound);
    s.field("ModeSound", ModeSound);
    s.field("TotalScoreText", TotalScoreText, Binding::Optional);
    s.field("LevelIndexForklift", LevelIndexForklift);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.field("QIndex", QIndex);
    s.field("TotalScore", TotalScore);
    s.field("SIndex", SIndex);
    s.field("TotalLevels", TotalLevels);
    s.field("LoadingPanel", LoadingPanel);
    s.field("LoadingPanel1", LoadingPanel1);
    s.field("LockPanel", LockPanel);
    s.field("MainMenuPanel", MainMenuPanel);
    s.field("VehiclePanel", VehiclePanel);
    s.field("LevelPanel", LevelPanel);
    s.field("ModePanel", ModePanel);
    s.field("ModesLockPanel", ModesLockPanel);
    s.field("MainMenuScript", MainMenuScript);
    s.field("VehicleSelectionScript", VehicleSelectionScript);
    s.field("LevelSelectionScript", LevelSelectionScript);
    s.field("TotalModes", TotalModes);
    s.field("LoadingText", LoadingText);
    s.field("slider", slider);
    s.field("SoundSlider", SoundSlider);
    s.field("totallevelrect", totallevelrect);
    s.field("X_Axis", X_Axis);
    s.field("checkpos", checkpos);

    s.op("LoadLevel", &LevelSelection::LoadLevel);
    s.op("Mode1Btn", &LevelSelection::Mode1Btn);
    s.op("Mode2Btn", &LevelSelection::Mode2Btn);
    s.op("SelectMode", &LevelSelection::SelectMode);
    s.op("OtherModesBtn", &LevelSelection::OtherModesBtn);
    s.op("TaxiRideBtn", &LevelSelection::TaxiRideBtn);
    s.op("ModesLockOk", &LevelSelection::ModesLockOk);
    s.op("LockOk", &LevelSelection::LockOk);
    s.op("LevelsBackBtn", &LevelSelection::LevelsBackBtn);
    s.op("ModesBackBtn", &LevelSelection::ModesBackBtn);
    s.op("MoveToLevels", &LevelSelection::MoveToLevels);
    s.op("LevelsMoveBack", &LevelSelection::LevelsMoveBack);
    s.op("ModesMoveBack", &LevelSelection::ModesMoveBack);
    s.op("levelposition", &LevelSelection::levelposition);
    s.op("CheckShine", &LevelSelection::CheckShine);
    s.op("UnlockLevel", &LevelSelection::UnlockLevel);
    s.op("CheckAllModes", &LevelSelection::CheckAllModes);
    s.op("PlayClickSound", &LevelSelection::PlayClickSound);
    s.op("BackClickSound", &LevelSelection::BackClickSound);
    s.op("BtnClickSound", &LevelSelection::BtnClickSound);
}

// Checks the loaded lists up front, because later code indexes them with a level number and tests
// only that number's range. TotalLevels must match exactly, while X_Axis may hold extra positions.
void LevelSelection::afterLoad() {
    if (TotalLevels.size() != LevelCount)
        throw FieldError("TotalLevels: expected " + std::to_string(LevelCount) + " level buttons, found " +
                         std::to_string(TotalLevels.size()));
    if (X_Axis.size() < LevelCount)
        throw FieldError("X_Axis: expected a strip position for each of the " + std::to_string(LevelCount) +
                         " levels, found " + std::to_string(X_Axis.size()));
}

void LevelSelection::onCreate() { instance.reset(this); }

void LevelSelection::onDestroy() {
    // Clears the shared reference only while it still points here, so another instance that has
    // since registered itself is kept.
    if (instance == this) instance.reset();
}

// Returns null when the saved name matches neither mode. The callers then leave counters and the
// strip alone, and LoadLevel starts nothing.
const LevelSelection::Mode* LevelSelection::savedMode() const {
    std::string name = const_cast<LevelSelection*>(this)->engine().saves().getString(keys::ModeName);
    for (const Mode& m : modes_)
        if (name == m.name) return &m;
    return nullptr;
}

// The counter is the index of the highest open level. A stored 15 is written back as 14, -3
// becomes 0, and 6 stays 6. The mended value goes to both the store and the member, so the strip
// and later reads agree.
void LevelSelection::readCounterOnEnable(const Mode& m) {
    SaveStore& store = engine().saves();
    int counter = store.getInt(m.unlockedKey);
    if (counter == 0) {
        // Writes the zero back so that the key exists in the store from here on, even if it was
        // absent.
        store.setInt(m.unlockedKey, 0);
        this->*m.shown = 0;
    } else {
        engine().log().print("IsThereWeAre?");
        if (counter > LastLevel) {
            // Counts one past the last level once the last one is won: all fifteen stay open.
            engine().log().print("CheckIndex" + std::to_string(this->*m.shown));
            store.setInt(m.unlockedKey, LastLevel);
        } else if (counter < 0) {
            // Only a damaged store holds this; level 1 is open whatever happened.
            store.setInt(m.unlockedKey, 0);
        }
        this->*m.shown = store.getInt(m.unlockedKey);
    }
    levelposition(this->*m.shown);
}

void LevelSelection::onEnable() {
    if (const Mode* m = savedMode()) readCounterOnEnable(*m);
    LevelsSound->volume = 1;
    ModeSound->volume = 1;
    // The slider must be set here, because onFrame copies its value into ButtonsSound; an old
    // slider value would override the saved volume.
    SoundSlider->setValue(frontend::savedVolume(engine(), keys::SoundVolume, ButtonsSound->volume));
}

void LevelSelection::onStart() {
    QIndex = frontend::savedQuality(engine());
    engine().settings().qualityLevel = QIndex;
    SIndex = engine().saves().getInt(keys::SoundSetting);
    frontend::applySoundSetting(engine(), SIndex);
    if (const Mode* m = savedMode()) {
        engine().log().print(m->name);
        // Reads the member that readCounterOnEnable fills, not the store, so the enabling step has
        // to come first.
        int k = this->*m->shown;
        if (k >= 0 && k <= LastLevel) {
            CheckShine();
            UnlockLevel(k);
            markCurrent(k, true);
        }
        showBestRuns(m->name);
    }
}

void LevelSelection::onFrame() { ButtonsSound->volume = SoundSlider->value(); }

// ---- the level strip ----

void LevelSelection::CheckShine() {
    // Returns the strip to its blank state: locked, unlit and at normal size. UnlockLevel and
    // markCurrent build on this, so running it after them would wipe out their work.
    for (auto& button : TotalLevels) {
        // The lock is found by position, as the button's first child, so another child placed
        // before it would be toggled instead.
        if (SceneObject* lock = button->child(0)) lock->setActive(true);
        setHighlight(*button, false);
        button->setLocalScale(glm::vec3(1));
    }
}

void LevelSelection::UnlockLevel(int LockIndex) {
    // The bound is inclusive: a counter of 3 opens buttons 0 to 3, four levels. A negative index
    // opens none, and one past the last level is cut down to it.
    for (int i = 0; i <= std::min(LockIndex, LastLevel); ++i)
        if (SceneObject* lock = TotalLevels[i]->child(0)) lock->setActive(false);
}

// Each button's "BestRun" line: the best time and its stars, empty for a level not yet won.
void LevelSelection::showBestRuns(const char* mode) {
    for (int i = 0; i < static_cast<int>(TotalLevels.size()); ++i) {
        SceneObject* line = nullptr;
        // The walk ends at the first null child. The line is found by name, so its place among the
        // children is free, and the last match wins if there are several.
        for (std::size_t c = 0; SceneObject* ch = TotalLevels[i]->child(c); ++c)
            if (ch->name() == "BestRun") line = ch;
        Text* text = line ? line->getComponent<Text>() : nullptr;
        if (!text) continue;
        auto best = readBestRun(engine().saves(), mode, i);
        // A best run with 2 stars gives the clock text, a space and two asterisks. Writing the
        // empty string also clears a line left from the other mode.
        text->text = best ? bestRunClock(best->seconds) + " " + std::string(best->stars, '*') : "";
    }
}

void LevelSelection::markCurrent(int k, bool on) {
    if (k >= 0 && k <= LastLevel) setHighlight(*TotalLevels[k], on);
}

void LevelSelection::levelposition(int pos) {
    // A position outside the strip leaves it where it is and keeps checkpos unchanged.
    if (pos < 0 || pos > LastLevel) return;
    float x = X_Axis[pos];
    totallevelrect->anchoredPosition = {x, 0};
    checkpos = x;
}

void LevelSelection::LoadLevel(int LvlIndex) {
    PlayClickSound();
    // A paused play scene may have left the game time frozen; the loading wait needs it running.
    engine().setTimeScale(1);
    const Mode* m = savedMode();
    if (!m || LvlIndex < 0 || LvlIndex > LastLevel) return;
    // The level equal to the counter is open: with a counter of 4, a click on 4 loads and a click
    // on 5 only shows the lock panel.
    if (LvlIndex > this->*m->shown) {
        LockPanel->setActive(true);
        return;
    }
    LockPanel->setActive(false);
    LoadingPanel1->setActive(true);
    // Must be saved before the play scene starts: Level9CutScene, for one, reads the first mode's
    // index from the store in onStart.
    engine().saves().setInt(m->levelKey, LvlIndex);
    LevelsSound->volume = 0;
    // Two routines are given the same time, one for the slider and its text and one for the scene
    // itself.
    startRoutine(LoadingProgress(PlaySceneLoadingTime));
    startRoutine(LoadScene(PlaySceneLoadingTime));
}

Routine LevelSelection::LoadingProgress(float maxLoadingTime) {
    return timedLoadingProgress(engine(), slider, LoadingText, maxLoadingTime);
}

Routine LevelSelection::LoadScene(float maxLoadingTime) {
    return timedLoadScene(engine(), "TaxiGamePlay", maxLoadingTime, async);
}

// ---- the mode tiles ----

void LevelSelection::chooseMode(const Mode& m) {
    SaveStore& store = engine().saves();
    // From here on savedMode answers with this mode, so a later LoadLevel uses its counter and
    // level key.
    store.setString(keys::ModeName, m.name);
    BtnClickSound();
    LoadingPanel->setActive(true);
    LevelsSound->volume = 1;
    ModeSound->volume = 0;
    // Goes by name, so "MoveToLevels" must stay registered in describe; the same holds for the two
    // back switches.
    invoke("MoveToLevels", 0);
    engine().log().print(m.name);
    int counter = store.getInt(m.unlockedKey);
    if (counter == 0) store.setInt(m.unlockedKey, 0);
    // The enabling step brings only the saved mode's counter into range; a counter of the other
    // mode outside 0..14 (a damaged store) is mended here the same way before it is drawn.
    if (counter < 0 || counter > LastLevel) {
        // A stored 15 becomes 14 and -2 becomes 0, so the calls below receive a valid index.
        counter = std::clamp(counter, 0, LastLevel);
        store.setInt(m.unlockedKey, counter);
    }
    // LoadLevel compares clicks with this member and not with the store, so it has to be updated
    // along with it.
    this->*m.shown = counter;
    // Blank the strip first, then open and mark; the previous mode's locks and highlight would
    // otherwise show through.
    CheckShine();
    UnlockLevel(counter);
    levelposition(counter);
    markCurrent(counter, true);
    showBestRuns(m.name);
}

void LevelSelection::Mode1Btn() { chooseMode(modes_[0]); }
void LevelSelection::Mode2Btn() { chooseMode(modes_[1]); }

void LevelSelection::CheckAllModes() {
    for (auto& tile : TotalModes) {
        setHighlight(*tile, false);
        tile->setLocalScale(glm::vec3(1));
    }
}

void LevelSelection::SelectMode(int ModeNum) {
    // Clearing comes first, so at most one tile stays lit, and a number outside the list leaves
    // all of them unmarked.
    CheckAllModes();
    if (ModeNum >= 0 && ModeNum < static_cast<int>(TotalModes.size())) setHighlight(*TotalModes[ModeNum], true);
}

void LevelSelection::OtherModesBtn() {
    BtnClickSound();
    ModesLockPanel->setActive(true);
}

// The taxi ride is a scene of its own, open to every player: nothing to unlock or choose.
void LevelSelection::TaxiRideBtn() {
    BtnClickSound();
    engine().setTimeScale(1);
    LoadingPanel1->setActive(true);
    ModeSound->volume = 0;
    // Shares the loading routine with LoadLevel but reads no saved mode, so it works before a mode
    // has been chosen.
    startRoutine(LoadingProgress(PlaySceneLoadingTime));
    startRoutine(timedLoadScene(engine(), "TaxiRide", PlaySceneLoadingTime, async));
}

void LevelSelection::ModesLockOk() {
    BtnClickSound();
    ModesLockPanel->setActive(false);
}

void LevelSelection::LockOk() {
    BtnClickSound();
    LockPanel->setActive(false);
}

// ---- panel switches ----

void LevelSelection::MoveToLevels() {
    // Sets the panels and scripts one by one, not just the panel being left, so the outcome does
    // not depend on which of them were open before.
    LoadingPanel->setActive(false);
    ModePanel->setActive(false);
    LevelPanel->setActive(true);
    VehiclePanel->setActive(false);
    MainMenuPanel->setActive(false);
    MainMenuScript->setActive(false);
    VehicleSelectionScript->setActive(false);
}

void LevelSelection::LevelsBackBtn() {
    BackClickSound();
    LoadingPanel->setActive(true);
    // Stays silent on the mode screen; chooseMode turns it up again when a mode is picked.
    LevelsSound->volume = 0;
    invoke("LevelsMoveBack", 0);
}

void LevelSelection::LevelsMoveBack() {
    ModeSound->volume = 1;
    LoadingPanel->setActive(false);
    ModePanel->setActive(true);
    VehiclePanel->setActive(false);
    MainMenuPanel->setActive(false);
    LevelPanel->setActive(false);
    MainMenuScript->setActive(false);
    VehicleSelectionScript->setActive(false);
}

void LevelSelection::ModesBackBtn() {
    BackClickSound();
    LoadingPanel->setActive(true);
    // onEnable restores this volume when the selection screen is switched on again.
    ModeSound->volume = 0;
    invoke("ModesMoveBack", 0);
}

void LevelSelection::ModesMoveBack() {
    LoadingPanel->setActive(false);
    ModePanel->setActive(false);
    // MoveToLevels and LevelsMoveBack switch this script off, so it has to be switched on again
    // for the vehicle screen to work.
    VehicleSelectionScript->setActive(true);
    VehiclePanel->setActive(true);
    MainMenuPanel->setActive(false);
    LevelPanel->setActive(false);
    // Of the three panel switches only this one turns LevelSelectionScript off, since it leaves
    // both the level and the mode screen.
    LevelSelectionScript->setActive(false);
    MainMenuScript->setActive(false);
}

// The three click sounds differ only in their source: ClickPlay for starting a level, ClickBack
// for the back buttons, ClickBtn for mode tiles and dialog buttons.
void LevelSelection::PlayClickSound() { frontend::playClick(*this, ClickPlay); }
void LevelSelection::BackClickSound() { frontend::playClick(*this, ClickBack); }
void LevelSelection::BtnClickSound() { frontend::playClick(*this, ClickBtn); }

}  // namespace hw
