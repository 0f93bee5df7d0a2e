#include "play/OnComplete.hpp"

#include "platform/scene_object.hpp"

namespace hw {

void OnComplete::describe(Schema& s) { s.field("stars", stars); }

// The screen is shown once per level, so the stars run on its first activation only.
void OnComplete::onCreate() { startRoutine(ShowStars()); }

Routine OnComplete::ShowStars() {
    co_await nextFrame();
    stars.at(0)->setActive(true);
    co_await waitSeconds(1);
    stars.at(1)->setActive(true);
    co_await waitSeconds(1);
    stars.at(2)->setActive(true);
}

}  // namespace hw
