// The handling report: every garage truck, alone and with each physics trailer the player's
// truck carries, driven headless on flat ground through the same manoeuvres. Prints a table:
//
//   0-60     s to 60 km/h from standstill, full throttle
//   top      km/h reached after 60 s of full throttle (the governor's speed)
//   coast    m from 60 km/h, off the throttle, until walking pace (6 km/h)
//   brake    m from 60 km/h, full brake, until stopped
//   artic    peak trailer articulation, degrees, in a 3.5 m lane change over 40 m at 60 km/h
//   yaw+     peak heading past the lane-change path's own heading, degrees
//   circle   m, diameter of the steady circle at full lock and 20 km/h
//   lock     "stable" when that circle stays on its wheels with a steady articulation
//   tap      degrees of heading change from a 0.5 s full steer tap at 50 km/h
//
// Run: build/debug/haulworks_handling [truck...]   (no names: truck1..truck5)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "platform/physics.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"

namespace {

using hw::SceneObject;

// A trailer as the player's truck template sets it up.
struct TrailerKind {
    std::string names;  // every trailer object of the template built this way
    std::string preset;
    glm::vec3 at{0}, size{1}, center{0}, hitch{0}, truckHitch{0};
    // Exact comparison of all fields but the names, so trailer objects that differ only in name
    // share one kind and are measured once.
    bool same(const TrailerKind& o) const {
        return preset == o.preset && at == o.at && size == o.size && center == o.center && hitch == o.hitch &&
               truckHitch == o.truckHitch;
    }
};

// Anything but a three-element array gives the fallback, including the null value the callers pass
// for a missing key.
glm::vec3 vec(const hw::Json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

struct TruckBody {
    glm::vec3 size{2.4f, 1.6f, 5.4f}, center{0, 1.6f, 1.2f};
};

// Reads the truck's collider and every trailer object (one with a Trailer component) of the template.
std::vector<TrailerKind> trailerKinds(TruckBody& truck) {
    std::ifstream in(hw::defaultAssets() / "templates" / "PlayerTruck.json");
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments make malformed JSON throw and let the template contain comments.
    hw::Json root = hw::Json::parse(text.str(), nullptr, true, true);
    for (auto& c : root["components"])
        if (c.value("class", "") == "BoxCollider") {
            truck.size = vec(c["size"], truck.size);
            truck.center = vec(c["center"], truck.center);
        }
    std::vector<TrailerKind> kinds;
    // Positions are summed down the hierarchy without any parent rotation or scale: a child at (0,
    // 1, -2) under a parent at (0, 0, -3) lands at (0, 1, -5). It is a std::function so that the
    // lambda can call itself.
    std::function<void(const hw::Json&, glm::vec3)> walk = [&](const hw::Json& o, glm::vec3 offset) {
        glm::vec3 at = offset + vec(o.value("position", hw::Json()), glm::vec3(0));
        TrailerKind k;
        k.names = o.value("name", "?");
        k.at = at;
        bool isTrailer = false;
        for (auto& c : o.value("components", hw::Json::array())) {
            std::string cls = c.value("class", "");
            if (cls == "Trailer") {
                isTrailer = true;
                k.preset = c.value("preset", "trailer_flatbed");
                k.hitch = vec(c.value("hitch", hw::Json()), {0, 1, 4});
                k.truckHitch = vec(c.value("truckHitch", hw::Json()), {0, 1, -2});
            } else if (cls == "BoxCollider") {
                k.size = vec(c.value("size", hw::Json()), glm::vec3(1));
                k.center = vec(c.value("center", hw::Json()), glm::vec3(0));
            }
        }
        // Decided only after the whole component list is read, because the BoxCollider may come
        // before or after the Trailer.
        if (isTrailer) {
            auto it = std::find_if(kinds.begin(), kinds.end(), [&](const TrailerKind& e) { return e.same(k); });
            if (it == kinds.end())
                kinds.push_back(k);
            else
                it->names += ", " + k.names;
        }
        for (auto& c : o.value("children", hw::Json::array())) walk(c, at);
    };
    for (auto& c : root.value("children", hw::Json::array())) walk(c, glm::vec3(0));
    return kinds;
}

// Radians, zero along +z and growing towards +x, so a forward of (1, 0, 0) gives pi/2.
float headingOf(const SceneObject& o) {
    glm::vec3 f = o.forward();
    return std::atan2(f.x, f.z);
}
// Brings a difference of headings back to -pi..pi. Headings of 179 and -179 degrees differ by 358,
// which wraps to -2.
float wrap(float a) { return std::remainder(a, glm::two_pi<float>()); }
constexpr float deg = 57.29578f;

// One truck, with or without a trailer, in an engine of its own. The two raw pointers refer to
// components in that engine's scene, so they are valid only as long as the rig is.
struct Rig {
    std::unique_ptr<hw::Engine> engine;
    hw::VehicleController* truck = nullptr;
    hw::Trailer* trailer = nullptr;

    // The object stays inactive while fill adds and sets up its components, so it becomes active
    // only with its fields complete.
    SceneObject& make(const std::string& name, glm::vec3 at, const std::function<void(SceneObject&)>& fill) {
        SceneObject& o = engine->scene().createObject(name, nullptr);
        o.setActive(false);
        o.setPosition(at);
        fill(o);
        o.setActive(true);
        return o;
    }

    Rig(const std::string& preset, const TruckBody& body, const TrailerKind* kind) {
        hw::Engine::Options o;
        o.assets = hw::defaultAssets();
        engine = hw::makeGameEngine(o);
        engine->log().setEcho(false);
        // The manoeuvres write truck->intent themselves before each step, so device input is kept
        // out.
        hw::VehiclePackage::of(*engine)->readDevices = false;
        make("Ground", {0, 0, 0}, [](SceneObject& g) { g.addComponent<hw::GroundCollider>(); });
        SceneObject& t = make("Truck", {0, 0.1f, 0}, [&](SceneObject& v) {
            v.setTag("Player");
            v.addComponent<hw::RigidBody>();
            auto& c = v.addComponent<hw::BoxCollider>();
            c.size = body.size;
            c.center = body.center;
            auto& vc = v.addComponent<hw::VehicleController>();
            vc.preset = preset;
            vc.canControl = true;
            vc.externalIntent = true;
        });
        truck = t.getComponent<hw::VehicleController>();
        if (kind) {
            // Lifted by the same 0.1 m as the truck, which keeps the two placed relative to each
            // other as in the template. The truck must exist first, since the trailer takes its
            // body below.
            SceneObject& tr = make("Trailer", kind->at + glm::vec3(0, 0.1f, 0), [&](SceneObject& v) {
                v.addComponent<hw::RigidBody>();
                auto& c = v.addComponent<hw::BoxCollider>();
                c.size = kind->size;
                c.center = kind->center;
                auto& x = v.addComponent<hw::Trailer>();
                x.preset = kind->preset;
                x.truck.reset(truck->body());
                x.hitch = kind->hitch;
                x.truckHitch = kind->truckHitch;
            });
            trailer = tr.getComponent<hw::Trailer>();
        }
        settle();
    }
    // One frame advances by one fixed step, which is why the loops in measure can take i * dt as
    // the elapsed time.
    void step() { engine->frame(hw::Engine::fixedDeltaTime); }
    void settle() {
        truck->intent = {};
        for (int i = 0; i < 100; ++i) step();
    }
    float v() const { return truck->forwardSpeed(); }
    glm::vec3 pos() const { return truck->object().position(); }
    float articulation() const {
        // Without a trailer the angle is zero, so the articulation checks in measure pass by
        // themselves.
        if (!trailer) return 0;
        return std::fabs(wrap(headingOf(truck->object()) - headingOf(trailer->object()))) * deg;
    }
    // Throttle and brake to hold a speed, steering left to the caller.
    void hold(float kmh, float steer) {
        // Throttle is proportional to the shortfall: full from 2.5 km/h below the target, 0.4 at 1
        // km/h below, none at or above it. The brake comes in only when more than 3 km/h over, so
        // that small overshoots just roll off.
        float e = kmh - v();
        truck->intent = {.throttle = std::clamp(e * 0.4f, 0.f, 1.f), .brake = e < -3 ? 0.3f : 0.f, .steer = steer};
    }
    // Up to speed along +z, straight, and settled there.
    bool reach(float kmh, float seconds = 60) {
        // The time limit ends the run-up for a truck that cannot get to the target speed.
        for (int i = 0; i < seconds / hw::Engine::fixedDeltaTime; ++i) {
            truck->intent = {.throttle = 1};
            step();
            if (v() >= kmh) break;
        }
        for (int i = 0; i < 100; ++i) {
            hold(kmh, 0);
            step();
        }
        // The proportional throttle can leave the truck slightly under the target, hence the 2
        // km/h of tolerance.
        return v() > kmh - 2;
    }
};

// A figure of -1 means the truck did not get to 60 km/h, and it is printed as it is.
struct Figures {
    float zeroToSixty = -1, top = 0, coast = -1, brake = -1, artic = 0, yawOver = 0, circle = 0, tap = 0;
    bool stable = false, jackknife = false;
};

// Each manoeuvre builds a fresh rig in its own block, so no speed, position or trailer angle
// carries over and the blocks do not depend on their order.
Figures measure(const std::string& preset, const TruckBody& body, const TrailerKind* kind) {
    Figures f;
    const float dt = hw::Engine::fixedDeltaTime;
    {
        Rig r(preset, body, kind);
        for (int i = 0; i * dt < 60; ++i) {
            r.truck->intent = {.throttle = 1};
            r.step();
            // Only the first crossing counts, and i + 1 because the step has already been taken.
            if (f.zeroToSixty < 0 && r.v() >= 60) f.zeroToSixty = (i + 1) * dt;
            f.top = std::max(f.top, r.v());
        }
    }
    {
        Rig r(preset, body, kind);
        if (r.reach(60)) {
            glm::vec3 start = r.pos();
            r.truck->intent = {};
            for (int i = 0; i * dt < 120 && r.v() > 6; ++i) r.step();
            // 9999 marks a truck still above 6 km/h after 120 s. The distance is the straight line
            // from start to end.
            f.coast = r.v() <= 6 ? glm::length(r.pos() - start) : 9999;
        }
    }
    {
        Rig r(preset, body, kind);
        if (r.reach(60)) {
            glm::vec3 start = r.pos();
            r.truck->intent = {.brake = 1};
            for (int i = 0; i * dt < 30 && r.v() > 0.3f; ++i) r.step();
            f.brake = glm::length(r.pos() - start);
        }
    }
    {
        // Pure pursuit along a smooth 3.5 m step to the left (-x) over 40 m, then 60 m straight.
        Rig r(preset, body, kind);
        r.reach(60);
        // The step begins 20 m ahead of the truck, leaving a straight run-in.
        const float z0 = r.pos().z + 20, length = 40, offset = -3.5f;
        // A half cosine: x is 0 at the start, -1.75 m halfway and -3.5 m at the end, and constant
        // outside the step.
        auto pathX = [&](float z) {
            float s = std::clamp((z - z0) / length, 0.f, 1.f);
            return offset * (1 - std::cos(glm::pi<float>() * s)) / 2;
        };
        auto pathHeading = [&](float z) {
            float s = (z - z0) / length;
            if (s <= 0 || s >= 1) return 0.f;
            // The arctangent of the slope of pathX, with the same sign as headingOf. Halfway
            // along, the slope is -3.5 * pi / 80 = -0.137, or about -7.8 degrees. If the shape of
            // pathX changes, this must change with it.
            return std::atan(offset * glm::pi<float>() / (2 * length) * std::sin(glm::pi<float>() * s));
        };
        const hw::VehiclePreset& p = *r.truck->tuning();
        float wheelbase = 0, front = -1e9f, back = 1e9f;
        for (auto& w : p.wheels) front = std::max(front, w.position.z), back = std::min(back, w.position.z);
        wheelbase = front - back;
        float lastArtic = 0;
        while (r.pos().z < z0 + length + 80) {
            glm::vec3 at = r.pos();
            float ahead = 14;
            glm::vec3 aim(pathX(at.z + ahead), 0, at.z + ahead);
            glm::vec3 d = aim - at;
            // The angle from the truck's heading to the aim point, positive towards +x.
            float alpha = wrap(std::atan2(d.x, d.z) - headingOf(r.truck->object()));
            // The wheel angle whose arc passes through the aim point: with a 4 m wheelbase, alpha
            // 0.1 and 14 m to the point, about 0.057 rad.
            float wheel = std::atan(2 * wheelbase * std::sin(alpha) / glm::length(d));
            float share = std::clamp(std::fabs(r.v()) / std::max(p.maxSpeed, 1.f), 0.f, 1.f);
            // The lock narrows linearly with speed, and steer is a share of it. With 40 degrees of
            // lock, a factor of 0.25 and half the top speed, the limit is 40 * (1 - 0.75 * 0.5) =
            // 25 degrees.
            float limit = glm::radians(p.maxSteerAngle) * (1 - (1 - p.highSpeedSteerFactor) * share);
            r.hold(60, std::clamp(wheel / limit, -1.f, 1.f));
            r.step();
            // Measured from 5 m before the step onwards. The heading error is absolute, so lagging
            // behind the path counts as much as swinging past it.
            if (at.z > z0 - 5) {
                f.artic = std::max(f.artic, r.articulation());
                float over = std::fabs(wrap(headingOf(r.truck->object()) - pathHeading(at.z))) * deg;
                f.yawOver = std::max(f.yawOver, over);
            }
            lastArtic = r.articulation();
            // Ends a run in which the truck does not get to the finish. The count includes the
            // frames spent settling and speeding up.
            if (r.engine->frameCount() > 20000) break;
        }
        // Either the trailer folded past 45 degrees at some point, or it was still bent by more
        // than 5 at the end of the straight.
        f.jackknife = r.trailer && (f.artic > 45 || lastArtic > 5);
    }
    {
        Rig r(preset, body, kind);
        r.reach(20);
        float minA = 1e9f, maxA = 0, minUp = 1;
        std::vector<glm::vec3> trace;
        for (int i = 0; i * dt < 40; ++i) {
            r.hold(20, 1);
            r.step();
            // The first 20 s let the rig settle into the circle and are left out.
            if (i * dt >= 20) {
                trace.push_back(r.pos());
                minA = std::min(minA, r.articulation());
                maxA = std::max(maxA, r.articulation());
                minUp = std::min(minUp, r.truck->object().up().y);
            }
        }
        // The farthest pair of points spans the diameter once half a turn is covered. Twenty
        // seconds at 20 km/h is about 111 m, enough for circles up to some 70 m across. Taking
        // every fifth point cuts the pairs about 25 times.
        for (std::size_t a = 0; a < trace.size(); a += 5)
            for (std::size_t b = a; b < trace.size(); b += 5)
                f.circle = std::max(f.circle, glm::length(trace[a] - trace[b]));
        // An up.y above 0.95 means a lean under about 18 degrees throughout the measured time,
        // while wheel contact and speed are read only after the last step.
        f.stable = maxA - minA < 3 && minUp > 0.95f &&
                   r.truck->wheelsOnGround() == static_cast<int>(r.truck->wheelCount()) && r.v() > 15;
    }
    {
        Rig r(preset, body, kind);
        r.reach(50);
        float h0 = headingOf(r.truck->object());
        for (int i = 0; i * dt < 6; ++i) {
            r.hold(50, i * dt < 0.5f ? 1.f : 0.f);
            r.step();
            // The peak over all 6 s, so any swing after the steering is released is included.
            f.tap = std::max(f.tap, std::fabs(wrap(headingOf(r.truck->object()) - h0)) * deg);
        }
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> trucks;
    for (int i = 1; i < argc; ++i) trucks.push_back(argv[i]);
    if (trucks.empty()) trucks = {"truck1", "truck2", "truck3", "truck4", "truck5"};
    TruckBody body;
    // Also fills body from the template, so it must run before the first measure. The same body
    // then serves every truck, and only the preset differs.
    std::vector<TrailerKind> kinds = trailerKinds(body);
    for (std::size_t i = 0; i < kinds.size(); ++i)
        std::printf("trailer %zu: %s (preset %s)\n", i + 1, kinds[i].names.c_str(), kinds[i].preset.c_str());
    std::printf("\n%-8s %-8s %6s %6s %6s %6s %6s %6s %7s %-8s %6s\n", "truck", "trailer", "0-60", "top", "coast",
                "brake", "artic", "yaw+", "circle", "lock", "tap");
    std::printf("%-8s %-8s %6s %6s %6s %6s %6s %6s %7s %-8s %6s\n", "", "", "s", "km/h", "m", "m", "deg", "deg", "m",
                "", "deg");
    for (const std::string& t : trucks)
        for (int k = -1; k < static_cast<int>(kinds.size()); ++k) {
            Figures f = measure(t, body, k < 0 ? nullptr : &kinds[k]);
            std::string trailer = k < 0 ? "none" : std::to_string(k + 1);
            std::printf("%-8s %-8s %6.1f %6.1f %6.0f %6.1f %6.1f %6.1f %7.1f %-8s %6.1f%s\n", t.c_str(),
                        trailer.c_str(), f.zeroToSixty, f.top, f.coast, f.brake, f.artic, f.yawOver, f.circle,
                        f.stable ? "stable" : "UNSTABLE", f.tap, f.jackknife ? "  JACKKNIFE" : "");
            // A row takes six simulated runs, so each is shown as soon as it is ready.
            std::fflush(stdout);
        }
    return 0;
}
