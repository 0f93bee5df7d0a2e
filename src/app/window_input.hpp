#pragma once
// What the window makes of SDL's input: our key for an SDL key, a gamepad axis with its dead zone.

#include <SDL.h>

#include <optional>

#include "platform/input.hpp"

namespace hw {

// The game's key for an SDL key, or none for a key the game does not use.
std::optional<Key> keyOf(SDL_Keycode k);
// A stick or trigger from -1 to 1, 0 inside the dead zone.
float axis(SDL_GameController* pad, SDL_GameControllerAxis a);

}  // namespace hw
