/*
 * Takes three customers through one shared sequence, told apart only by index: walk out, take the
 * parcel, walk back, open the next stop. customerWalks starts a visit, and each later step sets
 * animator integers and schedules its successor by operation name, so control passes through
 * invoke rather than direct calls. The visits_ array records how far each customer has come and
 * keeps a walk or its relay from counting twice. The end of the walk normally arrives through a
 * Transform operation, with onLateFrame as the fallback. The third customer leads to the win
 * instead of another stop.
 */
#include "second_mode/SMLevel10Character.hpp"

#include "missions/PlayerObjects.hpp"
#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"

namespace hw {

SMLevel10Character* SMLevel10Character::instance = nullptr;

void SMLevel10Character::describe(Schema& s) {
    using C = SMLevel10Character;
    s.field("Man_1", Man_1);
    s.field("Man_1Body", Man_1Body);
    s.field("Girl_1", Girl_1);
    s.field("Girl_1Body", Girl_1Body);
    s.field("Man_77", Man_77);
    s.field("Man_77Body", Man_77Body);
    s.field("Good1", Good1);
    s.field("Good2", Good2);
    s.field("Good3", Good3);
    s.field("SMLevel10CutScene1", SMLevel10CutScene1);
    s.field("SMLevel10CutScene2", SMLevel10CutScene2);
    s.field("SMLevel10CutScene3", SMLevel10CutScene3);
    s.field("SMLevel10Truck1Position", SMLevel10Truck1Position);
    s.field("SMLevel10Truck2Position", SMLevel10Truck2Position);
    s.field("SMLevel10Truck3Position", SMLevel10Truck3Position);
    s.field("Pick1Scene", Pick1Scene);
    s.field("Pick2Scene", Pick2Scene);
    s.field("Pick3Scene", Pick3Scene);
    s.field("LevelIndexExcavator", LevelIndexExcavator);
    s.op("Man_1_Walk", &C::Man_1_Walk);
    s.op("Girl_1_Walk", &C::Girl_1_Walk);
    s.op("Man_77_Walk", &C::Man_77_Walk);
    s.op("Man_1_Transform", &C::Man_1_Transform);
    s.op("Girl_1_Transform", &C::Girl_1_Transform);
    s.op("Man_77_Transform", &C::Man_77_Transform);
    // The names from here down to OnComplete appear again as strings in the customers_ table, so a
    // rename has to be made in both places.
    s.op("ActiveGood1", &C::ActiveGood1);
    s.op("ActiveGood2", &C::ActiveGood2);
    s.op("ActiveGood3", &C::ActiveGood3);
    s.op("SetOffGood1", &C::SetOffGood1);
    s.op("SetOffGood2", &C::SetOffGood2);
    s.op("SetOffGood3", &C::SetOffGood3);
    s.op("ActiveState2NextAssets", &C::ActiveState2NextAssets);
    s.op("ActiveState3NextAssets", &C::ActiveState3NextAssets);
    s.op("OnComplete", &C::OnComplete);
}

void SMLevel10Character::onCreate() {
    instance = this;
    // Each entry holds the addresses of this object's own Ref members, so a reference is read when
    // a step uses it, not now. The last name in each entry decides what follows the visit.
    customers_ = {{{&Man_1, &Man_1Body, &Good1, "ActiveGood1", "SetOffGood1", "ActiveState2NextAssets"},
                   {&Girl_1, &Girl_1Body, &Good2, "ActiveGood2", "SetOffGood2", "ActiveState3NextAssets"},
                   {&Man_77, &Man_77Body, &Good3, "ActiveGood3", "SetOffGood3", "OnComplete"}}};
}

void SMLevel10Character::onDestroy() {
    // Cleared only while it still points here, so a newer instance that has already registered
    // itself stays reachable.
    if (instance == this) instance = nullptr;
}

void SMLevel10Character::onStart() { LevelIndexExcavator = engine().saves().getInt(keys::LevelIndexExcavator); }

const SMLevel10Character::Customer& SMLevel10Character::customer(int i) const {
    return customers_[static_cast<std::size_t>(i)];
}

void SMLevel10Character::walk(int i) {
    Visit& v = visits_[static_cast<std::size_t>(i)];
    if (v != Visit::Waiting) return;  // one visit per customer
    v = Visit::Walking;
    (*customer(i).mover)->setInteger("Transform", 1);
    (*customer(i).body)->setInteger("State", 1);
}

// The relay from the end of the walk; a second relay, or one before the walk, changes nothing.
void SMLevel10Character::transform(int i) {
    Visit& v = visits_[static_cast<std::size_t>(i)];
    if (v != Visit::Walking) return;
    // Leaving Walking also stops onLateFrame from picking this customer again on the next frame.
    v = Visit::Taking;
    (*customer(i).body)->setInteger("State", 2);
    // Counted from the relay, the parcel appears at 2 s, goes away at 6 s (2 + 4), and the next
    // stop or the win comes at 8 s (6 + 2).
    invoke(customer(i).showOp, 2);
}

void SMLevel10Character::showParcel(int i) {
    (*customer(i).parcel)->setActive(true);
    invoke(customer(i).hideOp, 4);
}

void SMLevel10Character::hideParcel(int i) {
    // No state is checked here: the step runs once per visit because transform lets only one relay
    // through to schedule it.
    visits_[static_cast<std::size_t>(i)] = Visit::Back;
    (*customer(i).parcel)->setActive(false);
    (*customer(i).mover)->setInteger("Transform", 2);
    (*customer(i).body)->setInteger("State", 3);
    // The last parcel handed over ends the job: the clock can no longer fail it.
    if (std::string_view(customer(i).nextOp) == "OnComplete") GamePlayScript::current().JobDone();
    invoke(customer(i).nextOp, 2);
}

void SMLevel10Character::nextStop(Ref<SceneObject>& done, Ref<SceneObject>& next) {
    done->setActive(false);
    next->setActive(true);
    // The stops have already been switched when this throws; only the hand-back of the truck is
    // left undone.
    if (!PlayerObjects::instance) throw EmptyRefError("SMLevel10Character: no player vehicle to hand back");
    PlayerObjects::instance->FoodTruckSwitch();
}

void SMLevel10Character::ActiveState2NextAssets() { nextStop(Pick1Scene, Pick2Scene); }
void SMLevel10Character::ActiveState3NextAssets() { nextStop(Pick2Scene, Pick3Scene); }

void SMLevel10Character::OnComplete() {
    GamePlayScript& gps = GamePlayScript::current();
    gps.DriveControl->setActive(false);
    gps.GameComplete();
}

// Whether the mover's walk clip has played to its end.
bool SMLevel10Character::walkEnded(Animator& mover) const {
    std::string state = mover.currentState();
    if (state.empty()) return false;
    // The playing state is looked up by name to reach its clip. A looping clip never counts as
    // ended; a 3 s clip that doesn't loop counts from a state time of 3 s on.
    for (const AnimatorState& s : mover.states)
        if (s.name == state) return !s.clip.loop && mover.stateTime() >= s.clip.length();
    return false;
}

// A walk whose clip ended without its relay (an event naming an operation nobody offers has
// already printed its fault line) still goes on to the hand-over, so the level can be finished.
void SMLevel10Character::onLateFrame() {
    for (int i = 0; i < 3; ++i) {
        if (visits_[static_cast<std::size_t>(i)] != Visit::Walking) continue;
        Animator* mover = customer(i).mover->get();
        if (mover && mover->getInteger("Transform") == 1 && walkEnded(*mover)) transform(i);
    }
}

// Customers 1 to 3, as the stops' tags "Food1" to "Food3" count them.
void SMLevel10Character::customerWalks(int customer) {
    // Tags count from 1 and the arrays from 0, so customer 2 becomes index 1. The check has to
    // stay ahead of walk, which indexes without one.
    if (customer < 1 || customer > 3)
        return engine().log().fault("SMLevel10Character: no customer " + std::to_string(customer));
    walk(customer - 1);
}

SceneObject* SMLevel10Character::customerView(int customer) {
    Ref<SceneObject>* views[] = {&SMLevel10CutScene1, &SMLevel10CutScene2, &SMLevel10CutScene3};
    // Unlike customerWalks, a number out of range logs nothing here; the caller gets null and must
    // be ready for it.
    if (customer < 1 || customer > 3) return nullptr;
    return views[customer - 1]->get();
}

}  // namespace hw
