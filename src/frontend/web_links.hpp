#pragma once
// The web pages the main menu links to. They are settings of the build, read from
// assets/settings/web_links.json, so a release can point them elsewhere without a rebuild.

#include <filesystem>
#include <string>

namespace hw {

struct WebLinks {
    std::string rateUs;         // the game's own page in the app store
    std::string moreApps;       // the maker's page in the app store
    std::string privacyPolicy;  // the privacy policy
    std::string problem;        // why the file could not be used; "" when it was read
};

// A missing or malformed file gives empty addresses and a problem text; an address that is
// not https is kept out (left empty) and named in the problem text.
WebLinks readWebLinks(const std::filesystem::path& file);

}  // namespace hw
