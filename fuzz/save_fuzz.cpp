// Any bytes as the save file. The store must read it or keep it aside untouched and start
// empty; either way it must take writes and hold them across a reopen, and never crash or hang.

#include <cstdio>
#include <cstdlib>

#include "platform/save_store.hpp"
#include "support.hpp"

namespace {

using namespace hwfuzz;

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "save fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The file kept aside, if the store found the input damaged.
fs::path asideFile(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (n.rfind("save.db.damaged-", 0) == 0 && n.find('-', 16) == std::string::npos) return e.path();
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::path dir = scratch() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "save.db";
    std::string_view input(reinterpret_cast<const char*>(data), size);
    writeFile(file, input);

    bool onFile = false, inUse = false;
    {
        hw::SaveStore store(file.string());
        // Every reader takes whatever is stored.
        for (const char* key : {"TotalCoins", "SoundVolume", "ModeName", "LevelUnlockedForklift", ""}) {
            (void)store.getInt(key);
            (void)store.getFloat(key, 0.5f);
            (void)store.getString(key);
            (void)store.raw(key);
        }
        store.setInt("TotalCoins", 1234);
        store.setFloat("SoundVolume", 0.25f);
        store.setString("ModeName", "Forklift");
        if (store.getInt("TotalCoins") != 1234 || store.getString("ModeName") != "Forklift")
            fault("a write does not read back", store.problem());
        if (store.problem().find("could not be written") != std::string::npos)
            fault("a store it accepted refused a write", store.problem());
        // A store that fell back to memory says so; one on the file must keep what it took.
        onFile = store.problem().find("for this run only") == std::string::npos;
        inUse = store.problem().find("while in use") != std::string::npos;
    }
    // Damage found at opening is kept as it came; damage found under a write is kept as it was then.
    fs::path aside = asideFile(dir);
    if (!aside.empty() && !inUse && readFile(aside) != input)
        fault("the damaged file was not kept as it was", aside.string());
    if (onFile) {
        hw::SaveStore again(file.string());
        if (!again.problem().empty()) fault("the store it wrote reads as damaged", again.problem());
        if (again.getInt("TotalCoins") != 1234 || again.getFloat("SoundVolume", 0) != 0.25f ||
            again.getString("ModeName") != "Forklift")
            fault("a committed write was lost", file.string());
    }
    fs::remove_all(dir);
    return 0;
}
