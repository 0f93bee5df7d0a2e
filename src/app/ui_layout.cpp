/*
 * Flattens the canvases' object trees into a list of screen rectangles in drawing order, and
 * answers pointer, wheel and key input from that list. layoutCanvases builds the list; hit testing
 * reads it backwards so the topmost object wins, and then climbs the object's parents to find the
 * widget the press belongs to. The list is a snapshot holding raw object pointers: scrolling
 * changes an anchored position, and the rectangles follow at the next layout. UiPointer is the
 * part that remembers anything between events, keeping what each pointer holds from down through
 * move to up.
 */
#include "app/ui_layout.hpp"

#include <algorithm>
#include <cmath>

namespace hw {

// The geometric mean of the two ratios: a 2560x720 screen gives sqrt(2 * 1), about 1.41. The
// negated test turns NaN away along with zero and negative sizes.
float canvasScale(glm::vec2 screen) {
    if (!(screen.x > 0 && screen.y > 0)) return 0;
    return std::sqrt((screen.x / ReferenceResolution.x) * (screen.y / ReferenceResolution.y));
}

namespace {

// Canvas space: reference pixels, y up, the canvas's lower left at the origin. A frame maps a
// node's local coordinates into it (its own scale and those of its parents).
struct Frame {
    glm::vec2 offset{0};
    glm::vec2 scale{1};
    glm::vec2 apply(glm::vec2 p) const { return offset + scale * p; }
};

struct Walker {
    glm::vec2 screen;
    float s;  // canvas scale
    float canvasHeight;
    std::vector<UiElement>* out;

    // Flips y, since canvas space grows upwards and the screen downwards. The corners are sorted
    // first because a negative scale mirrors a rectangle and would swap its minimum and maximum.
    ScreenRect toScreen(glm::vec2 a, glm::vec2 b) const {
        glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        return {{lo.x * s, screen.y - hi.y * s}, {hi.x * s, screen.y - lo.y * s}};
    }

    // Rectangles are worked out unscaled inside the parent's, with the scaling carried apart in
    // `frame`. With a parent 0..1280 wide, both anchors at 0.5, sizeDelta 200, pivot 0.5 and
    // anchoredPosition 100, the pivot lands at 740 and the rectangle spans 640..840.
    void walk(SceneObject& o, glm::vec2 pmin, glm::vec2 pmax, Frame frame) {
        if (!o.activeInHierarchy()) return;
        glm::vec2 rmin = pmin, rmax = pmax;
        if (auto* rt = o.getComponent<RectTransform>()) {
            glm::vec2 psize = pmax - pmin;
            glm::vec2 amin = pmin + psize * rt->anchorMin, amax = pmin + psize * rt->anchorMax;
            glm::vec2 size = (amax - amin) + rt->sizeDelta;
            glm::vec2 pivotAt = glm::mix(amin, amax, rt->pivot) + rt->anchoredPosition;
            rmin = pivotAt - size * rt->pivot;
            rmax = rmin + size;
            glm::vec3 ls = o.localScale();
            // Scaled about the pivot, children with it.
            Frame own{pivotAt - glm::vec2(ls) * pivotAt, glm::vec2(ls)};
            // The offset keeps the pivot in place: for a pivot at 740 and scale 2 it is -740, so
            // 640..840 becomes 540..940, still centred on 740.
            frame = {frame.apply(own.offset), frame.scale * own.scale};
        }
        glm::vec2 a = frame.apply(rmin), b = frame.apply(rmax);
        float k = std::sqrt(std::abs(frame.scale.x * frame.scale.y));
        // Added before the children, which puts a parent beneath them in the drawing order.
        out->push_back({&o, toScreen(a, b), s * k});
        // The children get the unscaled rectangle; the scale reaches them through `frame`, and
        // passing scaled corners would apply it twice.
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), rmin, rmax, frame);
    }
};

}  // namespace

namespace {

// Inactive subtrees (the levels not played) are skipped whole; a canvas inside another draws
// with its parent.
void findCanvases(SceneObject& o, std::vector<std::pair<Canvas*, SceneObject*>>& out) {
    if (!o.activeInHierarchy()) return;
    // The search stops at the first enabled canvas on a branch. A disabled one does not stop it,
    // so an enabled canvas below a disabled one counts as top-level.
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) return out.emplace_back(c, &o), void();
    for (std::size_t i = 0; i < o.childCount(); ++i) findCanvases(*o.child(i), out);
}

}  // namespace

bool panelOver(const std::vector<UiElement>& elements, std::size_t index, glm::vec2 screen) {
    for (std::size_t i = index + 1; i < elements.size(); ++i) {
        const UiElement& e = elements[i];
        auto* image = e.object->getComponent<Image>();
        if (!image || !image->enabled() || image->color.w < 0.2f) continue;
        // One pixel of slack on each side, so a full-screen panel still counts when scaling leaves
        // its edge at 0.5 or so.
        if (e.rect.min.x <= 1 && e.rect.min.y <= 1 && e.rect.max.x >= screen.x - 1 && e.rect.max.y >= screen.y - 1)
            return true;
    }
    return false;
}

std::vector<UiElement> layoutCanvases(const Scene& scene, glm::vec2 screen) {
    std::vector<std::pair<Canvas*, SceneObject*>> canvases;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) findCanvases(*scene.root(i), canvases);
    return layoutCanvases(canvases, screen);
}

std::vector<UiElement> layoutCanvases(std::vector<std::pair<Canvas*, SceneObject*>> canvases, glm::vec2 screen) {
    std::vector<UiElement> out;
    float s = canvasScale(screen);
    if (s <= 0) return out;
    // Stable, so canvases with equal sortOrder stay in hierarchy order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    // The screen measured in reference pixels: 2560x720 gives about 1810x509, so anchors spread
    // over the real shape of the window and not over 1280x720.
    glm::vec2 size = screen / s;
    Walker w{screen, s, size.y, &out};
    for (auto& [canvas, root] : canvases) {
        // A canvas's own object covers the whole screen, whatever its RectTransform says.
        out.push_back({root, w.toScreen({0, 0}, size), s});
        for (std::size_t i = 0; i < root->childCount(); ++i) w.walk(*root->child(i), {0, 0}, size, Frame{});
    }
    return out;
}

namespace {

bool takesPointer(const SceneObject& o) {
    auto live = [](Component* c) { return c && c->enabled(); };
    return live(o.getComponent<Image>()) || live(o.getComponent<Button>()) || live(o.getComponent<Toggle>()) ||
           live(o.getComponent<Slider>()) || live(o.getComponent<ScrollArea>());
}

template <class T>
T* widgetAbove(SceneObject* o) {
    // Climbs from the object that was hit, so a press on an icon inside a button finds the button.
    // The canvas's own object is still looked at before the climb ends.
    for (; o; o = o->parent()) {
        if (auto* w = o->getComponent<T>(); w && w->isActiveAndEnabled()) return w;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

const UiElement* elementOf(const std::vector<UiElement>& elements, const SceneObject* o) {
    for (auto& e : elements)
        if (e.object == o) return &e;
    return nullptr;
}

}  // namespace

const UiElement* hitTest(const std::vector<UiElement>& elements, glm::vec2 at) {
    // The result points into `elements` and is good while that vector stays unchanged.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->rect.contains(at) && takesPointer(*it->object)) return &*it;
    return nullptr;
}

float scrollContent(ScrollArea& area, float dx, const std::vector<UiElement>& elements) {
    RectTransform* content = area.content.get();
    const UiElement* view = elementOf(elements, &area.object());
    const UiElement* box = content ? elementOf(elements, &content->object()) : nullptr;
    if (!view || !box || !std::isfinite(dx)) return 0;
    // What the content shows: the union of its children's rectangles.
    ScreenRect shown{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    // `shown` starts inside out at infinity, so the first child sets both corners. Without
    // children it stays that way, and the test below falls back to the content's own rectangle.
    for (auto& e : elements)
        if (e.object->parent() == &content->object())
            shown = {glm::min(shown.min, e.rect.min), glm::max(shown.max, e.rect.max)};
    if (!(shown.max.x > shown.min.x)) shown = box->rect;
    float pad = std::isfinite(area.padding) ? area.padding * view->scale : 0.f;
    float toLast = view->rect.max.x - pad - shown.max.x;   // most it may move left (<= 0 when there is more)
    float toFirst = view->rect.min.x + pad - shown.min.x;  // most it may move right
    if (toLast > toFirst) return 0;                        // everything fits: nothing to slide
    // With a view of 0..800, padding 10 and children over 10..1200, toLast is -410 and toFirst 0:
    // a dx of -500 moves -410 and a dx of 50 moves nothing. Zero is kept inside the range, so
    // content already past an edge is not pulled back by a small slide.
    float moved = std::clamp(dx, std::min(toLast, 0.f), std::max(toFirst, 0.f));
    // Anchored positions are in the parent's reference pixels.
    float own = std::abs(content->object().localScale().x);
    // box->scale includes the content's own scale, but its anchored position is not affected by
    // it. With a canvas scale of 1.5 and an own scale of 2 the box has 3, so 30 screen pixels
    // become 20 reference pixels.
    float perReference = box->scale / (own > 1e-6f ? own : 1.f);
    if (!(perReference > 0)) return 0;
    content->anchoredPosition.x += moved / perReference;
    return moved;
}

ScrollMore scrollMore(const ScrollArea& area, const std::vector<UiElement>& elements) {
    ScrollMore more;
    RectTransform* content = area.content.get();
    const UiElement* view = elementOf(elements, &area.object());
    if (!view || !content) return more;
    ScreenRect shown{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (auto& e : elements)
        if (e.object->parent() == &content->object())
            shown = {glm::min(shown.min, e.rect.min), glm::max(shown.max, e.rect.max)};
    // Without children there is no row to hint at, so both flags stay false.
    if (!(shown.max.x > shown.min.x)) return more;
    float pad = std::isfinite(area.padding) ? area.padding * view->scale : 0.f;
    // A pixel's slack: a strip slid to its end stops exactly at the padding.
    more.left = shown.min.x < view->rect.min.x + pad - 1;
    more.right = shown.max.x > view->rect.max.x - pad + 1;
    more.view = view->rect;
    more.row = shown;
    return more;
}

bool scrollAt(const std::vector<UiElement>& elements, glm::vec2 at, glm::vec2 notches) {
    const UiElement* hit = hitTest(elements, at);
    ScrollArea* area = hit ? widgetAbove<ScrollArea>(hit->object) : nullptr;
    const UiElement* view = area ? elementOf(elements, &area->object()) : nullptr;
    if (!view || !std::isfinite(area->wheelStep)) return false;
    // Wheel up brings back the start of the strip, wheel right shows what follows. One notch up
    // with a step of 60 at scale 1.5 slides the content 90 pixels right.
    return scrollContent(*area, (notches.y - notches.x) * area->wheelStep * view->scale, elements) != 0;
}

bool scrollByKey(const std::vector<UiElement>& elements, int direction) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* area = it->object->getComponent<ScrollArea>();
        if (!area || !area->isActiveAndEnabled() || !(area->keyStep > 0) || !std::isfinite(area->keyStep)) continue;
        // A notice or a loading cover over the area's middle takes the keys from it.
        const UiElement* top = hitTest(elements, it->rect.center());
        // A covered area ends the search; the key does not pass on to an area further down.
        if (!top || widgetAbove<ScrollArea>(top->object) != area) return false;
        return scrollContent(*area, -float(direction) * area->keyStep * it->scale, elements) != 0;
    }
    return false;
}

float sliderValueAt(const Slider& slider, const ScreenRect& rect, float x) {
    float w = rect.size().x;
    // For a range of 0 to 10 over 100..300, x 250 gives 7.5. Past the ends the value stays at the
    // limit, and a rectangle without width gives minValue.
    float t = w > 0 ? std::clamp((x - rect.min.x) / w, 0.f, 1.f) : 0.f;
    return slider.minValue + t * (slider.maxValue - slider.minValue);
}

bool UiPointer::down(int pointer, glm::vec2 at, const std::vector<UiElement>& elements) {
    // Drops a press this pointer may still hold. With an empty element list nothing lies under the
    // pointer, so the old button is released without a click.
    up(pointer, at, {});
    const UiElement* hit = hitTest(elements, at);
    if (!hit) return false;
    Held h;
    h.target.reset(hit->object);
    if (Slider* s = widgetAbove<Slider>(hit->object)) {
        h.slider.reset(s);
        if (const UiElement* e = elementOf(elements, &s->object()); e && s->isActiveAndEnabled())
            s->setValue(sliderValueAt(*s, e->rect, at.x));
    } else if (Toggle* t = widgetAbove<Toggle>(hit->object)) {
        h.toggle.reset(t);
    } else if (Button* b = widgetAbove<Button>(hit->object)) {
        // A button that cannot be pressed is not held, yet the press is still recorded and
        // reported as taken.
        if (b->pressable()) {
            h.button.reset(b);
            b->press();
        }
    }
    // A slider uses the sideways movement itself, so it keeps a surrounding ScrollArea from being
    // dragged.
    if (!h.slider)
        if (ScrollArea* area = widgetAbove<ScrollArea>(hit->object)) {
            h.scroll.reset(area);
            h.from = h.last = at;
        }
    held_[pointer] = std::move(h);
    return true;
}

void UiPointer::move(int pointer, glm::vec2 at, const std::vector<UiElement>& elements) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    Held& h = it->second;
    if (Slider* s = h.slider.get())
        if (const UiElement* e = elementOf(elements, &s->object()); e && s->isActiveAndEnabled())
            s->setValue(sliderValueAt(*s, e->rect, at.x));
    ScrollArea* area = h.scroll.get();
    if (!area || !area->isActiveAndEnabled()) return;
    if (!h.dragging && std::abs(at.x - h.from.x) > ScrollDragThreshold) {
        // A drag, not a press: the button under it lets go without a click.
        h.dragging = true;
        if (Button* b = h.button.get()) b->release();
        h.button.reset();
        h.toggle.reset();
    }
    if (!h.dragging) return;
    // `last` is still the point of the press on the first drag step, so the content catches up
    // with the distance spent reaching the threshold.
    scrollContent(*area, at.x - h.last.x, elements);
    h.last = at;
}

void UiPointer::up(int pointer, glm::vec2 at, const std::vector<UiElement>& elements) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    // Taken out of the map before any widget is told, so callbacks that change what is held cannot
    // invalidate `h`.
    Held h = std::move(it->second);
    held_.erase(it);
    const UiElement* hit = elements.empty() ? nullptr : hitTest(elements, at);
    auto over = [&](Component* w) {
        if (!hit || !w) return false;
        for (SceneObject* o = hit->object; o; o = o->parent())
            if (o == &w->object()) return true;
        return false;
    };
    if (Button* b = h.button.get()) {
        bool clicked = over(b);
        b->release();
        // The release may have changed the scene; the click goes only to a button still there.
        if (clicked && h.button.get()) {
            lastClicked_ = h.button;
            b->click();
        }
    }
    if (Toggle* t = h.toggle.get(); t && over(t) && t->isActiveAndEnabled()) t->setIsOn(!t->isOn());
}

void UiPointer::cancelAll() {
    // The map is emptied before the buttons hear of it. They are released without a click, and
    // held toggles stay as they are.
    auto held = std::exchange(held_, {});
    for (auto& [id, h] : held)
        if (Button* b = h.button.get()) b->release();
}

Button* UiPointer::defaultButton(const std::vector<UiElement>& elements, glm::vec2 pointer) const {
    if (Button* b = lastClicked_.get(); b && b->pressable() && elementOf(elements, &b->object())) return b;
    if (const UiElement* hit = hitTest(elements, pointer))
        if (Button* b = widgetAbove<Button>(hit->object); b && b->pressable()) return b;
    // Buttons without width are passed over, since the player has nothing to see there.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (auto* b = it->object->getComponent<Button>(); b && b->pressable() && it->rect.size().x > 0) return b;
    return nullptr;
}

}  // namespace hw
