#include "platform/animation.hpp"
#include "platform/audio.hpp"
#include "platform/factory.hpp"
#include "platform/timed_event.hpp"
#include "platform/tween.hpp"
#include "platform/ui.hpp"

namespace hw {

void registerPlatformClasses(Factory& f) {
    f.add<Canvas>("Canvas");
    f.add<RectTransform>("RectTransform");
    f.add<Text>("Text");
    f.add<Image>("Image");
    f.add<Slider>("Slider");
    f.add<Toggle>("Toggle");
    f.add<Button>("Button");
    f.add<ShineEffect>("ShineEffect");
    f.add<AudioSource>("AudioSource");
    f.add<TimedEvent>("TimedEvent");
    f.add<Animator>("Animator");
    f.add<Tween>("Tween");
}

}  // namespace hw
