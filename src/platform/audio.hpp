#pragma once
// Audio as state: sources play clips by name; the window's mixer makes them heard and headless
// runs record what played. Clips are synthesized from recipes in assets/audio.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"

namespace hw {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    // Placed in the world: heard fainter with distance from the listener (the active camera) and
    // from its side. Unplaced sources (music, the interface) sound the same everywhere.
    bool spatial = false;
    float minDistance = 6;    // m: full loudness up to here, then falling with distance
    float maxDistance = 250;  // m: silent beyond
    // Heard from here rather than from its object: a sound the play screen holds for a thing
    // out in the world (a toll gate, a save point). Set by playAt.
    std::optional<glm::vec3> heardFrom;
    // Its volume is a settings slider's own (the button and music sources): the mixer does not
    // scale it by the settings' volumes again.
    bool ownVolume = false;

    void play();
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    // Plays placed at a point in the world, attenuated and panned from the listener.
    void playAt(glm::vec3 where);
    // Holds the clip and its one-shots where they are (a source not playing holds the one-shots
    // it is given); unPause goes on.
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool paused() const { return paused_; }
    // Seconds into the clip; the mixer advances it.
    double playhead = 0;

    void describe(Schema& s) override;
    void onEnable() override;
    void onDisable() override;

    struct OneShot {
        std::string clip;
        float volume;
    };
    // One-shots not yet taken by the mixer.
    std::vector<OneShot> pendingOneShots;

private:
    bool playing_ = false;
    bool paused_ = false;
    bool spatialBeforePlayAt_ = false;
};

// What was played in this run, for headless checks: "Object: clip".
struct AudioRecord {
    std::vector<std::string> played;
};

}  // namespace hw
