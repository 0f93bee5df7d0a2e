/*
 * Keeps a running record of the contacts reported to its object, which scenario checks can query
 * afterwards. Each callback raises a counter, remembers the latest tag and adds it to a list of
 * distinct tags, which saw() then searches. Nothing is removed, so a tag stays "seen" after the
 * contact ends.
 */
#include <algorithm>

#include "platform/physics.hpp"
#include "platform/scene_object.hpp"

namespace hw {

namespace {
// Keeps the order of first meeting. Two enters by the same tag raise enters to 2 but leave one
// entry in the list.
void note(std::vector<std::string>& list, const std::string& tag) {
    if (std::find(list.begin(), list.end(), tag) == list.end()) list.push_back(tag);
}
}  // namespace

bool ContactRecorder::saw(std::string_view kind, std::string_view tag) const {
    const auto& list = kind == "enter" ? entered : kind == "exit" ? exited : hit;
    return std::find(list.begin(), list.end(), tag) != list.end();
}

void ContactRecorder::onTriggerEnter(Collider& other) {
    ++enters;
    lastEnter = other.tag();
    note(entered, lastEnter);
    if (print) engine().log().print(object().name() + " enter " + lastEnter);
}
// Counted without a tag: a lasting overlap reports a stay after each pass that still finds it.
void ContactRecorder::onTriggerStay(Collider&) { ++stays; }
void ContactRecorder::onTriggerExit(Collider& other) {
    ++exits;
    lastExit = other.tag();
    note(exited, lastExit);
    if (print) engine().log().print(object().name() + " exit " + lastExit);
}
void ContactRecorder::onCollision(Collision& c) {
    ++collisions;
    lastCollision = c.tag();
    note(hit, lastCollision);
    if (print) engine().log().print(object().name() + " hit " + lastCollision);
}
void ContactRecorder::describe(Schema& s) {
    s.field("lastEnter", lastEnter);
    s.field("lastExit", lastExit);
    s.field("lastCollision", lastCollision);
    s.field("enters", enters);
    s.field("stays", stays);
    s.field("exits", exits);
    s.field("collisions", collisions);
    s.field("print", print);
    s.field("entered", entered);
    s.field("exited", exited);
    s.field("hit", hit);
}

}  // namespace hw
