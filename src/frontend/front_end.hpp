#pragma once
// Steps the three front-end screens share: applying the saved settings and playing clicks.

#include <string>

#include "platform/component.hpp"
#include "platform/engine.hpp"

namespace hw::frontend {

inline constexpr int LowestQuality = 0;
inline constexpr int HighestQuality = 2;

// The saved quality level, brought into 0..2: a damaged or hand-edited store must not hand the
// renderer a level it does not have.
int savedQuality(Engine& engine);
// 0 sound on (listener volume 1), 1 off (0); any other value leaves the listener as it is.
void applySoundSetting(Engine& engine, int soundSetting);
// The saved float, or the fallback (a source's present volume) when the key was never written.
float savedVolume(Engine& engine, const char* key, float fallback);
// A one-shot of the clip on the audio source of the behaviour's own object.
void playClick(Component& owner, const std::string& clip);

}  // namespace hw::frontend
