#pragma once
// Where the game's data folder (scenes/, templates/, vehicles/, audio/, settings/) is found.
//
// A folder chosen by the player, the --assets option or else $HAULWORKS_ASSETS, is the only
// place looked in: a typo there is reported rather than quietly replaced by another folder.
// Without a choice the game looks beside its binary (bin/../share/haulworks, where it is
// installed), then, for a binary inside its build tree, in the source tree's assets/.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hw {

struct AssetPlace {
    std::filesystem::path folder;
    std::string from;  // why it is looked in, for the message: "--assets", "$HAULWORKS_ASSETS", ...
};

struct AssetLookup {
    std::optional<std::filesystem::path> folder;  // the first place that holds the data
    std::vector<AssetPlace> tried;
    // One line for a failed look-up, naming every place tried.
    std::string problem() const;
};

// The places to look in, in order. `option` empty and `env` null or empty mean no choice.
std::vector<AssetPlace> assetPlaces(const std::filesystem::path& option, const char* env,
                                    const std::filesystem::path& executable, const std::filesystem::path& buildDir,
                                    const std::filesystem::path& buildAssets);
// A place holds the data when it has a scenes/ folder.
AssetLookup findAssets(const std::vector<AssetPlace>& places);
// With this process's environment and executable, and this build's folders.
AssetLookup findAssets(const std::filesystem::path& option = {});
// The source tree's assets/ of this build.
std::filesystem::path buildTreeAssets();

}  // namespace hw
