/*
 * Paints the user interface into an ImGui draw list, one element after another, so later ones lie
 * on top. For each element drawCanvases draws the image or the button background, then slider,
 * toggle, shine and text. On request it also records the drawn texts and the rectangles that cover
 * what is beneath; each text stores how many covers came before it, which ties the two lists
 * together. Scroll hints wait on a stack until the walk leaves their area, so an area's
 * descendants must directly follow it in the list.
 */
#include "app/ui_draw.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>

namespace hw {

namespace {

ImVec2 v(glm::vec2 p) { return {p.x, p.y}; }

ImU32 rgba(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return ImGui::ColorConvertFloat4ToU32({c.x, c.y, c.z, c.w});
}

ImFont* fontOr(ImFont* f) { return f ? f : ImGui::GetFont(); }

// The fill amount takes effect in "rounded" and in the final branch, which also catches unknown
// names and draws them as a plain rectangle.
void drawSprite(ImDrawList& dl, const std::string& sprite, ScreenRect r, glm::vec4 color, float fill) {
    ImU32 c = rgba(color);
    glm::vec2 size = r.size(), mid = r.center();
    float radius = std::min(size.x, size.y) * 0.5f;
    if (sprite == "circle") {
        dl.AddCircleFilled(v(mid), radius, c, 40);
    } else if (sprite == "ring") {
        dl.AddCircle(v(mid), radius * 0.88f, c, 40, radius * 0.2f);
    } else if (sprite == "triangle") {
        dl.AddTriangleFilled(v({mid.x, r.min.y}), v({r.max.x, r.max.y}), v({r.min.x, r.max.y}), c);
    } else if (sprite == "arrow") {
        // Points up; the widget's own rotation is not drawn.
        dl.AddTriangleFilled(v({mid.x, r.min.y}), v({r.max.x, mid.y}), v({r.min.x, mid.y}), c);
        dl.AddRectFilled(v({mid.x - size.x * 0.18f, mid.y}), v({mid.x + size.x * 0.18f, r.max.y}), c);
    } else if (sprite == "star") {
        // Five points; drawn as a fan since the outline is not convex.
        ImVec2 pts[10];
        for (int i = 0; i < 10; ++i) {
            // Points are 36 degrees apart, starting at -90, which is straight up because y grows
            // downwards; the odd ones are pulled in to 0.45 to form the notches.
            float a = 3.14159265f * (float(i) / 5 - 0.5f), k = i % 2 ? 0.45f : 1.f;
            pts[i] = v(mid + radius * k * glm::vec2(std::cos(a), std::sin(a)));
        }
        for (int i = 0; i < 10; ++i) dl.AddTriangleFilled(v(mid), pts[i], pts[(i + 1) % 10], c);
    } else if (sprite == "hand") {
        // A pointing hand: the palm below, the index finger up.
        glm::vec2 s = size;
        dl.AddRectFilled(v(r.min + s * glm::vec2(0.2f, 0.45f)), v(r.min + s * glm::vec2(0.85f, 0.95f)), c, s.x * 0.15f);
        dl.AddRectFilled(v(r.min + s * glm::vec2(0.3f, 0.05f)), v(r.min + s * glm::vec2(0.5f, 0.6f)), c, s.x * 0.1f);
        dl.AddRectFilled(v(r.min + s * glm::vec2(0.05f, 0.5f)), v(r.min + s * glm::vec2(0.25f, 0.75f)), c, s.x * 0.08f);
    } else if (sprite == "checker" || sprite == "stripes" || sprite == "grid") {
        // A texture sprite: the pattern in the image's colour and a darker shade of it.
        dl.AddRectFilled(v(r.min), v(r.max), c);
        ImU32 dark = rgba(glm::vec4(glm::vec3(color) * 0.65f, color.w));
        // A quarter of the shorter side, at least 2 pixels: a 100 by 30 image gets 7.5 pixel
        // cells, so 14 columns, the last one cut by the clip rectangle.
        float cell = std::max(2.f, std::min(size.x, size.y) / 4);
        dl.PushClipRect(v(r.min), v(r.max), true);
        for (int i = 0; float(i) * cell < size.x; ++i)
            for (int j = 0; float(j) * cell < size.y; ++j) {
                glm::vec2 a = r.min + glm::vec2(float(i), float(j)) * cell;
                if (sprite == "checker" && (i + j) % 2) dl.AddRectFilled(v(a), v(a + glm::vec2(cell)), dark);
                if (sprite == "stripes" && i % 2) dl.AddRectFilled(v(a), v(a + glm::vec2(cell)), dark);
                if (sprite == "grid") dl.AddRect(v(a), v(a + glm::vec2(cell)), dark);
            }
        dl.PopClipRect();
    } else if (sprite == "rounded") {
        dl.AddRectFilled(v(r.min), v({r.min.x + size.x * std::clamp(fill, 0.f, 1.f), r.max.y}), c, radius * 0.35f);
    } else {
        dl.AddRectFilled(v(r.min), v({r.min.x + size.x * std::clamp(fill, 0.f, 1.f), r.max.y}), c);
    }
}

void drawShine(ImDrawList& dl, ScreenRect r, double time, float speed) {
    glm::vec2 size = r.size();
    if (size.x <= 0 || size.y <= 0) return;
    // One cycle takes 2 seconds at speed 1. The lower bound avoids dividing by zero and limits a
    // cycle to 40 seconds; the sign of the speed has no effect.
    double period = 2.0 / std::max(0.05f, std::abs(speed));
    float t = float(std::fmod(time, period) / period);  // 0..1 across, then a pause
    // Starts 0.3 of the width left of the rectangle and travels two widths. The lower left corner
    // passes the right edge at t = 0.65, and the rest of the cycle is the pause.
    float x = r.min.x - size.x * 0.3f + t * size.x * 2.0f;
    float w = std::max(8.f, size.x * 0.15f), slant = size.y * 0.5f;
    dl.PushClipRect(v(r.min), v(r.max), true);
    ImVec2 quad[] = {{x, r.max.y}, {x + w, r.max.y}, {x + w + slant, r.min.y}, {x + slant, r.min.y}};
    dl.AddConvexPolyFilled(quad, 4, IM_COL32(255, 255, 255, 90));
    dl.PopClipRect();
}

void drawText(ImDrawList& dl, const Text& t, const UiElement& e, ImFont* font, std::vector<DrawnText>* texts,
              std::size_t layer) {
    if (t.text.empty()) return;
    float size = std::clamp(float(t.fontSize) * e.scale, 1.f, 400.f);
    ScreenRect r = e.rect;
    auto lines = wrapText(font, size, t.text, std::max(1.f, r.size().x));
    float lineHeight = size * 1.15f;
    float total = lineHeight * float(lines.size());
    float y = r.center().y - total * 0.5f;
    // Starts inside out so that the first line with any width sets it; if no line has any, it
    // stays so and the test after the loop skips the record.
    ScreenRect box{{FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX}};
    for (auto& line : lines) {
        ImVec2 ext = font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str());
        float x = r.min.x;
        if (t.alignment == "center") x = r.center().x - ext.x * 0.5f;
        if (t.alignment == "right") x = r.max.x - ext.x;
        dl.AddText(font, size, {x, y + (lineHeight - size) * 0.5f}, rgba(t.color), line.c_str());
        if (ext.x > 0) {
            box.min = glm::min(box.min, glm::vec2(x, y));
            box.max = glm::max(box.max, glm::vec2(x + ext.x, y + lineHeight));
        }
        y += lineHeight;
    }
    if (!texts || !(box.max.x > box.min.x)) return;
    // Inside a ScrollArea's content: an ancestor's area slides one of the text's ancestors.
    bool scrolls = false;
    std::vector<const SceneObject*> path;
    // The path holds the objects already passed on the way up. A text counts as scrolling if the
    // area's content is among them; one under the area but outside its content does not.
    for (const SceneObject* o = e.object; o; o = o->parent()) {
        if (auto* area = o->getComponent<ScrollArea>(); area && area->content)
            scrolls |= std::find(path.begin(), path.end(), &area->content->object()) != path.end();
        path.push_back(o);
    }
    texts->push_back({t.text, box, t.color, r, size, layer, scrolls});
}

void drawSlider(ImDrawList& dl, const Slider& s, ScreenRect r) {
    glm::vec2 size = r.size();
    float h = std::max(2.f, size.y * 0.5f);
    float cy = r.center().y;
    float t = std::clamp(s.normalizedValue(), 0.f, 1.f);
    dl.AddRectFilled(v({r.min.x, cy - h / 2}), v({r.max.x, cy + h / 2}), IM_COL32(40, 44, 52, 220), h / 2);
    dl.AddRectFilled(v({r.min.x, cy - h / 2}), v({r.min.x + size.x * t, cy + h / 2}), IM_COL32(255, 196, 52, 255),
                     h / 2);
    dl.AddCircleFilled(v({r.min.x + size.x * t, cy}), std::max(3.f, size.y * 0.6f), IM_COL32(245, 245, 245, 255), 24);
}

// A toggle is a check box at the left end of its rectangle (labels sit to its right); without
// an image of its own the rectangle lights up while it is on.
void drawToggle(ImDrawList& dl, const Toggle& t, ScreenRect r, bool ownImage) {
    glm::vec2 size = r.size();
    float side = std::min(size.y * 0.55f, size.x * 0.4f);
    if (!ownImage)
        dl.AddRectFilled(v(r.min), v(r.max), t.isOn() ? IM_COL32(40, 120, 90, 220) : IM_COL32(30, 34, 42, 200),
                         std::min(size.y, 24.f) * 0.3f);
    // The left gap equals the gap above and below: a height of 40 with a side of 22 leaves 9 on
    // all three sides.
    glm::vec2 b{r.min.x + (size.y - side) * 0.5f, r.center().y - side / 2};
    dl.AddRectFilled(v(b), v(b + glm::vec2(side)), IM_COL32(245, 245, 245, 235), side * 0.2f);
    if (t.isOn()) {
        float k = side;
        ImVec2 pts[] = {
            {b.x + k * 0.2f, b.y + k * 0.5f}, {b.x + k * 0.42f, b.y + k * 0.75f}, {b.x + k * 0.8f, b.y + k * 0.25f}};
        dl.AddPolyline(pts, 3, IM_COL32(30, 140, 60, 255), 0, std::max(1.5f, k * 0.14f));
    }
}

// The strip's edges while more of it lies beyond: the edge fades out and a chevron points the way.
void drawScrollHints(ImDrawList& dl, const ScrollMore& more) {
    float h = more.row.size().y, w = std::max(24.f, h * 0.35f);
    float top = more.row.min.y, bottom = more.row.max.y, mid = more.row.center().y;
    ImU32 dark = IM_COL32(10, 12, 18, 220), clear = IM_COL32(10, 12, 18, 0), ink = IM_COL32(255, 200, 60, 255);
    float k = h * 0.12f;
    if (more.left) {
        float x = more.view.min.x;
        // Corner colours run clockwise from the upper left, so the dark side lies on the outer
        // edge; the right-hand hint mirrors this.
        dl.AddRectFilledMultiColor(v({x, top}), v({x + w, bottom}), dark, clear, clear, dark);
        dl.AddTriangleFilled(v({x + w * 0.25f, mid}), v({x + w * 0.25f + k, mid - k * 1.4f}),
                             v({x + w * 0.25f + k, mid + k * 1.4f}), ink);
    }
    if (more.right) {
        float x = more.view.max.x;
        dl.AddRectFilledMultiColor(v({x - w, top}), v({x, bottom}), clear, dark, dark, clear);
        dl.AddTriangleFilled(v({x - w * 0.25f, mid}), v({x - w * 0.25f - k, mid + k * 1.4f}),
                             v({x - w * 0.25f - k, mid - k * 1.4f}), ink);
    }
}

bool inside(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

// Fills each line greedily with as many words as fit. Line breaks in the text are kept, blank
// lines included, while runs of spaces shrink to one because the words are read from a stream.
std::vector<std::string> wrapText(ImFont* font, float size, const std::string& text, float width) {
    font = fontOr(font);
    std::vector<std::string> out;
    std::istringstream paragraphs(text);
    for (std::string para; std::getline(paragraphs, para);) {
        std::istringstream words(para);
        std::string line;
        for (std::string w; words >> w;) {
            std::string tryLine = line.empty() ? w : line + " " + w;
            // The first word of a line is taken without a width test, so a word wider than the
            // limit gets a line of its own and overhangs instead of leaving an empty line before
            // it.
            if (!line.empty() && font->CalcTextSizeA(size, FLT_MAX, 0, tryLine.c_str()).x > width) {
                out.push_back(line);
                line = w;
            } else {
                line = tryLine;
            }
        }
        out.push_back(line);
    }
    // Empty text still gives one empty line, so callers can count on at least one.
    if (out.empty()) out.emplace_back();
    return out;
}

void drawCanvases(ImDrawList& dl, const std::vector<UiElement>& elements, const UiLook& look,
                  std::vector<DrawnText>* texts, std::vector<ScreenRect>* covered) {
    ImFont* font = fontOr(look.font);
    // Scroll areas whose hints wait for the last of their widgets to be drawn.
    std::vector<const ScrollArea*> open;
    // Pops areas from the innermost outwards until one contains the next object; null closes them
    // all. Leaving two nested areas at once draws the inner hints first and the outer ones over
    // them.
    auto closeAreas = [&](const SceneObject* next) {
        while (!open.empty() && !(next && inside(next, &open.back()->object()))) {
            drawScrollHints(dl, scrollMore(*open.back(), elements));
            open.pop_back();
        }
    };
    for (const UiElement& e : elements) {
        // Must come before this element is drawn, so that hints lie over their own area's widgets
        // but under what follows.
        closeAreas(e.object);
        // Opened before the size test below, so an area whose own rectangle is empty still gets
        // its hints.
        if (auto* area = e.object->getComponent<ScrollArea>(); area && area->enabled()) open.push_back(area);
        const SceneObject& o = *e.object;
        if (e.rect.size().x <= 0 && e.rect.size().y <= 0) continue;
        // A disabled component is treated like a missing one, so a button whose image is disabled
        // gets the default background.
        auto live = [](auto* c) { return c && c->enabled() ? c : nullptr; };
        Button* button = live(o.getComponent<Button>());
        Image* image = live(o.getComponent<Image>());
        if (image) {
            glm::vec4 c = image->color;
            // The states are tested in order of rank: a button that is not interactable ignores
            // holding and hovering, and held beats hovered.
            if (button) {
                // Colour tint of a button's own image: hover, held and not interactable.
                if (!button->interactable)
                    c *= glm::vec4(0.78f, 0.78f, 0.78f, 0.5f);
                else if (button->held())
                    c *= glm::vec4(0.78f, 0.78f, 0.78f, 1);
                else if (look.hovered == &o)
                    c *= glm::vec4(0.96f, 0.96f, 0.96f, 1);
            }
            drawSprite(dl, image->sprite, e.rect, c, image->fillAmount);
            // The tinted alpha decides: an image at 0.9 on a button that is not interactable drops
            // to 0.45 and no longer counts as covering.
            if (covered && c.w >= 0.5f) covered->push_back(e.rect);
        } else if (button) {
            if (covered) covered->push_back(e.rect);
            glm::vec4 c{0.16f, 0.2f, 0.27f, 0.85f};
            if (!button->interactable)
                c.w *= 0.5f;
            else if (button->held())
                c = {0.3f, 0.34f, 0.42f, 0.95f};
            else if (look.hovered == &o)
                c = {0.22f, 0.26f, 0.34f, 0.9f};
            dl.AddRectFilled(v(e.rect.min), v(e.rect.max), rgba(c), std::min(e.rect.size().y, 24.f) * 0.3f);
        }
        if (auto* s = live(o.getComponent<Slider>())) drawSlider(dl, *s, e.rect);
        if (auto* t = live(o.getComponent<Toggle>())) drawToggle(dl, *t, e.rect, image != nullptr);
        if (covered && o.getComponent<Toggle>()) covered->push_back(e.rect);
        if (auto* sl = o.getComponent<Slider>(); covered && sl) {
            // The bar, and its knob where the value puts it: the knob stands out of the bar.
            covered->push_back(e.rect);
            glm::vec2 knob{e.rect.min.x + e.rect.size().x * std::clamp(sl->normalizedValue(), 0.f, 1.f),
                           e.rect.center().y};
            // The radius repeats the formula in drawSlider; change both together, or the recorded
            // knob no longer matches the drawn one.
            float r = std::max(3.f, e.rect.size().y * 0.6f);
            covered->push_back({knob - glm::vec2(r), knob + glm::vec2(r)});
        }
        if (auto* shine = live(o.getComponent<ShineEffect>()); shine && shine->on)
            drawShine(dl, e.rect, look.time, shine->speed);
        // The number of covers so far becomes the text's layer: entries from that index on belong
        // to elements painted later, which can hide the text.
        if (auto* t = live(o.getComponent<Text>())) drawText(dl, *t, e, font, texts, covered ? covered->size() : 0);
    }
    closeAreas(nullptr);
}

}  // namespace hw
