/*
 * Shows one vehicle at a time, keeps its price, lock and stat bars in step with CarIndex, and
 * handles buying it or driving off with it. The browsing buttons change CarIndex and redraw
 * through showCar, while onFrame rereads the score and ownership from the save, so the save
 * decides what is owned. CheckLock leaves its verdict in CarLock, which PlayBtn consults before
 * storing the vehicle and opening the level panel. TotalCarPrice is working state too: the entry
 * of an owned vehicle becomes 0.
 */
#include "frontend/VehicleSelection.hpp"

#include <algorithm>

#include "frontend/front_end.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "shell/save_keys.hpp"

namespace hw {

void VehicleSelection::describe(Schema& s) {
    s.field("ClickPlay", ClickPlay);
    s.field("ClickBack", ClickBack);
    s.field("ClickBtn", ClickBtn);
    s.field("VehicleSelectionMusic", VehicleSelectionMusic);
    s.field("ButtonsSound", ButtonsSound);
    s.field("TotalScoreText", TotalScoreText);
    s.field("CarPriceText", CarPriceText);
    s.field("TotalScore", TotalScore);
    s.field("TotalCarPrice", TotalCarPrice);
    s.field("TotalCars", TotalCars);
    s.field("SelectBar", SelectBar);
    s.field("CFSelected", CFSelected);
    s.field("CarIndex", CarIndex);
    s.field("QIndex", QIndex);
    s.field("SIndex", SIndex);
    s.field("AllCars", AllCars);
    s.field("LoadingPanel", LoadingPanel);
    s.field("NoCashPanel", NoCashPanel);
    s.field("MainMenuPanel", MainMenuPanel);
    s.field("VehiclePanel", VehiclePanel);
    s.field("LevelPanel", LevelPanel);
    s.field("MainMenuScript", MainMenuScript);
    s.field("VehicleSelectionScript", VehicleSelectionScript);
    s.field("LevelSelectionScript", LevelSelectionScript);
    s.field("Lock", Lock);
    s.field("CarBuy", CarBuy);
    s.field("Play", Play);
    s.field("CarLock", CarLock);
    s.field("SoundSlider", SoundSlider);
    s.field("AccelarationText", AccelarationText);
    s.field("BrakeText", BrakeText);
    s.field("HandlingText", HandlingText);
    s.field("TurboText", TurboText);
    s.field("AccelarationSlider", AccelarationSlider);
    s.field("BrakeSlider", BrakeSlider);
    s.field("HandleSlider", HandleSlider);
    s.field("TurboSlider", TurboSlider);
    s.field("maxAccelaration", maxAccelaration);
    s.field("maxBrake", maxBrake);
    s.field("maxHandle", maxHandle);
    s.field("maxTurbo", maxTurbo);

    s.op("RightBtn", &VehicleSelection::RightBtn);
    s.op("LeftBtn", &VehicleSelection::LeftBtn);
    s.op("SelectCarBtn2", &VehicleSelection::SelectCarBtn2);
    s.op("CarSelect", &VehicleSelection::CarSelect);
    s.op("BuyBtn", &VehicleSelection::BuyBtn);
    s.op("NoCashOk", &VehicleSelection::NoCashOk);
    s.op("PlayBtn", &VehicleSelection::PlayBtn);
    s.op("BackBtn", &VehicleSelection::BackBtn);
    // PlayBtn and BackBtn pass the names MoveNext and MoveBack to invoke as text, so they must
    // stay the same in both places.
    s.op("MoveNext", &VehicleSelection::MoveNext);
    s.op("MoveBack", &VehicleSelection::MoveBack);
    s.op("CheckLock", &VehicleSelection::CheckLock);
    s.op("SetOffCars", &VehicleSelection::SetOffCars);
    s.op("CarsSetOff", &VehicleSelection::CarsSetOff);
    s.op("CFSelectedOff", &VehicleSelection::CFSelectedOff);
    s.op("SetOffBar", &VehicleSelection::SetOffBar);
    s.op("PlayClickSound", &VehicleSelection::PlayClickSound);
    s.op("BackClickSound", &VehicleSelection::BackClickSound);
    s.op("BtnClickSound", &VehicleSelection::BtnClickSound);
}

void VehicleSelection::afterLoad() {
    // Every per-vehicle list is indexed by CarIndex, so they must all cover the same vehicles.
    const std::size_t n = TotalCars.size();
    if (n == 0) throw FieldError("TotalCars: the garage needs at least one vehicle");
    // CheckLock treats an index of OwnershipSlots or above as not owned, so a vehicle beyond that
    // limit could never be unlocked.
    if (n > OwnershipSlots)
        throw FieldError("TotalCars: ownership is kept for " + std::to_string(OwnershipSlots) + " vehicles, found " +
                         std::to_string(n));
    auto same = [n](const char* name, std::size_t size) {
        if (size != n)
            throw FieldError(std::string(name) + ": expected one entry per vehicle (" + std::to_string(n) +
                             "), found " + std::to_string(size));
    };
    same("TotalCarPrice", TotalCarPrice.size());
    same("SelectBar", SelectBar.size());
    same("CFSelected", CFSelected.size());
    same("maxAccelaration", maxAccelaration.size());
    same("maxBrake", maxBrake.size());
    same("maxHandle", maxHandle.size());
    same("maxTurbo", maxTurbo.size());
    if (!validCar()) throw FieldError("CarIndex: " + std::to_string(CarIndex) + " is not a vehicle of TotalCars");
    // BuyBtn subtracts the price, so a negative one would pay the player: a score of 100 and a
    // price of -50 would leave 150.
    for (int price : TotalCarPrice)
        if (price < 0) throw FieldError("TotalCarPrice: a price cannot be below 0");
}

void VehicleSelection::onEnable() {
    // The stand, the lock and what Play writes all follow CarIndex, so it starts at the vehicle
    // on show.
    CarIndex = 0;
    SetOffCars();
    CFSelectedOff();
    CFSelected[0]->setActive(true);
    TotalCars[0]->setActive(true);
    // Written before CheckLock below, which replaces it with PURCHASED because vehicle 0 counts as
    // owned.
    CarPriceText->text = std::to_string(TotalCarPrice[0]) + "$";
    AllCars->setActive(true);
    SoundSlider->setValue(frontend::savedVolume(engine(), keys::SoundVolume, ButtonsSound->volume));
    // The total, the lock and the Play button are right from the first frame on show, not one
    // frame later.
    TotalScore = engine().saves().getInt(keys::Score);
    TotalScoreText->text = std::to_string(TotalScore) + "$";
    CheckLock();
}

void VehicleSelection::onStart() {
    QIndex = frontend::savedQuality(engine());
    engine().settings().qualityLevel = QIndex;
    SIndex = engine().saves().getInt(keys::SoundSetting);
    frontend::applySoundSetting(engine(), SIndex);
}

void VehicleSelection::onFrame() {
    TotalScore = engine().saves().getInt(keys::Score);
    TotalScoreText->text = std::to_string(TotalScore) + "$";
    // Runs every frame, so a purchase or a change of CarIndex updates the lock and the Play button
    // without the handlers doing it themselves.
    CheckLock();
    ButtonsSound->volume = SoundSlider->value();
    if (!validCar()) return;
    // Each frame closes this fraction of the gap between bar and target. At 0.02 s it is 0.06, so
    // a bar going from 0 to 100 reaches 6, then 11.64. The cap at 1 keeps a frame longer than a
    // third of a second from overshooting.
    const float step = std::min(1.f, 3.f * static_cast<float>(engine().deltaTime()));
    // The members are references, so the loop moves the real sliders and texts and copies no
    // target list.
    struct Stat {
        Ref<Slider>& bar;
        const std::vector<float>& target;
        Ref<Text>& text;
        const char* unit;
    };
    for (const Stat& st :
         {Stat{AccelarationSlider, maxAccelaration, AccelarationText, "mph"},
          Stat{BrakeSlider, maxBrake, BrakeText, "watt"}, Stat{HandleSlider, maxHandle, HandlingText, "mm"},
          Stat{TurboSlider, maxTurbo, TurboText, "a/r"}}) {
        float old = st.bar->value();
        st.bar->setValue(old + (st.target[CarIndex] - old) * step);
        // The number is read back from the bar and cut to a whole one, so 59.8 shows as 59 while
        // the bar is still closing in.
        st.text->text = std::to_string(static_cast<int>(st.bar->value())) + st.unit;
    }
}

// Begins from the locked state and lifts it only for a valid, owned vehicle, so each early return
// leaves it locked. Vehicle 0 is owned without a save entry; the others need a stored 1.
void VehicleSelection::CheckLock() {
    Lock->setActive(true);
    CarBuy->setActive(true);
    Play->setActive(false);
    CarLock = true;
    const SaveStore& store = engine().saves();
    bool owned =
        CarIndex == 0 || (CarIndex >= 1 && CarIndex < OwnershipSlots && store.getInt(keys::BuyVehicle(CarIndex)) == 1);
    if (!owned || !validCar()) return;
    Lock->setActive(false);
    CarBuy->setActive(false);
    Play->setActive(true);
    CarLock = false;
    // With the price at 0, pressing Buy again on an owned vehicle takes nothing from the score.
    TotalCarPrice[CarIndex] = 0;
    CarPriceText->text = "PURCHASED";
}

// ---- browsing ----

void VehicleSelection::showCar() {
    // Everything goes off before one vehicle and one frame go on, so the previous pair needs no
    // tracking. CarIndex is not checked here; callers must set a valid one first.
    SetOffCars();
    TotalCars[CarIndex]->setActive(true);
    CarPriceText->text = std::to_string(TotalCarPrice[CarIndex]) + "$";
    CFSelectedOff();
    CFSelected[CarIndex]->setActive(true);
}

void VehicleSelection::RightBtn() {
    BtnClickSound();
    const int n = static_cast<int>(TotalCars.size());
    // Wraps at the end: with five vehicles, 4 goes to 0. A negative index also restarts at 0.
    CarIndex = (CarIndex < 0 || CarIndex + 1 >= n) ? 0 : CarIndex + 1;
    showCar();
}

void VehicleSelection::LeftBtn() {
    BtnClickSound();
    const int n = static_cast<int>(TotalCars.size());
    // Wraps the other way: with five vehicles, 0 goes to 4. An index past the end also comes back
    // to the last vehicle.
    CarIndex = (CarIndex <= 0 || CarIndex > n) ? n - 1 : CarIndex - 1;
    showCar();
}

void VehicleSelection::SelectCarBtn2(int FCIndex) {
    if (FCIndex < 0 || FCIndex >= static_cast<int>(TotalCars.size())) return;
    CarIndex = FCIndex;
    showCar();
}

// Moves the selection bar, which is separate from the CFSelected frame: browsing moves the frame
// but leaves the bar where it was.
void VehicleSelection::CarSelect() {
    SetOffBar();
    if (validCar()) SelectBar[CarIndex]->setActive(true);
}

void VehicleSelection::SetOffCars() {
    for (auto& car : TotalCars) car->setActive(false);
}

void VehicleSelection::CarsSetOff() { SetOffCars(); }

void VehicleSelection::CFSelectedOff() {
    for (auto& frame : CFSelected) frame->setActive(false);
}

void VehicleSelection::SetOffBar() {
    for (auto& bar : SelectBar) bar->setActive(false);
}

// ---- buying and going on ----

void VehicleSelection::BuyBtn() {
    BtnClickSound();
    // An exact match is enough: a score of 500 buys a vehicle priced 500 and leaves 0.
    if (validCar() && TotalCars[CarIndex] && TotalScore >= TotalCarPrice[CarIndex]) {
        TotalScore -= TotalCarPrice[CarIndex];
        engine().saves().setInt(keys::BuyVehicle(CarIndex), 1);
        // The reduced score must be stored, because onFrame reloads TotalScore from the save and
        // would otherwise bring the spent amount back.
        engine().saves().setInt(keys::Score, TotalScore);
        TotalScoreText->text = std::to_string(TotalScore) + "$";
        TotalCarPrice[CarIndex] = 0;
        // Shown only briefly: the next CheckLock finds the vehicle owned and writes PURCHASED.
        CarPriceText->text = "0$";
    } else {
        NoCashPanel->setActive(true);
    }
}

void VehicleSelection::NoCashOk() {
    BtnClickSound();
    NoCashPanel->setActive(false);
}

void VehicleSelection::PlayBtn() {
    PlayClickSound();
    // CarLock carries the result of the latest CheckLock. A refused press opens the same panel as
    // a failed purchase and leaves the stored vehicle as it was.
    if (CarLock || !validCar()) {
        NoCashPanel->setActive(true);
        return;
    }
    LoadingPanel->setActive(true);
    engine().saves().setInt(keys::Vehicle, CarIndex);
    AllCars->setActive(false);
    invoke("MoveNext", 0);
}

// Coming back to the garage runs onEnable, which starts again at vehicle 0, so the choice made
// here lives on in the saved Vehicle value and not in CarIndex.
void VehicleSelection::MoveNext() {
    VehiclePanel->setActive(false);
    LoadingPanel->setActive(false);
    LevelPanel->setActive(true);
    LevelSelectionScript->setActive(true);
    VehicleSelectionScript->setActive(false);
}

void VehicleSelection::BackBtn() {
    BackClickSound();
    LoadingPanel->setActive(true);
    AllCars->setActive(false);
    invoke("MoveBack", 0);
    // A 1 left in this key would make MainMenu::onEnable send the player straight back to the
    // garage.
    engine().saves().setInt(keys::Garage, 0);
}

// Switches off the level panel and its script as well, so the main menu is left as the only one of
// the three screens showing.
void VehicleSelection::MoveBack() {
    LoadingPanel->setActive(false);
    VehiclePanel->setActive(false);
    LevelPanel->setActive(false);
    MainMenuPanel->setActive(true);
    MainMenuScript->setActive(true);
    VehicleSelectionScript->setActive(false);
    LevelSelectionScript->setActive(false);
}

void VehicleSelection::PlayClickSound() { frontend::playClick(*this, ClickPlay); }
void VehicleSelection::BackClickSound() { frontend::playClick(*this, ClickBack); }
void VehicleSelection::BtnClickSound() { frontend::playClick(*this, ClickBtn); }

}  // namespace hw
