/*
 * Puts the trailer back on its stored pose and switches its body between held and free. A reset
 * places it at once and again by a delayed call, without touching the held state.
 */
#include "missions/Model_Trailer.hpp"

#include "platform/physics.hpp"
#include "platform/scene_object.hpp"

namespace hw {

void Model_Trailer::describe(Schema& s) {
    s.field("Model_TrailerObject", Model_TrailerObject);
    s.field("Model_TrailerPosition", Model_TrailerPosition);
    s.op("TrailerReset", &Model_Trailer::TrailerReset);
    s.op("CheckReset", &Model_Trailer::CheckReset);
    s.op("FreezeModel_TrailerObject", &Model_Trailer::FreezeModel_TrailerObject);
    s.op("UnfreezeModel_TrailerObject", &Model_Trailer::UnfreezeModel_TrailerObject);
}

void Model_Trailer::TrailerReset() {
    CheckReset();
    // Once more a second later: the hitch may still pull the trailer off the pose meanwhile.
    invoke("CheckReset", 1);
}

void Model_Trailer::CheckReset() { placeAtPose(*Model_TrailerObject, *Model_TrailerPosition); }

namespace {
// A trailer without a body throws with its scene path, so the faulty object can be found.
RigidBody& trailerBody(const Ref<SceneObject>& trailer) {
    auto* body = trailer->getComponent<RigidBody>();
    if (!body) throw EmptyRefError("'" + trailer->path() + "' has no physics body");
    return *body;
}
}  // namespace

// While kinematic, the body ignores forces, so a pull from the truck cannot move it.
void Model_Trailer::FreezeModel_TrailerObject() { trailerBody(Model_TrailerObject).isKinematic = true; }

void Model_Trailer::UnfreezeModel_TrailerObject() { trailerBody(Model_TrailerObject).isKinematic = false; }

}  // namespace hw
