#pragma once
// Every tag the game's code reads or writes on scene objects, in one place. The scene data
// spells them the same; stage triggers are named after their tag.

namespace hw::tags {

inline constexpr const char* Untagged = "Untagged";  // the engine's default; a spent trigger gets it

// Stage triggers of the player's vehicle, both modes.
inline constexpr const char* Pick = "pick";
inline constexpr const char* Drop = "drop";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* SavePoint = "SavePoint";
inline constexpr const char* Cistern = "Cistern";
inline constexpr const char* Firetruck = "Firetruck";
inline constexpr const char* FireCar1 = "FireCar1";
inline constexpr const char* FireCar2 = "FireCar2";
inline constexpr const char* Food1 = "Food1";
inline constexpr const char* Food2 = "Food2";
inline constexpr const char* Food3 = "Food3";
inline constexpr const char* OnFork = "OnFork";
inline constexpr const char* TollPlaza = "TollPlaza";

// Where the vehicles a level hands over park, and the forklift jobs' places.
inline constexpr const char* TankPark = "TankPark";
inline constexpr const char* Car1Park = "Car1Park";
inline constexpr const char* Car2Park = "Car2Park";
inline constexpr const char* Car3Park = "Car3Park";
inline constexpr const char* GoodPick = "GoodPick";
inline constexpr const char* GoodPickArea = "GoodPickArea";
inline constexpr const char* GoodDrop = "GoodDrop";
inline constexpr const char* GoodDropArea = "GoodDropArea";
inline constexpr const char* RampLineUp = "RampLineUp";
inline constexpr const char* ForkPark = "ForkPark";

// Pick-ups, in the order of the HUD's score images.
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Star = "Star";
inline constexpr const char* Gift = "Gift";
inline constexpr const char* Dimond = "Dimond";
inline constexpr const char* Gold = "Gold";

// Hazards and what they act on.
inline constexpr const char* Water = "Water";
inline constexpr const char* LevelFail = "LevelFail";
inline constexpr const char* Ground = "ground";  // solid ground that ends the level on contact
inline constexpr const char* Obstacle = "Obstacle";
inline constexpr const char* RoadBarrier = "RoadBarrier";
inline constexpr const char* Playersss = "Playersss";  // the body a failure zone takes a life from
inline constexpr const char* Player = "Player";
inline constexpr const char* TrafficCar = "TrafficCar";

// The map.
inline constexpr const char* Road = "Road";
inline constexpr const char* Building = "Building";

}  // namespace hw::tags
