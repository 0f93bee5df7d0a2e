/*
 * Keeps the playback state of a source and queues its one-shots for the mixer, which makes them
 * heard. Each start that is accepted is also added to the engine's record of played sounds.
 */
#include "platform/audio.hpp"

#include "platform/engine.hpp"

namespace hw {

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    if (heardFrom) spatial = spatialBeforePlayAt_;  // a plain play is heard from the object again
    heardFrom.reset();
    playing_ = true;
    paused_ = false;
    playhead = 0;
    engine().playedSounds().push_back(object().name() + ": " + clip);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled() || clipName.empty()) return;
    pendingOneShots.push_back({clipName, volumeScale});
    engine().playedSounds().push_back(object().name() + ": " + clipName);
}

void AudioSource::playAt(glm::vec3 where) {
    // This comes first because it undoes the placement of an earlier playAt. Without that, a
    // second playAt on an unplaced source would save spatial as true, and later plain plays would
    // stay placed in the world.
    play();
    if (!isPlaying()) return;
    spatialBeforePlayAt_ = spatial;
    spatial = true;
    heardFrom = where;
}

void AudioSource::pause() { paused_ = true; }

void AudioSource::unPause() { paused_ = false; }

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    playhead = 0;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    pendingOneShots.clear();  // a one-shot stops with its source, even one not yet mixed
}

void AudioSource::describe(Schema& s) {
    s.field("clip", clip);
    s.field("volume", volume);
    s.field("pitch", pitch);
    s.field("loop", loop);
    s.field("playOnAwake", playOnAwake);
    s.field("spatial", spatial);
    s.field("minDistance", minDistance);
    s.field("maxDistance", maxDistance);
}

}  // namespace hw
