#pragma once
// The garage: one truck on the stand at a time, its stat bars, price and lock, the coin total,
// buying with coins and choosing the truck to play.

#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class VehicleSelection : public Behaviour {
public:
    // Ownership is kept for five vehicles: 0 is always owned, 1 to 4 once bought.
    static constexpr int OwnershipSlots = 5;

    std::string ClickPlay, ClickBack, ClickBtn, VehicleSelectionMusic;
    Ref<AudioSource> ButtonsSound;
    Ref<Text> TotalScoreText, CarPriceText;
    int TotalScore = 0;
    std::vector<int> TotalCarPrice;  // coins; an owned vehicle's entry drops to 0 in memory
    std::vector<Ref<SceneObject>> TotalCars, SelectBar, CFSelected;
    int CarIndex = 0;
    int QIndex = 0;
    int SIndex = 0;
    Ref<SceneObject> AllCars, LoadingPanel, NoCashPanel, MainMenuPanel, VehiclePanel, LevelPanel;
    Ref<SceneObject> MainMenuScript, VehicleSelectionScript, LevelSelectionScript;
    Ref<SceneObject> Lock, CarBuy, Play;
    bool CarLock = true;
    Ref<Slider> SoundSlider;
    Ref<Text> AccelarationText, BrakeText, HandlingText, TurboText;
    Ref<Slider> AccelarationSlider, BrakeSlider, HandleSlider, TurboSlider;
    std::vector<float> maxAccelaration, maxBrake, maxHandle, maxTurbo;

    void describe(Schema& s) override;
    void afterLoad() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

    void RightBtn();
    void LeftBtn();
    void SelectCarBtn2(int FCIndex);
    void CarSelect();
    void BuyBtn();
    void NoCashOk();
    void PlayBtn();
    void BackBtn();
    void MoveNext();
    void MoveBack();
    void CheckLock();
    void SetOffCars();
    void CarsSetOff();
    void CFSelectedOff();
    void SetOffBar();
    void PlayClickSound();
    void BackClickSound();
    void BtnClickSound();

private:
    bool validCar() const { return CarIndex >= 0 && CarIndex < static_cast<int>(TotalCars.size()); }
    void showCar();
};

}  // namespace hw
