#pragma once
// Device services: what the game asks of the phone or desktop it runs on.

#include <string>
#include <vector>

namespace hw {

struct Device {
    int targetFrameRate = -1;  // -1 or 0: the platform's default
    int vSyncCount = 1;
    bool mobilePlatform = false;  // this build runs on desktop Linux
    int sleepTimeout = -2;        // -1: never sleep, -2: the system setting
    int vibrations = 0;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    bool allowOpeningUrls = false;  // the windowed game allows it; headless runs only record
    // The picture's size in pixels, as the window last drew it (headless: the 1280x720 reference).
    int screenWidth = 1280, screenHeight = 720;

    void vibrate() { ++vibrations; }
    // Opens an https address in the system's browser, without a shell. Anything else is refused.
    bool openUrl(const std::string& url);
    void quit() { quitRequested = true; }
};

bool isSafeWebAddress(const std::string& url);

}  // namespace hw
