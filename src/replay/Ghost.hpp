#pragma once
// The ghost: while a level with a kept best run is played, a see-through copy of the rig drives
// that run beside the player, at the place the best run had reached at the same second of the
// clock used; a small figure says how far ahead or behind the player is at the last stage
// passed. The copy is drawn by ordinary shapes with one blended material (the modelled parts as
// boxes of their bounds); it has no body, so nothing collides with it. The saved setting
// "GhostHidden" (1) turns it off; GhostSetting is its toggle in the settings.

#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "replay/recorder.hpp"

namespace hw {

class Material;
class Text;
class Toggle;

namespace keys {
inline constexpr const char* GhostHidden = "GhostHidden";  // int, 1: no ghost of the best run
}

class Ghost : public Behaviour {
public:
    Ref<Text> figure;      // "AHEAD 1.5 s" / "BEHIND 3.2 s"
    Ref<SceneObject> box;  // the figure's panel, shown from the first stage passed
    glm::vec4 color{0.55f, 0.85f, 1, 0.35f};

    void describe(Schema& s) override;
    void onLateFrame() override;
    void onDestroy() override;

    // For tests: whether a ghost drives, and where its rig is.
    bool showing() const;
    glm::vec3 where() const;
    const std::optional<replay::Replay>& best() const { return best_; }

private:
    void load();
    SceneObject* rigOf(std::uint32_t vehicle);
    void hideAll();

    bool tried_ = false;
    std::optional<replay::Replay> best_;
    replay::TrackSampler clock_;
    replay::StageWatch stages_;
    int passed_ = 0;
    std::size_t shownStage_ = 0;
    Ref<SceneObject> root_;
    Ref<Material> material_;
    std::vector<Ref<SceneObject>> rigs_;  // by the best run's vehicle index, built when first needed
    std::vector<bool> built_;
    SceneObject* shown_ = nullptr;
    SceneObject* shownTrailer_ = nullptr;
};

// The settings' toggle of the ghost: on unless "GhostHidden" is 1; a change is saved at once.
class GhostSetting : public Behaviour {
public:
    Ref<Toggle> toggle;
    void describe(Schema& s) override;
    void onEnable() override;
    void Changed();
};

}  // namespace hw
