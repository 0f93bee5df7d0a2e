#pragma once
// The vehicle the player is driving now, as the world's behaviours watch it: the one the play
// scene's follow camera is on (a forklift or tank while a hand-over lasts), else the one any
// follow camera is on, else the package's active player vehicle, else the play scene's player.
// Only a vehicle that is active counts; nullptr when there is none.

namespace hw {

class Engine;
class SceneObject;

SceneObject* followedVehicle(Engine& engine);

}  // namespace hw
