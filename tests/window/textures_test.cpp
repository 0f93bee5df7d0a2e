/*
 * Checks the image assets and the names that refer to them. One test reads the header of each PNG
 * directly in the textures folder and holds its size to limits; the other walks the scene and
 * template JSON for materials whose texture name leads nowhere. Both count what they met and ask
 * for a minimum, so finding nothing to check is a failure.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/game.hpp"
#include "app/renderer.hpp"

namespace fs = std::filesystem;

namespace {

TEST(Textures, EveryImageIsReadableSquareAPowerOfTwoAndWithinTheBound) {
    int images = 0;
    for (auto& e : fs::directory_iterator(hw::defaultAssets() / "textures")) {
        if (e.path().extension() != ".png") continue;
        SCOPED_TRACE(e.path().filename().string());
        ++images;
        int w = 0, h = 0, n = 0;
        // Only the header is read, no pixels. A failure ends the test here, because the size
        // checks below would run on zeros.
        ASSERT_TRUE(stbi_info(e.path().string().c_str(), &w, &h, &n)) << stbi_failure_reason();
        EXPECT_EQ(w, h);
        EXPECT_LE(w, hw::Renderer::maxTextureSize);
        EXPECT_GE(w, 16);
        // 64 & 63 is 0, while 48 & 47 leaves 32. The height needs no check of its own, since it
        // must equal the width.
        EXPECT_EQ(w & (w - 1), 0) << "mip levels halve evenly";
        EXPECT_LE(fs::file_size(e.path()), 64u * 1024) << "a texture stays small";
    }
    EXPECT_GE(images, 6);  // asphalt, concrete, grass, facade, wood, rust
}

// A material names a pattern drawn in code or an image of assets/textures/: a misspelt name
// would draw plain without a word.
TEST(Textures, EveryMaterialsTextureIsAPatternOrAnImage) {
    fs::path assets = hw::defaultAssets();
    int named = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            if (j.value("class", "") == "Material" && j.contains("mainTexture") && j["mainTexture"].is_string()) {
                std::string t = j["mainTexture"].get<std::string>();
                ++named;
                // An empty name asks for no image, and index 0 means that no pattern has the name.
                bool pattern = t.empty() || hw::patternIndex(t) != 0;
                EXPECT_TRUE(pattern || fs::exists(assets / "textures" / (t + ".png"))) << file << ": '" << t << "'";
            }
            for (auto& [k, v] : j.items()) walk(v, file);
        } else if (j.is_array()) {
            for (auto& v : j) walk(v, file);
        }
    };
    for (const char* dir : {"scenes", "templates"})
        for (auto& e : fs::recursive_directory_iterator(assets / dir))
            if (e.path().extension() == ".json") {
                std::ifstream in(e.path());
                walk(nlohmann::json::parse(in), e.path().lexically_relative(assets).string());
            }
    EXPECT_GT(named, 10);
}

}  // namespace
