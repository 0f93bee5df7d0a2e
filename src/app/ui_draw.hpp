#pragma once
// Draws the widgets of the active canvases with Dear ImGui's draw lists, in their rectangles.

#include <string>
#include <vector>

#include "app/ui_layout.hpp"

struct ImDrawList;
struct ImFont;

namespace hw {

// A text as it landed on screen: the box its glyphs cover, for the screenshot checks.
struct DrawnText {
    std::string text;
    ScreenRect box;
    glm::vec4 color;
};

struct UiLook {
    ImFont* font = nullptr;  // nullptr: ImGui's default font
    double time = 0;         // real seconds, for the shine
    SceneObject* hovered = nullptr;
};

void drawCanvases(ImDrawList& dl, const std::vector<UiElement>& elements, const UiLook& look,
                  std::vector<DrawnText>* texts);

// Lines of `text` at `size` pixels that fit in `width` (words wrap; "\n" breaks).
std::vector<std::string> wrapText(ImFont* font, float size, const std::string& text, float width);

}  // namespace hw
