/*
 * Walks a passenger along points in the late frame step, then seats them in two stages. Movement
 * needs both MMActivePassenger and MMiswalk; counter picks the waypoint held in destination. At
 * the last one the passenger is attached to the cutscene director's PParent, and a delayed
 * DriverPosiition moves them to PPosition and sets the car animation going.
 */
#include "frontend/PaasengerOnCS.hpp"

#include <glm/geometric.hpp>

#include "frontend/CutSceneMainMenu.hpp"
#include "platform/scene_object.hpp"

namespace hw {

void PaasengerOnCS::describe(Schema& s) {
    s.field("points", points);
    s.field("speed", speed);
    s.field("counter", counter);
    s.field("MMiswalk", MMiswalk);
    s.field("MMActivePassenger", MMActivePassenger);
    s.field("DriverPos", DriverPos);
    s.field("destination", destination, Binding::Optional);
    s.field("DriverAnim", DriverAnim, Binding::Optional);
    s.op("DriverPosiition", &PaasengerOnCS::DriverPosiition);
}

// onStart reads points[0] and onLateFrame reads the last entry, so an empty route is refused here.
void PaasengerOnCS::afterLoad() {
    if (points.empty()) throw FieldError("points: the passenger needs at least one waypoint");
}

void PaasengerOnCS::onCreate() { instance.reset(this); }

void PaasengerOnCS::onDestroy() {
    // If another passenger has since taken over instance, that one stays registered.
    if (instance == this) instance.reset();
}

void PaasengerOnCS::onStart() {
    counter = 0;
    destination = points[0];
    DriverAnim.reset(object().getComponent<Animator>());
}

void PaasengerOnCS::onLateFrame() {
    if (!MMActivePassenger) return;
    SceneObject& me = object();
    const int last = static_cast<int>(points.size()) - 1;
    if (MMiswalk) {
        glm::vec3 to = destination->position() - me.position();
        float dist = glm::length(to);
        float step = speed * static_cast<float>(engine().deltaTime());
        // A step that would reach or pass the waypoint lands exactly on it, and a distance of 0
        // never gets to the division.
        me.setPosition(dist <= step || dist == 0 ? destination->position() : me.position() + to / dist * step);
        me.lookAt(destination->position());
        DriverAnim->setBool("PWalk", true);
    }
    if (glm::distance(me.position(), destination->position()) < 0.2f && MMiswalk && counter <= last - 1) {
        ++counter;
        destination = points[counter];
    }
    // This much tighter limit than the 0.2 used for turning is reachable because the final step
    // snaps onto the point.
    if (glm::distance(me.position(), points[last]->position()) < 0.00125f && MMiswalk) {
        DriverAnim->setBool("DriverEnter", true);
        DriverAnim->setBool("PWalk", false);
        CutSceneMainMenu& director = *CutSceneMainMenu::instance;
        me.setPosition(director.PickPoint->position());
        me.setRotation(director.PickPoint->rotation());
        me.setParent(director.PParent.get(), true);
        MMiswalk = false;
        DriverPos = true;
        invoke("DriverPosiition", 5);
    }
}

void PaasengerOnCS::DriverPosiition() {
    if (!DriverPos) return;
    engine().log().print("CheckThis");
    CutSceneMainMenu& director = *CutSceneMainMenu::instance;
    object().setPosition(director.PPosition->position());
    object().setRotation(director.PPosition->rotation());
    if (auto* car = director.ThirdCamera->getComponent<Animator>()) car->setInteger("CarMove", 1);
    DriverPos = false;
}

}  // namespace hw
