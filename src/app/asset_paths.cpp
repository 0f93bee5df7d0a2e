/*
 * Finds the folder that holds the game's data. assetPlaces turns the player's choice, the
 * executable's path and the build's folders into an ordered list without looking for data there,
 * and findAssets walks that list until a place has scenes/. Failure is no exception but an
 * AssetLookup without a folder, whose problem() names the places tried.
 */
#include "app/asset_paths.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace hw {
namespace fs = std::filesystem;

namespace {

// Reads the link Linux keeps to the running program; where that fails the path is empty, which
// assetPlaces takes as unknown.
fs::path executablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

// Whether `path` lies inside `dir`, both taken as absolute and without . and ..
bool inside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path d = fs::weakly_canonical(dir, ec);
    if (ec || d.empty()) return false;
    // Compares whole path elements, not characters, so /src/build2 is not inside /src/build. The
    // path lies inside when all of dir was matched.
    auto [dEnd, pEnd] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
    // A trailing separator leaves an empty last element in d.
    return dEnd == d.end() || (std::next(dEnd) == d.end() && dEnd->empty());
}

}  // namespace

std::string AssetLookup::problem() const {
    std::string line = "no game data (a folder with scenes/) found; looked in";
    for (size_t i = 0; i < tried.size(); ++i)
        line += (i ? ", " : " ") + tried[i].folder.string() + " (" + tried[i].from + ")";
    if (tried.empty()) line += " nowhere";
    return line + "; choose the folder with --assets DIR or HAULWORKS_ASSETS";
}

std::vector<AssetPlace> assetPlaces(const fs::path& option, const char* env, const fs::path& executable,
                                    const fs::path& buildDir, const fs::path& buildAssets) {
    if (!option.empty()) return {{option, "--assets"}};
    if (env && *env) return {{env, "$HAULWORKS_ASSETS"}};
    std::vector<AssetPlace> places;
    if (!executable.empty())
        places.push_back(
            {(executable.parent_path() / HAULWORKS_DATA_FROM_BIN).lexically_normal(), "beside the binary"});
    // An unknown executable still gets the build tree, or the list could be empty; an installed
    // binary outside the build folder does not.
    if (executable.empty() || inside(executable, buildDir)) places.push_back({buildAssets, "the build tree"});
    return places;
}

AssetLookup findAssets(const std::vector<AssetPlace>& places) {
    AssetLookup lookup;
    for (const auto& place : places) {
        // Noted before the test, so the list also holds the place that succeeded, as its last
        // entry.
        lookup.tried.push_back(place);
        std::error_code ec;
        if (fs::is_directory(place.folder / "scenes", ec)) {
            lookup.folder = place.folder;
            break;
        }
    }
    return lookup;
}

AssetLookup findAssets(const fs::path& option) {
    return findAssets(
        assetPlaces(option, std::getenv("HAULWORKS_ASSETS"), executablePath(), HAULWORKS_BUILD_DIR, buildTreeAssets()));
}

fs::path buildTreeAssets() { return HAULWORKS_ASSETS; }

}  // namespace hw
