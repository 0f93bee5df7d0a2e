// Checks a screenshot of the window for real content:
//   screenshot_check FILE.png [--sky] [--ground] [--text TEXT]...
// Always: the picture is not blank, and every text the window says it drew (FILE.png.json) shows
// pixels of its colour with background between them. --sky: the top of the picture is sky;
// --ground: the middle band below the horizon is something else than sky; --text: that text
// was drawn. Prints what failed and exits 1.

#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    Rgb at(int x, int y) const {
        const unsigned char* p = &px[(std::size_t(y) * w + x) * 3];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
    Rgb mean(int x0, int y0, int x1, int y1) const {
        Rgb m;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                Rgb c = at(x, y);
                m.r += c.r, m.g += c.g, m.b += c.b;
            }
        if (n) m.r /= n, m.g /= n, m.b /= n;
        return m;
    }
};

float distance(Rgb a, Rgb b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

int failures = 0;
void fail(const std::string& what) {
    std::fprintf(stderr, "screenshot_check: %s\n", what.c_str());
    ++failures;
}

bool skyLike(Rgb c) { return c.b > 0.35f && c.b > c.r + 0.05f; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png [--sky] [--ground] [--text TEXT]...\n");
        return 2;
    }
    std::string file = argv[1];
    bool sky = false, ground = false;
    std::vector<std::string> wanted;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sky") sky = true;
        else if (a == "--ground") ground = true;
        else if (a == "--text" && i + 1 < argc) wanted.push_back(argv[++i]);
        else return std::fprintf(stderr, "screenshot_check: unknown option %s\n", a.c_str()), 2;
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
            double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
            sum += l, sum2 += l * l;
        }
    double n = double((pic.w / 2) * (pic.h / 2));
    double spread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
    if (colours.size() < 4 || spread < 0.02)
        fail("the picture is blank (" + std::to_string(colours.size()) + " colours, spread " + std::to_string(spread) + ")");

    Rgb top = pic.mean(pic.w / 4, pic.h / 8, pic.w * 3 / 4, pic.h / 4);
    if (sky && !skyLike(top)) fail("no sky at the top of the picture");
    if (ground) {
        // Most of the band below the horizon is not sky-coloured and unlike the top.
        int y0 = pic.h * 55 / 100, y1 = pic.h * 65 / 100, skyish = 0, total = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 0; x < pic.w; x += 2, ++total) {
                Rgb c = pic.at(x, y);
                if (skyLike(c) || distance(c, top) < 0.1f) ++skyish;
            }
        Rgb band = pic.mean(0, y0, pic.w, y1);
        if (skyish > total * 3 / 10 || distance(band, top) < 0.15f) fail("no ground below the horizon");
    }

    std::ifstream in(file + ".json");
    nlohmann::json texts;
    if (!in) {
        fail("no list of drawn texts next to the picture");
    } else {
        texts = nlohmann::json::parse(in, nullptr, false);
        if (texts.is_discarded() || !texts.contains("texts")) fail("the list of drawn texts is damaged"), texts = {};
    }
    std::set<std::string> drawn;
    for (auto& t : texts.value("texts", nlohmann::json::array())) {
        std::string text = t["text"];
        drawn.insert(text);
        int x0 = std::max(0, int(t["box"][0])), y0 = std::max(0, int(t["box"][1]));
        int x1 = std::min(pic.w, int(t["box"][2])), y1 = std::min(pic.h, int(t["box"][3]));
        if (x1 - x0 < 2 || y1 - y0 < 6) continue;  // too small to judge
        Rgb colour{t["color"][0], t["color"][1], t["color"][2]};
        int ink = 0, other = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) (distance(pic.at(x, y), colour) < 0.25f ? ink : other)++;
        double area = double(ink + other);
        if (ink < area * 0.03 || other < area * 0.2) fail("text \"" + text + "\" is not visible where it was drawn");
    }
    for (auto& w : wanted)
        if (!drawn.count(w)) fail("text \"" + w + "\" was not drawn");
    return failures ? 1 : 0;
}
