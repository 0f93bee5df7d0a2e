#include "platform/device.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>

extern char** environ;

namespace hw {

bool isSafeWebAddress(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    // No spaces, quotes or control characters: the address goes to another program as one argument.
    return std::all_of(url.begin(), url.end(), [](unsigned char c) {
        return c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '`';
    });
}

bool Device::openUrl(const std::string& url) {
    if (!isSafeWebAddress(url)) return false;
    openedUrls.push_back(url);
    if (!allowOpeningUrls) return true;
#ifdef __EMSCRIPTEN__
    // In the browser the address opens in a new tab.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    // The system's opener gets the address as its only argument; no shell sees it.
    char opener[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
#endif
}

}  // namespace hw
