/*
 * Turns saved settings into engine state and plays interface clicks, keeping no state of its own:
 * each call is handed the engine or component it works on.
 */
#include "frontend/front_end.hpp"

#include <algorithm>

#include "platform/audio.hpp"
#include "platform/scene_object.hpp"
#include "shell/save_keys.hpp"

namespace hw::frontend {

int savedQuality(Engine& engine) {
    // A stored 7 becomes 2 and a stored -3 becomes 0.
    return std::clamp(engine.saves().getInt(keys::QualityIndex), LowestQuality, HighestQuality);
}

void applySoundSetting(Engine& engine, int soundSetting) {
    if (soundSetting == 0) engine.settings().listenerVolume = 1;
    if (soundSetting == 1) engine.settings().listenerVolume = 0;
}

float savedVolume(Engine& engine, const char* key, float fallback) { return engine.saves().getFloat(key, fallback); }

void playClick(Component& owner, const std::string& clip) {
    // An object without an audio source stays silent.
    if (auto* source = owner.object().getComponent<AudioSource>()) source->playOneShot(clip);
}

}  // namespace hw::frontend
