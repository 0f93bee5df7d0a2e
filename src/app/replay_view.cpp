/*
 * Turns watching time into recorded frames, and presses into changes of speed, view or place in
 * the run. Time flows through advance, which steps the playback, while a seek drops whatever time
 * is still owed. event and drawControls both ask controls and bar for the layout, so what is drawn
 * is what can be hit. beforeDraw and afterDraw belong as a pair round each picture, with no step
 * of the run between them, because the scene's own camera is borrowed.
 */
#include "app/replay_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render.hpp"
#include "platform/vehicle.hpp"
#include "play/GamePlayScript.hpp"
#include "replay/recorder.hpp"

namespace hw {

namespace {
// Speed buttons take Speed0 plus their index into Speeds, so 10 to 13 are in use and act subtracts
// Speed0 to get the index back.
enum : int { PlayPause = 0, Speed0 = 10, FollowView = 20, CabView = 21, OrbitView = 22, Close = 30 };
constexpr float BarHeight = 14, RowHeight = 44, Margin = 12;

// Cuts to whole seconds and holds negatives at zero; minutes run on past an hour, so 75.9 gives
// 1:15 and 3700 gives 61:40.
std::string clock(double s) {
    int whole = int(std::max(0.0, s));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
    return buf;
}

ImU32 rgba(float r, float g, float b, float a) {
    return IM_COL32(int(r * 255), int(g * 255), int(b * 255), int(a * 255));
}
}  // namespace

// The playback must not be null: the methods use it without a check.
ReplayViewer::ReplayViewer(std::unique_ptr<replay::Playback> playback) : playback_(std::move(playback)) {}

void ReplayViewer::advance(double realDt) {
    // Time owed is dropped while nothing plays, so playing on does not begin with a leftover jump.
    if (paused_ || playback_->ended()) {
        owed_ = 0;
        return;
    }
    // A long gap between pictures counts as 0.1 s at most, so one call adds no more than 0.4 s at
    // 4x.
    owed_ += std::clamp(realDt, 0.0, 0.1) * speed_;
    // At most a few frames a picture, so a slow machine falls behind rather than stalls.
    for (int n = 0; n < 16 && !playback_->ended(); ++n) {
        // Each frame has its own recorded length. At 0.5x, pictures 1/60 s apart earn 1/120 s
        // each, so a 1/60 s frame plays on every second one; the remainder stays in owed_.
        double next = playback_->replay().frameDelta(playback_->frame() + 1);
        if (owed_ < next) break;
        owed_ -= next;
        playback_->step();
    }
}

// Halves the range to find the first frame at or after the wanted second, which needs secondsAt
// never to fall as frames go up. With frames at 0.02 and 0.04, asking for 0.03 lands on the
// second. A time past the end gives the frame count.
void ReplayViewer::seekSeconds(double seconds) {
    const auto& p = *playback_;
    std::uint32_t lo = 0, hi = p.replay().frames;
    while (lo < hi) {
        std::uint32_t mid = (lo + hi) / 2;
        if (p.secondsAt(mid) < seconds)
            lo = mid + 1;
        else
            hi = mid;
    }
    owed_ = 0;
    playback_->seek(lo);
}

ReplayViewer::Box ReplayViewer::bar(glm::vec2 w) const {
    float y1 = w.y - Margin - RowHeight - 8;
    return {Margin, y1 - BarHeight, w.x - Margin, y1};
}

std::vector<ReplayViewer::Control> ReplayViewer::controls(glm::vec2 w) const {
    std::vector<Control> out;
    float x = Margin, y0 = w.y - Margin - RowHeight, y1 = w.y - Margin;
    auto add = [&](float width, std::string label, bool on, int id) {
        out.push_back({{x, y0, x + width, y1}, std::move(label), on, id});
        x += width + 6;
    };
    add(96, paused_ ? "PLAY" : "PAUSE", paused_, PlayPause);
    x += 12;
    const char* names[4] = {"0.5x", "1x", "2x", "4x"};
    // The labels must keep the order of Speeds. While paused no speed is lit.
    for (int i = 0; i < 4; ++i) add(64, names[i], !paused_ && speed_ == Speeds[i], Speed0 + i);
    x += 12;
    add(104, "FOLLOW", view_ == View::Follow, FollowView);
    add(72, "CAB", view_ == View::Cab, CabView);
    add(96, "ORBIT", view_ == View::Orbit, OrbitView);
    // CLOSE sits at the right edge, but never over ORBIT: in windows narrower than 828 points it
    // stays at x = 720.
    x = std::max(x + 12, w.x - Margin - 96);
    add(96, "CLOSE", false, Close);
    return out;
}

void ReplayViewer::act(int id) {
    if (id == PlayPause) {
        if (playback_->ended()) playback_->seek(0);
        paused_ = !paused_;
    }
    if (id >= Speed0 && id < Speed0 + 4) setSpeed(Speeds[id - Speed0]);
    if (id == FollowView) view_ = View::Follow;
    if (id == CabView) view_ = View::Cab;
    if (id == OrbitView) view_ = View::Orbit;
    if (id == Close) closed_ = true;
}

bool ReplayViewer::event(const SDL_Event& ev, glm::vec2 w) {
    switch (ev.type) {
        case SDL_KEYDOWN: {
            // Held keys are taken but do nothing, so one press of an arrow is one skip and a held
            // space does not flicker.
            if (ev.key.repeat) return true;
            SDL_Keycode k = ev.key.keysym.sym;
            double now = playback_->secondsAt(playback_->frame());
            if (k == SDLK_ESCAPE) closed_ = true;
            if (k == SDLK_SPACE) act(PlayPause);
            if (k >= SDLK_1 && k <= SDLK_4) setSpeed(Speeds[k - SDLK_1]);
            if (k == SDLK_f) view_ = View::Follow;
            if (k == SDLK_c) view_ = View::Cab;
            if (k == SDLK_o) view_ = View::Orbit;
            if (k == SDLK_RIGHT) seekSeconds(now + 10);
            if (k == SDLK_LEFT) seekSeconds(now - 10);
            if (k == SDLK_HOME) seekSeconds(0);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            glm::vec2 at{float(ev.button.x), float(ev.button.y)};
            if (ev.button.button != SDL_BUTTON_LEFT) return true;
            // Buttons are tried before the bar, whose hit area, widened by 8 points, touches their
            // top edge.
            for (const Control& c : controls(w))
                if (c.box.contains(at)) {
                    act(c.id);
                    return true;
                }
            Box b = bar(w);
            if (at.x >= b.x0 && at.x <= b.x1 && at.y >= b.y0 - 8 && at.y <= b.y1 + 8) {
                // A click a quarter of the way along a 200 s run seeks to second 50.
                seekSeconds((at.x - b.x0) / (b.x1 - b.x0) * playback_->totalSeconds());
                return true;
            }
            dragging_ = true;
            lastMouse_ = at;
            return true;
        }
        case SDL_MOUSEBUTTONUP:
            dragging_ = false;
            return true;
        case SDL_MOUSEMOTION: {
            glm::vec2 at{float(ev.motion.x), float(ev.motion.y)};
            if (dragging_ && view_ == View::Orbit) {
                // A drag of 100 points turns the view by 30 degrees. The pitch stops short of 90,
                // where lookAt would have no clear up direction.
                yaw_ += (at.x - lastMouse_.x) * 0.3f;
                pitch_ = std::clamp(pitch_ + (at.y - lastMouse_.y) * 0.3f, -5.f, 85.f);
            }
            // Kept up to date in the other views too, so changing to the orbit in mid-drag causes
            // no jump.
            lastMouse_ = at;
            return true;
        }
        case SDL_MOUSEWHEEL:
            distance_ = std::clamp(distance_ * (ev.wheel.y > 0 ? 0.9f : 1.1f), 4.f, 80.f);
            return true;
        case SDL_KEYUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}

void ReplayViewer::beforeDraw() {
    // Cleared first, so that after an early return afterDraw has nothing to put back.
    moved_ = nullptr;
    if (view_ == View::Follow) return;
    VehicleController* v = replay::drivenVehicle();
    if (!v) return;
    // The view of the world: the highest-depth camera that draws shapes over the whole screen.
    Camera* cam = nullptr;
    for (Camera* c : Camera::drawOrder(engine().scene()))
        if (c->showShapes && !c->map && !c->orthographic && c->rect.z >= 1 && c->rect.w >= 1) cam = c;
    if (!cam) return;
    SceneObject& o = cam->object();
    moved_ = &o;
    // The local values are kept, since those are what afterDraw sets again.
    savedPosition_ = o.localPosition();
    savedRotation_ = o.localRotation();
    const SceneObject& body = v->object();
    if (view_ == View::Cab) {
        // At the driver's eye, just out past the glass, so the modelled cab does not fill the view.
        glm::vec3 eye = (v->tuning() ? v->tuning()->driverEye : glm::vec3(0, 1.5f, 0.5f)) + glm::vec3(0, 0.1f, 0.9f);
        o.setPosition(glm::vec3(body.worldMatrix() * glm::vec4(eye, 1)));
        o.setRotation(body.rotation());
    } else {
        glm::vec3 target = body.position() + glm::vec3(0, 1.5f, 0);
        // The angle is added to the vehicle's heading, so the orbit turns with it and a yaw of 0
        // looks from straight behind. At pitch 20 and distance 16 the eye is about 5.5 above the
        // target.
        float yaw = glm::radians(yaw_) + std::atan2(body.forward().x, body.forward().z);
        float pitch = glm::radians(pitch_);
        glm::vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
        o.setPosition(target + back * distance_);
        o.lookAt(target);
    }
}

void ReplayViewer::afterDraw() {
    // Put back as it was to the bit, so the run goes on exactly as recorded.
    if (moved_) moved_->setLocalPosition(savedPosition_), moved_->setLocalRotation(savedRotation_);
    moved_ = nullptr;
}

void ReplayViewer::drawControls(ImDrawList& dl, glm::vec2 w, ImFont* font) {
    const auto& r = playback_->replay();
    Box b = bar(w);
    float panelTop = b.y0 - 40;
    dl.AddRectFilled({0, panelTop}, {w.x, w.y}, rgba(0.05f, 0.07f, 0.1f, 0.78f));
    // Where the run is, and the whole of it.
    double now = playback_->secondsAt(playback_->frame()), total = playback_->totalSeconds();
    // A run of no length shows an empty bar instead of dividing by zero.
    float share = total > 0 ? float(now / total) : 0;
    dl.AddRectFilled({b.x0, b.y0}, {b.x1, b.y1}, rgba(0.25f, 0.28f, 0.33f, 1), 6);
    dl.AddRectFilled({b.x0, b.y0}, {b.x0 + (b.x1 - b.x0) * share, b.y1}, rgba(0.98f, 0.72f, 0.16f, 1), 6);
    dl.AddCircleFilled({b.x0 + (b.x1 - b.x0) * share, (b.y0 + b.y1) / 2}, 10, rgba(1, 1, 1, 1));
    std::string level = r.mode == "Forklift"    ? "FIRST MODE, LEVEL " + std::to_string(r.level + 1)
                        : r.mode == "Excavator" ? "SECOND MODE, LEVEL " + std::to_string(r.level + 1)
                                                : std::string("TAXI RIDE");
    std::string title = "REPLAY  " + level + "  " + clock(now) + " / " + clock(total);
    if (playback_->ended() && playback_->ending())
        title += "   " + std::string(playback_->ending()->outcome == "won" ? "WON" : "LOST") + ", CLOCK " +
                 GamePlayScript::clockText(playback_->ending()->clockReading);
    dl.AddText(font, 22, {b.x0, panelTop + 8}, rgba(1, 1, 1, 1), title.c_str());
    for (const Control& c : controls(w)) {
        dl.AddRectFilled({c.box.x0, c.box.y0}, {c.box.x1, c.box.y1},
                         c.on ? rgba(0.98f, 0.72f, 0.16f, 1) : rgba(0.2f, 0.24f, 0.3f, 1), 8);
        // The huge width limit and a wrap of 0 measure the label as one line, for centring.
        ImVec2 size = font->CalcTextSizeA(20, 1e9f, 0, c.label.c_str());
        dl.AddText(font, 20, {(c.box.x0 + c.box.x1 - size.x) / 2, (c.box.y0 + c.box.y1 - size.y) / 2},
                   c.on ? rgba(0.1f, 0.1f, 0.1f, 1) : rgba(1, 1, 1, 1), c.label.c_str());
    }
}

}  // namespace hw
