#pragma once
// Watching a recorded run in the window: the run plays at 0.5x, 1x, 2x or 4x (or stands still),
// seen from the game's own follow camera, from the cab, or from a free orbit round the vehicle
// (drag to turn it, the wheel to come closer). A bar along the bottom shows where the run is;
// a click on it skips there: forward by playing the frames between at once, back by starting
// the run again in a fresh engine and playing up to the point.
//
// Keys: space stands still or plays on, 1 to 4 the speeds, F C O the views, the arrows skip ten
// seconds, Escape closes the replay. The viewer's presses never reach the game: the run plays
// only what was recorded.

#include <SDL.h>
#include <imgui.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "replay/playback.hpp"

namespace hw {

class ReplayViewer {
public:
    enum class View { Follow, Cab, Orbit };
    explicit ReplayViewer(std::unique_ptr<replay::Playback> playback);

    Engine& engine() { return playback_->engine(); }
    replay::Playback& playback() { return *playback_; }
    // Plays the frames that `realDt` of watching at the chosen speed covers.
    void advance(double realDt);
    // A window event for the viewer; true when it took it (every key, click and drag does).
    bool event(const SDL_Event& ev, glm::vec2 window);
    // Puts the chosen view's camera in place for the picture, and back after it.
    void beforeDraw();
    void afterDraw();
    // The controls, in window points.
    void drawControls(ImDrawList& dl, glm::vec2 window, ImFont* font);
    bool closed() const { return closed_; }

    void setSpeed(float s) { speed_ = s, paused_ = false; }
    void setView(View v) { view_ = v; }
    void setPaused(bool p) { paused_ = p; }
    float speed() const { return speed_; }
    View view() const { return view_; }
    bool paused() const { return paused_; }
    // Skips to the run's second `seconds` (of its recorded frames).
    void seekSeconds(double seconds);

    static constexpr float Speeds[4] = {0.5f, 1, 2, 4};

private:
    struct Box {
        float x0, y0, x1, y1;
        bool contains(glm::vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    };
    struct Control {
        Box box;
        std::string label;
        bool on;
        int id;
    };
    std::vector<Control> controls(glm::vec2 window) const;
    Box bar(glm::vec2 window) const;
    void act(int id);

    std::unique_ptr<replay::Playback> playback_;
    float speed_ = 1;
    bool paused_ = false, closed_ = false;
    View view_ = View::Follow;
    double owed_ = 0;  // seconds of watching not yet played
    float yaw_ = 30, pitch_ = 20, distance_ = 16;
    bool dragging_ = false;
    glm::vec2 lastMouse_{0};
    // The camera moved for the picture, and its own place.
    SceneObject* moved_ = nullptr;
    glm::vec3 savedPosition_{0};
    glm::quat savedRotation_{1, 0, 0, 0};
};

}  // namespace hw
