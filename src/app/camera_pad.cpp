/*
 * Turns pointer drags that start on a CameraDragArea into movement for the follow camera. down
 * records the pointer, move adds its steps to one sum shared by all pointers, and update hands the
 * sum out and clears it, so each step is reported once. The drag command runs the same calls from
 * a scenario script.
 */
#include "app/camera_pad.hpp"

#include <cmath>

#include "platform/scenario.hpp"

namespace hw {

bool CameraPad::down(int pointer, glm::vec2 at, const std::vector<UiElement>& elements) {
    held_.erase(pointer);
    // Buttons, sliders and images drawn over the pad (or under it) keep their presses.
    if (hitTest(elements, at)) return false;
    // Goes from the last element to the first, so where pads overlap the later one gets the
    // pointer.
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
    if (const CameraDragArea* a = it->second.area.get(); !a || !a->isActiveAndEnabled()) {
        held_.erase(it);
        return;
    }
    // At a scale of 2, a step of 30 screen pixels adds 15.
    moved_ += (at - it->second.last) / it->second.scale;
    it->second.last = at;
}

void CameraPad::up(int pointer) { held_.erase(pointer); }

void CameraPad::update(OnScreenDriving& out) {
    std::erase_if(held_, [](const auto& kv) {
        const CameraDragArea* a = kv.second.area.get();
        return !a || !a->isActiveAndEnabled();
    });
    // up leaves moved_ alone, so a drag that ended before this call still counts.
    out.cameraDrag = moved_;
    out.cameraHeld = !held_.empty();
    moved_ = {0, 0};
}

void addPointerCommands(Scenario& scenario) {
    scenario.addCommand("drag", [](Scenario& sc, const Scenario::Line& l) {
        Scenario::arity(l, 3, 3);
        SceneObject& target = sc.object(l, l.words[1]);
        glm::vec2 by{static_cast<float>(Scenario::number(l, l.words[2])),
                     static_cast<float>(Scenario::number(l, l.words[3]))};
        auto elements = layoutCanvases(sc.engine().scene(), ReferenceResolution);
        const UiElement* at = nullptr;
        for (auto& e : elements)
            if (e.object == &target) at = &e;
        if (!at) sc.error(l, "'" + target.path() + "' is not on screen");
        glm::vec2 from = at->rect.center(), to = from + by;
        UiPointer pointer;
        CameraPad pad;
        OnScreenDriving& out = sc.engine().input().onScreen;
        if (!pointer.down(1, from, elements)) pad.down(1, from, elements);
        pointer.move(1, to, elements);
        pad.move(1, to);
        // The drag has to be written before the frame runs; the update after the release then
        // reports no movement and nothing held.
        pad.update(out);
        sc.advanceFrames(1);
        // The frame may have changed the canvases, so the release uses a fresh layout.
        elements = layoutCanvases(sc.engine().scene(), ReferenceResolution);
        pointer.up(1, to, elements);
        pad.up(1);
        pad.update(out);
    });
}

}  // namespace hw
