/*
 * Keeps printed lines and faults in one list, each distinct fault once. contains() compares whole
 * lines, so look for a fault with its "fault: " prefix.
 */
#include "platform/debug_log.hpp"

#include <algorithm>
#include <cstdio>

namespace hw {

void DebugLog::print(std::string line) {
    if (echo_) std::printf("%s\n", line.c_str());
    lines_.push_back(std::move(line));
}

void DebugLog::fault(std::string line) {
    if (!faults_.insert(line).second) return;
    std::fprintf(stderr, "fault: %s\n", line.c_str());
    lines_.push_back("fault: " + line);
}

bool DebugLog::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace hw
