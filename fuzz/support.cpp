/*
 * Gives a fuzz run its files: a scratch folder for the process, files written from the input, and
 * an assets tree made of links. The first call of scratch() creates the folder, and makeAssets
 * builds below it, so removing that one folder at exit clears both. splitParts stands apart and
 * returns views into the caller's bytes, which must outlive them.
 */
#include "support.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hwfuzz {

fs::path realAssets() { return HAULWORKS_ASSETS; }

namespace {
struct Scratch {
    fs::path dir;
    Scratch() {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side apart; a folder left by an earlier
        // process with the same id is emptied first.
        dir = base / ("haulworks-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
}  // namespace

const fs::path& scratch() {
    static Scratch s;
    return s.dir;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size, std::size_t parts) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> out;
    // Stops one short of the limit to leave room for the rest: with 4 parts, a, b, c, d, e between
    // NULs give a, b, c and "d NUL e".
    while (out.size() + 1 < parts) {
        auto nul = all.find('\0');
        if (nul == std::string_view::npos) break;
        out.push_back(all.substr(0, nul));
        all.remove_prefix(nul + 1);
    }
    out.push_back(all);
    return out;
}

fs::path makeAssets(const std::string& name, std::initializer_list<const char*> own) {
    fs::path root = scratch() / name;
    fs::remove_all(root);
    fs::create_directories(root);
    for (auto& entry : fs::directory_iterator(realAssets())) {
        if (!entry.is_directory()) continue;
        std::string sub = entry.path().filename().string();
        bool mine = false;
        for (const char* o : own) mine |= sub == o;
        if (mine) {
            fs::create_directories(root / sub);
        } else if (sub == "templates") {
            // Linked one by one, because a file added to a linked folder would land among the real
            // templates.
            fs::create_directories(root / sub);
            for (auto& t : fs::directory_iterator(entry.path()))
                fs::create_symlink(t.path(), root / sub / t.path().filename());
        } else {
            fs::create_directory_symlink(entry.path(), root / sub);
        }
    }
    return root;
}

}  // namespace hwfuzz
