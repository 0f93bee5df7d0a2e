// Checks a screenshot of the window for real content:
//   screenshot_check FILE.png [--sky] [--ground] [--text TEXT]... [--contrast] [--fit] [--quality N]
//                    [--lighter-than OTHER.png] [--brighter X,Y,W,H X,Y,W,H] [--keep-clear X,Y,W,H]
//                    [--no-text TEXT]...
// FILE.png.json, written with the picture, says where the window drew its views and texts and
// which colours its sky had. Always: the picture is not blank, and every text drawn shows
// glyphs in its box (but those a panel drawn after them covers whole). --sky: the top of the
// main view is in the sky's colours; --ground: the band below the horizon is mostly not; --text:
// that text was drawn; --contrast: every text
// stands out from what is drawn behind it by the WCAG 2.1 AA ratio (4.5:1, 3:1 for large text);
// --fit: every text lies inside its widget's rectangle and on the screen (but those that scroll),
// and no widget under or over it cuts into it (but the one it sits on), a panel over the screen
// holds its widgets and texts on its card, and no widget covers a small view (the minimap); --quality: the 3D view was
// drawn at that graphics quality level; --lighter-than: it cost fewer triangles than OTHER's and
// less anti-aliasing, fewer samples or less edge smoothing (when OTHER got any); --brighter: the first area of the
// picture (fractions of its width and height from the top left) is on average at least half as bright again as the
// second (a headlight's pool against the dark beside it); --keep-clear: no widget is drawn in that area (the truck's
// place in the middle of the play screen); --no-text: no text reading exactly that was drawn, not even under a panel (a
// button that has no business on the screen shown). Prints what failed and exits 1.

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

struct Rgb {
    float r = 0, g = 0, b = 0;
};
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb times(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
float distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}
float luminance(Rgb c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
Rgb rgbOf(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    Rgb at(int x, int y) const {
        const unsigned char* p = &px[(std::size_t(y) * w + x) * 3];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
};

struct Box {
    int x0, y0, x1, y1;
};

int failures = 0;
void fail(const std::string& what) {
    std::fprintf(stderr, "screenshot_check: %s\n", what.c_str());
    ++failures;
}

// The colours the sky shader can give: the gradient, clouds over it, fog towards the horizon.
std::vector<Rgb> skyColours(const Json& sky) {
    std::vector<Rgb> out;
    Rgb zen = rgbOf(sky["zenith"]), hor = rgbOf(sky["horizon"]), fog = rgbOf(sky["fogColor"]);
    float exposure = sky.value("exposure", 1.f);
    bool fogged = sky.value("fog", false);
    for (int t = 0; t <= 20; ++t)
        for (int c = 0; c <= 6; ++c)
            for (int f = 0; f <= (fogged ? 8 : 0); ++f) {
                Rgb col = times(mix(mix(hor, zen, t / 20.f), {1, 1, 1}, c / 10.f), exposure);
                out.push_back(mix(col, fog, f / 10.f));
            }
    return out;
}

bool near(const std::vector<Rgb>& palette, Rgb c) {
    for (auto& p : palette)
        if (distance(p, c) < 0.09f) return true;
    return false;
}

// The share of a box's pixels in the sky's colours, leaving out what the UI hides; -1 when
// too little of the box is in view.
double skyShare(const Picture& pic, const std::vector<Rgb>& palette, Box b, const std::vector<Box>& ui) {
    int sky = 0, n = 0;
    for (int y = b.y0; y < b.y1; y += 3)
        for (int x = b.x0; x < b.x1; x += 3) {
            bool hidden = false;
            for (auto& u : ui) hidden |= x >= u.x0 && x < u.x1 && y >= u.y0 && y < u.y1;
            if (hidden) continue;
            ++n;
            sky += near(palette, pic.at(x, y));
        }
    return n >= 200 ? double(sky) / n : -1;
}

// Glyphs: pixels of the text's colour with others between them, or (under a dimming panel) a
// clear set of pixels brighter or darker than the box's middle, the way the text colour lies.
bool glyphsIn(const Picture& pic, Box b, Rgb colour) {
    std::vector<float> lum;
    int ink = 0, other = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            Rgb c = pic.at(x, y);
            lum.push_back(luminance(c));
            (distance(c, colour) < 0.25f ? ink : other)++;
        }
    double area = double(ink + other);
    if (ink >= area * 0.03 && other >= area * 0.2) return true;
    std::vector<float> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    float middle = sorted[sorted.size() / 2];
    bool light = luminance(colour) > middle;
    int stand = 0;
    for (float l : lum) stand += light ? l > middle + 0.07f : l < middle - 0.07f;
    return stand >= area * 0.03 && stand <= area * 0.8;
}

// WCAG 2.1 relative luminance of an sRGB colour.
double relativeLuminance(Rgb c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The text's colour against the median of what is behind it: the pixels of its box that are not
// its own ink.
double textContrast(const Picture& pic, Box b, Rgb colour) {
    std::vector<double> behind, all;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            Rgb c = pic.at(x, y);
            double l = relativeLuminance(c);
            all.push_back(l);
            if (distance(c, colour) > 0.2f) behind.push_back(l);
        }
    std::vector<double>& v = behind.size() >= all.size() / 5 ? behind : all;
    if (v.empty()) return 1;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return contrastRatio(relativeLuminance(colour), v[v.size() / 2]);
}

struct Rect {
    float x0, y0, x1, y1;
    bool contains(const Rect& o, float slack = 0) const {
        return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
    }
    Rect clip(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    float overlap(const Rect& o) const {
        float w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
        return w > 0 && h > 0 ? w * h : 0;
    }
};
Rect rectOf(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()}; }

std::string describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f)-(%.0f,%.0f)", r.x0, r.y0, r.x1, r.y1);
    return buf;
}

std::vector<Rect> widgetsOf(const Json& info) {
    std::vector<Rect> widgets;
    for (auto& r : info.value("widgets", Json::array())) widgets.push_back(rectOf(r));
    return widgets;
}

// A text under a panel: a widget drawn after it covers the whole screen (a notice's dimming
// backdrop over the screen it interrupts). The player is not meant to read it then; a smaller
// widget over a text is an overlap.
bool underAPanel(const Json& t, const std::vector<Rect>& widgets, const Rect& screen) {
    if (!t.contains("layer")) return false;
    Rect glyphs = rectOf(t["box"]).clip(screen);
    for (std::size_t i = t["layer"].get<std::size_t>(); i < widgets.size(); ++i)
        if (widgets[i].contains(glyphs, 1) && widgets[i].contains(screen, 2)) return true;
    return false;
}

// A panel over another screen (the last widget to cover the whole screen, with texts of the
// screen behind under it) shows what it holds on one card: no widget drawn after the backdrop
// lies outside the card (the driving controls over the pause panel), and every text it draws sits
// on the card or on a widget of it (a question with no box over the menu's buttons).
void checkPanel(const Json& info, const std::vector<Rect>& widgets, const Rect& screen) {
    std::size_t backdrop = widgets.size();
    for (std::size_t i = 0; i < widgets.size(); ++i)
        if (widgets[i].contains(screen, 2)) backdrop = i;
    if (backdrop == widgets.size()) return;
    bool over = false;
    for (auto& t : info.value("texts", Json::array()))
        over |= t.contains("layer") && t["layer"].get<std::size_t>() <= backdrop;
    if (!over) return;
    std::vector<Rect> cards;
    for (std::size_t i = backdrop + 1; i < widgets.size(); ++i) {
        bool inside = false;
        for (std::size_t j = backdrop + 1; j < widgets.size(); ++j)
            inside |= j != i && widgets[j].contains(widgets[i], 1) && !(widgets[i].contains(widgets[j], 1) && j > i);
        if (!inside) cards.push_back(widgets[i]);
    }
    for (std::size_t i = 1; i < cards.size(); ++i)
        fail("the widget at " + describe(cards[i]) + " lies outside the panel's card " + describe(cards[0]));
    for (auto& t : info.value("texts", Json::array())) {
        if (!t.contains("layer") || t["layer"].get<std::size_t>() <= backdrop) continue;
        Rect glyphs = rectOf(t["box"]).clip(screen);
        bool onCard = false;
        for (std::size_t i = backdrop + 1; i < widgets.size() && i < t["layer"].get<std::size_t>(); ++i)
            onCard |= widgets[i].contains(glyphs, 1);
        if (!onCard)
            fail("text \"" + t["text"].get<std::string>() + "\" " + describe(glyphs) +
                 " is not on the panel's card: the screen behind shows around it");
    }
}

// Every text in its own rectangle, and no widget between its backdrop and it, or over it, cutting
// into its glyphs. Widgets come in drawing order; a text's `layer` is how many came before it.
void checkFit(const Json& info) {
    Rect screen{0, 0, info.value("width", 0.f), info.value("height", 0.f)};
    std::vector<Rect> widgets = widgetsOf(info);
    for (auto& t : info.value("texts", Json::array())) {
        if (!t.contains("rect") || !t.contains("layer") || underAPanel(t, widgets, screen)) continue;
        std::string text = t["text"];
        Rect glyphs = rectOf(t["box"]), own = rectOf(t["rect"]);
        float size = t.value("size", 0.f);
        // The line box is 1.15 times the size; its leading may pass the rectangle a little.
        if (!own.contains(glyphs, std::max(1.f, size * 0.1f)))
            fail("text \"" + text + "\" " + describe(glyphs) + " does not fit its box " + describe(own));
        if (!t.value("scrolls", false) && !screen.contains(glyphs, 1))
            fail("text \"" + text + "\" " + describe(glyphs) + " is not all on the screen");
        // Of a text that scrolls off the screen, what is on it.
        Rect seen = glyphs.clip(screen);
        std::size_t layer = t["layer"], backdrop = 0;
        for (std::size_t i = 0; i < layer && i < widgets.size(); ++i)
            if (widgets[i].contains(seen, 1)) backdrop = i + 1;
        for (std::size_t i = backdrop; i < widgets.size(); ++i) {
            if (i < layer && widgets[i].contains(seen, 1)) continue;
            float cut = widgets[i].overlap(seen);
            if (cut > 4 && cut > (seen.x1 - seen.x0) * (seen.y1 - seen.y0) * 0.02f)
                fail("text \"" + text + "\" " + describe(glyphs) + (i < layer ? " is drawn over" : " is covered by") +
                     " the widget at " + describe(widgets[i]));
        }
    }
    checkPanel(info, widgets, screen);
    // The small views (the minimap) are not covered by widgets: the UI is drawn over the 3D views.
    long biggest = 0;
    for (auto& v : info.value("views", Json::array()))
        biggest = std::max(biggest, v["pixels"][2].get<long>() * v["pixels"][3].get<long>());
    for (auto& v : info.value("views", Json::array())) {
        auto p = v["pixels"];
        if (p[2].get<long>() * p[3].get<long>() >= biggest) continue;
        Rect view{p[0].get<float>(), p[1].get<float>(), p[0].get<float>() + p[2].get<float>(),
                  p[1].get<float>() + p[3].get<float>()};
        for (auto& w : widgets)
            if (!w.contains(screen, 2) && w.overlap(view) > (view.x1 - view.x0) * (view.y1 - view.y0) * 0.01f)
                fail("the widget at " + describe(w) + " covers the view at " + describe(view));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png [--sky] [--ground] [--text TEXT]...\n");
        return 2;
    }
    std::string file = argv[1];
    bool sky = false, ground = false, contrast = false, fit = false;
    std::vector<std::string> wanted, unwanted;
    int quality = -1;
    std::string heavier;
    struct Area {
        float x, y, w, h;
    };
    std::vector<std::pair<Area, Area>> brighter;
    std::vector<Area> clear;
    auto area = [](const char* text, Area& a) {
        return std::sscanf(text, "%f,%f,%f,%f", &a.x, &a.y, &a.w, &a.h) == 4 && a.w > 0 && a.h > 0;
    };
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sky")
            sky = true;
        else if (a == "--ground")
            ground = true;
        else if (a == "--contrast")
            contrast = true;
        else if (a == "--fit")
            fit = true;
        else if (a == "--text" && i + 1 < argc)
            wanted.push_back(argv[++i]);
        else if (a == "--no-text" && i + 1 < argc)
            unwanted.push_back(argv[++i]);
        else if (a == "--quality" && i + 1 < argc)
            quality = std::atoi(argv[++i]);
        else if (a == "--lighter-than" && i + 1 < argc)
            heavier = argv[++i];
        else if (a == "--keep-clear" && i + 1 < argc) {
            Area a{};
            if (!area(argv[++i], a)) return std::fprintf(stderr, "screenshot_check: --keep-clear takes X,Y,W,H\n"), 2;
            clear.push_back(a);
        } else if (a == "--brighter" && i + 2 < argc) {
            Area lit{}, dark{};
            if (!area(argv[i + 1], lit) || !area(argv[i + 2], dark))
                return std::fprintf(stderr, "screenshot_check: --brighter takes two X,Y,W,H areas\n"), 2;
            brighter.emplace_back(lit, dark);
            i += 2;
        } else
            return std::fprintf(stderr, "screenshot_check: unknown option %s\n", a.c_str()), 2;
    }
    Picture pic;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &pic.w, &pic.h, &channels, 3);
    if (!data) return std::fprintf(stderr, "screenshot_check: cannot read %s\n", file.c_str()), 1;
    pic.px.assign(data, data + std::size_t(pic.w) * pic.h * 3);
    stbi_image_free(data);

    // Not blank: many colours and a real spread of brightness.
    std::set<int> colours;
    double sum = 0, sum2 = 0;
    for (int y = 0; y < pic.h; y += 2)
        for (int x = 0; x < pic.w; x += 2) {
            Rgb c = pic.at(x, y);
            colours.insert(int(c.r * 15) << 8 | int(c.g * 15) << 4 | int(c.b * 15));
            double l = luminance(c);
            sum += l, sum2 += l * l;
        }
    double n = double(((pic.w + 1) / 2) * ((pic.h + 1) / 2));
    double spread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
    if (colours.size() < 4 || spread < 0.02)
        fail("the picture is blank (" + std::to_string(colours.size()) + " colours, spread " + std::to_string(spread) +
             ")");

    Json info;
    if (std::ifstream in(file + ".json"); in) info = Json::parse(in, nullptr, false);
    if (info.is_discarded() || !info.is_object() || !info.contains("texts")) {
        fail("no readable list of what was drawn next to the picture");
        info = Json::object();
    }

    if (sky || ground) {
        // The main view: the biggest one that drew the sky.
        Box view{0, 0, pic.w, pic.h};
        long best = -1;
        for (auto& v : info.value("views", Json::array())) {
            auto p = v["pixels"];
            long area = p[2].get<long>() * p[3].get<long>();
            if (v["clear"] == "skybox" && area > best) {
                best = area;
                view = {p[0], p[1], p[0].get<int>() + p[2].get<int>(), p[1].get<int>() + p[3].get<int>()};
            }
        }
        view = {std::max(0, view.x0), std::max(0, view.y0), std::min(pic.w, view.x1), std::min(pic.h, view.y1)};
        if (best < 0 || !info.contains("sky")) {
            fail("no view drew a sky");
        } else {
            auto palette = skyColours(info["sky"]);
            int vh = view.y1 - view.y0;
            std::vector<Box> ui;
            for (auto& r : info.value("ui", Json::array()))
                ui.push_back({int(r[0].get<float>()), int(r[1].get<float>()), int(std::ceil(r[2].get<float>())),
                              int(std::ceil(r[3].get<float>()))});
            Box top{view.x0, view.y0 + vh / 50, view.x1, view.y0 + vh * 12 / 100};
            Box band{view.x0, view.y0 + vh * 55 / 100, view.x1, view.y0 + vh * 65 / 100};
            double up = skyShare(pic, palette, top, ui), down = skyShare(pic, palette, band, ui);
            if (sky && up < 0) fail("the top of the view is hidden by the UI");
            if (sky && up >= 0 && up < 0.5)
                fail("no sky at the top of the view (" + std::to_string(int(up * 100)) + "% sky)");
            if (ground && down < 0) fail("the band below the horizon is hidden by the UI");
            if (ground && down > 0.3)
                fail("no ground below the horizon (" + std::to_string(int(down * 100)) + "% sky)");
        }
    }

    std::set<std::string> drawn;
    std::vector<Rect> widgets = widgetsOf(info);
    for (auto& t : info.value("texts", Json::array())) {
        std::string text = t["text"];
        drawn.insert(text);
        if (underAPanel(t, widgets, {0, 0, float(pic.w), float(pic.h)})) continue;
        Box b{std::max(0, int(t["box"][0])), std::max(0, int(t["box"][1])), std::min(pic.w, int(t["box"][2])),
              std::min(pic.h, int(t["box"][3]))};
        if (b.x1 - b.x0 < 2 || b.y1 - b.y0 < 6) continue;  // too small to judge
        if (!glyphsIn(pic, b, rgbOf(t["color"]))) fail("text \"" + text + "\" is not visible where it was drawn");
        if (contrast) {
            // Large text is 14 points bold (the game's font is bold): 18.66 pixels.
            bool large = t.value("size", 0.f) >= 18.66f;
            double ratio = textContrast(pic, b, rgbOf(t["color"])), least = large ? 3.0 : 4.5;
            if (ratio < least) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.2f:1, below %.1f:1", ratio, least);
                fail("text \"" + text + "\" has too little contrast (" + buf + ")");
            }
        }
    }
    for (auto& w : wanted)
        if (!drawn.count(w)) fail("text \"" + w + "\" was not drawn");
    for (auto& w : unwanted)
        if (drawn.count(w)) fail("text \"" + w + "\" was drawn");

    if (fit) checkFit(info);

    Json render = info.value("render", Json::object());
    if (quality >= 0 && render.value("quality", -1) != quality)
        fail("drawn at quality " + std::to_string(render.value("quality", -1)) + ", not " + std::to_string(quality));
    if (!heavier.empty()) {
        Json other;
        if (std::ifstream in(heavier + ".json"); in) other = Json::parse(in, nullptr, false);
        Json theirs = other.is_object() ? other.value("render", Json::object()) : Json::object();
        long mine = render.value("triangles", 0L), more = theirs.value("triangles", 0L);
        if (!(mine < more))
            fail(std::to_string(mine) + " triangles, not fewer than the " + std::to_string(more) + " of " + heavier);
        int samples = render.value("samples", 0), moreSamples = theirs.value("samples", 0);
        int smoothing = render.value("smoothing", 0), moreSmoothing = theirs.value("smoothing", 0);
        if ((moreSamples > 1 || moreSmoothing > 0) && !(samples < moreSamples || smoothing < moreSmoothing))
            fail(std::to_string(samples) + " samples a pixel and edge smoothing " + std::to_string(smoothing) +
                 ", not less anti-aliasing than the " + std::to_string(moreSamples) + " and " +
                 std::to_string(moreSmoothing) + " of " + heavier);
    }
    auto mean = [&](Area a) {
        int x0 = std::clamp(int(a.x * pic.w), 0, pic.w - 1), y0 = std::clamp(int(a.y * pic.h), 0, pic.h - 1);
        int x1 = std::clamp(int((a.x + a.w) * pic.w), x0 + 1, pic.w),
            y1 = std::clamp(int((a.y + a.h) * pic.h), y0 + 1, pic.h);
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += luminance(pic.at(x, y));
        return sum / (double(x1 - x0) * (y1 - y0));
    };
    for (auto& a : clear) {
        Rect keep{a.x * pic.w, a.y * pic.h, (a.x + a.w) * pic.w, (a.y + a.h) * pic.h};
        for (auto& w : widgets)
            if (w.overlap(keep) > 0)
                fail("the widget at " + describe(w) + " lies in the area kept clear " + describe(keep));
    }
    for (auto& [lit, dark] : brighter) {
        double a = mean(lit), b = mean(dark);
        if (!(a >= 1.5 * b)) {
            char buf[96];
            std::snprintf(buf, sizeof buf,
                          "the lit area is %.3f bright, not half as bright again as the %.3f beside it", a, b);
            fail(buf);
        }
    }
    return failures ? 1 : 0;
}
