// Scenario commands of the physics and vehicle layer.
//
//   teleport PATH X Y Z [YAW]      put an object (its body at rest) at a world position
//   enter PATH TRIGGER             put a body into a trigger and run until the trigger reported it
//   drive THROTTLE STEER SECONDS   drive the player's vehicles (throttle below 0 brakes/reverses)
//   handbrake on|off
//   expect speed PATH OP KMH       OP is <, <=, >, >= or ==
//   expect near PATH X Y Z TOL
//   expect parent PATH PARENT      PARENT may be "none"
//   expect kinematic PATH true|false
//   expect contact PATH enter|exit|hit TAG   what the object's ContactRecorder has met

#include <cmath>

#include "platform/physics.hpp"
#include "platform/scenario.hpp"
#include "platform/scene_object.hpp"
#include "platform/vehicle.hpp"

namespace hw {

namespace {

using Line = Scenario::Line;

// Code after a sc.error() call counts on it not returning: the pointer just found to be null is
// dereferenced in the return below. The command lambdas further down lean on the same rule.
RigidBody& bodyAt(Scenario& sc, const Line& l, const std::string& path) {
    SceneObject& o = sc.object(l, path);
    RigidBody* rb = o.getComponent<RigidBody>();
    if (!rb) sc.error(l, "'" + o.path() + "' has no RigidBody");
    return *rb;
}

// Looks at the object itself, not below it, and takes the first collider flagged as a trigger even
// if that one is disabled; "enter" checks for that separately. Null when there is none.
Collider* triggerOn(SceneObject& o) {
    for (auto* c : o.getComponents<Collider>())
        if (c->isTrigger) return c;
    return nullptr;
}

// Keeps just the colliders attached to rb, so those of another body parented somewhere below o are
// left out. The body's own trigger colliders are included, as isTrigger is not looked at.
std::vector<Collider*> collidersOf(SceneObject& o, RigidBody& rb) {
    std::vector<Collider*> out;
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(SceneObject&)> walk = [&](SceneObject& at) {
        for (auto* c : at.getComponents<Collider>())
            if (c->attachedRigidBody() == &rb) out.push_back(c);
        for (std::size_t i = 0; i < at.childCount(); ++i) walk(*at.child(i));
    };
    walk(o);
    return out;
}

// A false result alone can't tell a failed comparison from a mistyped operator, so known carries
// the second case. With ==, 0.4 against 0 passes and 0.6 against 0 does not.
bool compare(double a, const std::string& op, double b, bool& known) {
    known = true;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "==") return std::fabs(a - b) <= 0.5;  // km/h: a stopped vehicle still trembles
    known = false;
    return false;
}

void place(SceneObject& o, glm::vec3 at, std::optional<glm::quat> rot) {
    // Without a rotation the object keeps its present one. If it has a body, the pose goes through
    // the body's teleport() and the object's own setters are not used.
    glm::quat r = rot ? *rot : o.rotation();
    if (auto* rb = o.getComponent<RigidBody>())
        rb->teleport(at, r);
    else {
        o.setPosition(at);
        o.setRotation(r);
    }
    // At rest, and so is whatever it carries or pulls.
    std::function<void(SceneObject&)> still = [&](SceneObject& at) {
        if (auto* rb = at.getComponent<RigidBody>()) rb->stop();
        if (auto* v = at.getComponent<VehicleController>()) v->stop();
        for (std::size_t i = 0; i < at.childCount(); ++i) still(*at.child(i));
    };
    still(o);
}

}  // namespace

void addPhysicsCommands(Scenario& scenario) {
    // words[0] is the command and arity() counts the words after it, so X Y Z sit in words[2] to
    // words[4] and a sixth word is the yaw. A yaw replaces the whole rotation, setting the other
    // two angles to 0; without it the rotation stays as it is.
    scenario.addCommand("teleport", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 4, 5);
        SceneObject& o = sc.object(l, l.words[1]);
        glm::vec3 at(Scenario::number(l, l.words[2]), Scenario::number(l, l.words[3]), Scenario::number(l, l.words[4]));
        std::optional<glm::quat> rot;
        if (l.words.size() > 5) rot = quatFromEuler({0, static_cast<float>(Scenario::number(l, l.words[5])), 0});
        place(o, at, rot);
    });

    // Success is the return inside the loop; falling out of the loop is the failure. It depends on
    // dispatch() raising the enter counts of both colliders, so it works without any behaviour
    // listening on the trigger.
    scenario.addCommand("enter", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 2, 2);
        RigidBody& rb = bodyAt(sc, l, l.words[1]);
        SceneObject& triggerObject = sc.object(l, l.words[2]);
        Collider* trigger = triggerOn(triggerObject);
        if (!trigger) sc.error(l, "'" + triggerObject.path() + "' has no trigger collider");
        if (!trigger->isActiveAndEnabled()) sc.error(l, "trigger '" + triggerObject.path() + "' is not active");
        PhysicsWorld* world = PhysicsWorld::of(sc.engine());
        auto mine = collidersOf(rb.object(), rb);
        if (mine.empty()) sc.error(l, "'" + rb.object().path() + "' has no colliders to enter with");
        // An enter between sides is credited to the one collider that stands for the body, and
        // which one that is isn't known here, so the counts of all its colliders are summed.
        auto countMine = [&] {
            std::uint64_t n = 0;
            for (auto* c : mine) n += world->enterCount(*c);
            return n;
        };
        // Taken before the body is moved, so an enter in the very first frame is noticed. Both
        // counts must rise: the trigger's alone could go up through another body, and the body's
        // through another trigger.
        std::uint64_t triggerBefore = world->enterCount(*trigger), mineBefore = countMine();
        // The collider's centre is local to its object. The 1 in the fourth component makes the
        // matrix apply its translation too: with the object at (10, 0, 5), unrotated and unscaled,
        // a centre of (0, 1, 0) becomes (10, 1, 5).
        glm::vec3 centre = glm::vec3(triggerObject.worldMatrix() * glm::vec4(trigger->center, 1));
        // Level triggers stand on the road: first try at the body's own height, as a driver arrives.
        place(rb.object(), {centre.x, rb.object().position().y, centre.z}, std::nullopt);
        // Waited in real time: a paused game (time scale 0) never reports, and must not hang the run.
        double start = sc.engine().realTime();
        bool lifted = false;
        while (true) {
            sc.advanceFrames(1);
            if (world->enterCount(*trigger) > triggerBefore && countMine() > mineBefore) return;
            double waited = sc.engine().realTime() - start;
            // Second and last try, for triggers out of reach at the body's own height: the body is
            // put at the trigger's very centre. The 5 s limit still runs from the first try, which
            // leaves about 4.5 s.
            if (!lifted && waited >= 0.5) {
                place(rb.object(), centre, std::nullopt);
                lifted = true;
            }
            if (waited >= 5 || sc.engine().device().quitRequested) break;
        }
        sc.check(l, false, "trigger '" + triggerObject.path() + "' to report '" + rb.object().path() + "' within 5 s",
                 sc.engine().timeScale() == 0 ? "no enter (the game is paused)" : "no enter");
    });

    // One signed throttle feeds two inputs: 0.7 gives throttle 0.7 and brake 0, while -0.4 gives
    // throttle 0 and brake 0.4.
    scenario.addCommand("drive", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 3, 3);
        double throttle = Scenario::number(l, l.words[1]), steer = Scenario::number(l, l.words[2]),
               seconds = Scenario::number(l, l.words[3]);
        if (std::fabs(throttle) > 1 || std::fabs(steer) > 1) sc.error(l, "throttle and steer lie in -1..1");
        if (seconds < 0) sc.error(l, "drive takes a positive number of seconds");
        sc.ensureScene();
        VehiclePackage& pkg = *VehiclePackage::of(sc.engine());
        pkg.scripted.throttle = static_cast<float>(std::max(throttle, 0.0));
        pkg.scripted.brake = static_cast<float>(std::max(-throttle, 0.0));
        pkg.scripted.steer = static_cast<float>(steer);
        sc.advanceFrames(sc.framesFor(l, seconds));
        // Released at the end so that later commands don't go on driving. The handbrake is left
        // alone, since it belongs to its own command and holds until the next "handbrake" line.
        pkg.scripted.throttle = pkg.scripted.brake = pkg.scripted.steer = 0;
    });

    scenario.addCommand("handbrake", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 1, 1);
        sc.ensureScene();
        VehiclePackage::of(sc.engine())->scripted.handBrake = Scenario::flag(l, l.words[1]);
    });

    // In an expect line words[1] names the check, so its operands start at words[2]. A
    // VehicleController wins over a RigidBody on the same object; its speed is compared as it
    // stands, while the body's is converted from m/s, so 10 becomes 36 km/h.
    scenario.addExpect("speed", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 4, 4);
        SceneObject& o = sc.object(l, l.words[2]);
        double v = 0;
        if (auto* vc = o.getComponent<VehicleController>())
            v = vc->speed;
        else if (auto* rb = o.getComponent<RigidBody>())
            v = glm::length(rb->velocity) * 3.6;
        else
            sc.error(l, "'" + o.path() + "' has no VehicleController or RigidBody");
        bool known = false;
        bool ok = compare(v, l.words[3], Scenario::number(l, l.words[4]), known);
        // An unknown operator is an error in the script line, not a failed expectation, so it must
        // be caught before check() sees the false result.
        if (!known) sc.error(l, "expect speed takes <, <=, >, >= or ==");
        sc.check(l, ok, "speed " + l.words[3] + " " + l.words[4] + " km/h", formatFloat(v) + " km/h");
    });

    scenario.addExpect("near", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 6, 6);
        SceneObject& o = sc.object(l, l.words[2]);
        glm::vec3 want(Scenario::number(l, l.words[3]), Scenario::number(l, l.words[4]),
                       Scenario::number(l, l.words[5]));
        double tol = Scenario::number(l, l.words[6]);
        glm::vec3 p = o.position();
        // Straight-line distance in all three axes, with the limit included: an object at (3, 4,
        // 0) is near (0, 0, 0) with a tolerance of 5.
        sc.check(l, glm::length(p - want) <= tol,
                 "position within " + l.words[6] + " of " + Codec<glm::vec3>::write(want), Codec<glm::vec3>::write(p));
    });

    scenario.addExpect("parent", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 3, 3);
        SceneObject& o = sc.object(l, l.words[2]);
        // Only the direct parent matches, compared by identity; a grandparent fails. "none" is
        // tested before the lookup, so it is not treated as a path.
        SceneObject* want = l.words[3] == "none" ? nullptr : &sc.object(l, l.words[3]);
        SceneObject* is = o.parent();
        sc.check(l, is == want, "parent " + (want ? want->path() : std::string("none")),
                 is ? is->path() : std::string("none"));
    });

    scenario.addExpect("contact", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 4, 4);
        SceneObject& o = sc.object(l, l.words[2]);
        auto* rec = o.getComponent<ContactRecorder>();
        if (!rec) sc.error(l, "'" + o.path() + "' has no ContactRecorder");
        const std::string& kind = l.words[3];
        // Must come before saw() and the choice of list, as both take any word other than enter
        // and exit to mean hit.
        if (kind != "enter" && kind != "exit" && kind != "hit") sc.error(l, "expect contact takes enter, exit or hit");
        const auto& list = kind == "enter" ? rec->entered : kind == "exit" ? rec->exited : rec->hit;
        sc.check(l, rec->saw(kind, l.words[4]), kind + " \"" + l.words[4] + "\"",
                 Codec<std::vector<std::string>>::write(list));
    });

    scenario.addExpect("kinematic", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 3, 3);
        bool want = Scenario::flag(l, l.words[3]);
        bool is = bodyAt(sc, l, l.words[2]).isKinematic;
        sc.check(l, is == want, want ? "kinematic" : "not kinematic", is ? "kinematic" : "not kinematic");
    });
}

}  // namespace hw
