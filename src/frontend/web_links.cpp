/*
 * Loads the menu's web addresses from a JSON file and reports file and format trouble as text.
 * Unreadable, unparsable or non-object input returns at once with just the problem; after that
 * each address is judged by itself, so one bad entry leaves the others usable.
 */
#include "frontend/web_links.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device.hpp"

namespace hw {

WebLinks readWebLinks(const std::filesystem::path& file) {
    WebLinks links;
    std::ifstream in(file);
    if (!in) {
        links.problem = file.string() + ": cannot read the web links";
        return links;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        links.problem = file.string() + ": not valid JSON (" + e.what() + ")";
        return links;
    }
    if (!j.is_object()) {
        links.problem = file.string() + ": expected an object of addresses";
        return links;
    }
    // Problems are joined with "; ", so two bad entries are both named in one text.
    auto take = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) {
            links.problem +=
                std::string(links.problem.empty() ? "" : "; ") + file.string() + ": no address '" + key + "'";
            return;
        }
        std::string url = it->get<std::string>();
        if (!isSafeWebAddress(url)) {
            links.problem += std::string(links.problem.empty() ? "" : "; ") + file.string() + ": '" + key +
                             "' is not an https address";
            return;
        }
        // Reached only by a string that passed the check; otherwise the field keeps its empty
        // default.
        out = url;
    };
    take("RateUs", links.rateUs);
    take("MoreApps", links.moreApps);
    take("PrivacyPolicy", links.privacyPolicy);
    return links;
}

}  // namespace hw
