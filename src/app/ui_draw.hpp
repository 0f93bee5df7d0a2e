#pragma once
// Draws the widgets of the active canvases with Dear ImGui's draw lists, in their rectangles.
// Image sprites: "" (a rectangle, filled from the left by fillAmount), "rounded", "circle",
// "ring", "triangle", "arrow" (pointing up), "star", "hand" (pointing up), and the textures
// "checker", "stripes", "grid".

#include <string>
#include <vector>

#include "app/ui_layout.hpp"

struct ImDrawList;
struct ImFont;

namespace hw {

// A text as it landed on screen, for the screenshot checks: the box its glyphs cover, the widget
// rectangle it was laid out in, its size in pixels, how many of the `covered` rectangles were
// drawn before it (those after it are on top of it), and whether it scrolls.
struct DrawnText {
    std::string text;
    ScreenRect box;
    glm::vec4 color;
    ScreenRect rect;
    float size = 0;
    std::size_t layer = 0;
    bool scrolls = false;  // inside the content of a ScrollArea: it may lie off screen
};

struct UiLook {
    ImFont* font = nullptr;  // nullptr: ImGui's default font
    double time = 0;         // real seconds, for the shine
    SceneObject* hovered = nullptr;
};

// `texts` gets the texts drawn; `covered` the rectangles that hide what is behind them (widgets
// and images at least half opaque).
void drawCanvases(ImDrawList& dl, const std::vector<UiElement>& elements, const UiLook& look,
                  std::vector<DrawnText>* texts, std::vector<ScreenRect>* covered = nullptr);

// Lines of `text` at `size` pixels that fit in `width` (words wrap; "\n" breaks).
std::vector<std::string> wrapText(ImFont* font, float size, const std::string& text, float width);

}  // namespace hw
