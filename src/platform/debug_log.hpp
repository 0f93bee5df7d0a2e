#pragma once
// The debug print of the game, kept in memory so scenario scripts can check what was printed.
// Faults (a stale reference used, a missing operation) go through here too, once per text.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace hw {

class DebugLog {
public:
    void print(std::string line);
    // A fault line, printed once per distinct text so a per-frame fault cannot flood the log.
    void fault(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void setEcho(bool on) { echo_ = on; }

private:
    std::vector<std::string> lines_;
    std::unordered_set<std::string> faults_;
    bool echo_ = true;
};

}  // namespace hw
