#pragma once
// Every key the game keeps in the save store, in one place.

#include <string>

#include "platform/save_store.hpp"

namespace hw::keys {

inline constexpr const char* SoundVolume = "SoundVolume";    // float, sound slider
inline constexpr const char* MusicVolume = "MusicVolume";    // float, music slider
inline constexpr const char* QualityIndex = "QualityIndex";  // int, 0 low, 1 medium, 2 high
inline constexpr const char* SoundSetting = "SoundSetting";  // int, 0 sound on, 1 off
inline constexpr const char* ControlIndex = "ControlIndex";  // int, 0 touch buttons, 1 wheel
inline constexpr const char* ShowFps = "ShowFps";            // int, 1: the frame rate shows
inline constexpr const char* ModeName = "ModeName";          // string, a mode below or ""
// int, 1: the minimap keeps north up instead of turning with the vehicle
inline constexpr const char* MinimapNorthUp = "MinimapNorthUp";
inline constexpr const char* LevelIndexForklift = "LevelIndexForklift";
inline constexpr const char* LevelIndexExcavator = "LevelIndexExcavator";
inline constexpr const char* LevelUnlockedForklift = "LevelUnlockedForklift";
inline constexpr const char* LevelUnlockedExcavator = "LevelUnlockedExcavator";
inline constexpr const char* Score = "Score";      // int, the coin total
inline constexpr const char* Vehicle = "Vehicle";  // int, garage index
inline constexpr const char* Garage = "Garage";    // int, 1: menu opens the garage

// The two modes as they are saved under "ModeName".
inline constexpr const char* FirstMode = "Forklift";
inline constexpr const char* SecondMode = "Excavator";

// Whether the save names that mode. The play controller's own firstMode()/secondMode() add that
// no taxi ride is being played.
inline bool firstModeSaved(const SaveStore& saves) { return saves.getString(ModeName) == FirstMode; }
inline bool secondModeSaved(const SaveStore& saves) { return saves.getString(ModeName) == SecondMode; }

// "BuyVehicle1" to "BuyVehicle4": 1 once that vehicle was bought.
inline std::string BuyVehicle(int index) { return "BuyVehicle" + std::to_string(index); }

}  // namespace hw::keys
