// Any bytes as a settings file of the build: the first byte picks the reader (the web links of
// the main menu, or a vehicle preset, drivable or a trailer's), the rest is the file. A bad
// file gives a problem text or a SceneError naming the file, never a crash.

#include <cstdio>

#include "frontend/web_links.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/vehicle.hpp"
#include "support.hpp"

using namespace hwfuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            fs::path path = scratch() / "web_links.json";
            writeFile(path, file);
            hw::WebLinks links = hw::readWebLinks(path);
            // Whatever was read may be opened: only safe addresses get through.
            for (auto* url : {&links.rateUs, &links.moreApps, &links.privacyPolicy})
                if (!url->empty() && !hw::isSafeWebAddress(*url)) {
                    std::fprintf(stderr, "settings fuzz: an unsafe address got through: %s\n", url->c_str());
                    std::abort();
                }
            break;
        }
        default: {
            fs::path path = scratch() / "preset.json";
            writeFile(path, file);
            try {
                (void)hw::loadVehiclePreset(path, data[0] % 3 == 1);
            } catch (const hw::SceneError&) {
            }
            break;
        }
    }
    return 0;
}
