#include "play/Model_Trailer.hpp"

#include "platform/scene_object.hpp"

namespace hw {

Model_Trailer* Model_Trailer::instance = nullptr;

void Model_Trailer::describe(Schema& s) {
    s.field("Model_TrailerObject", Model_TrailerObject);
    s.field("Model_TrailerPosition", Model_TrailerPosition);
    s.op("TrailerReset", &Model_Trailer::TrailerReset);
    s.op("CheckReset", &Model_Trailer::CheckReset);
}

void Model_Trailer::onCreate() { instance = this; }

void Model_Trailer::onDestroy() {
    if (instance == this) instance = nullptr;
}

void Model_Trailer::TrailerReset() {
    CheckReset();
    // Once more a second later: the hitch may still pull the trailer off the pose meanwhile.
    invoke("CheckReset", 1);
}

void Model_Trailer::CheckReset() {
    Model_TrailerObject->setPosition(Model_TrailerPosition->position());
    Model_TrailerObject->setRotation(Model_TrailerPosition->rotation());
}

}  // namespace hw
