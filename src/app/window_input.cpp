/*
 * Translates SDL input into the game's terms: key codes become Key values, first through a fixed
 * table and then by SDL's key name, and raw controller axes become floats with a dead zone.
 */
#include "app/window_input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/bindings.hpp"

namespace hw {

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_c:
            return Key::C;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_h:
            return Key::H;
        case SDLK_p:
            return Key::P;
        default:
            // The rest by name, for the keys a driving action may be bound to.
            return keyFromName(SDL_GetKeyName(k));
    }
}

float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    float v = SDL_GameControllerGetAxis(pad, a) / 32767.f;
    // SDL's lowest raw value, -32768, lands just below -1, hence the clamp. Values past the dead
    // zone are not rescaled: raw 3000 (0.09) gives 0, raw 6000 gives 0.18.
    return std::abs(v) < 0.12f ? 0.f : std::clamp(v, -1.f, 1.f);
}

}  // namespace hw
