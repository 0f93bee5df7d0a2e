#include "app/camera_pad.hpp"

#include <cmath>

namespace hw {

bool CameraPad::down(int pointer, glm::vec2 at, const std::vector<UiElement>& elements) {
    held_.erase(pointer);
    // Buttons, sliders and images drawn over the pad (or under it) keep their presses.
    if (hitTest(elements, at)) return false;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* area = it->object->getComponent<CameraDragArea>();
        if (!area || !area->isActiveAndEnabled() || !it->rect.contains(at)) continue;
        Held h;
        h.area.reset(area);
        h.last = at;
        h.scale = std::isfinite(it->scale) && it->scale > 0 ? it->scale : 1.f;
        held_[pointer] = h;
        return true;
    }
    return false;
}

void CameraPad::move(int pointer, glm::vec2 at) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    moved_ += (at - it->second.last) / it->second.scale;
    it->second.last = at;
}

void CameraPad::up(int pointer) { held_.erase(pointer); }

void CameraPad::update(OnScreenDriving& out) {
    std::erase_if(held_, [](const auto& kv) {
        const CameraDragArea* a = kv.second.area.get();
        return !a || !a->isActiveAndEnabled();
    });
    out.cameraDrag = moved_;
    out.cameraHeld = !held_.empty();
    moved_ = {0, 0};
}

}  // namespace hw
