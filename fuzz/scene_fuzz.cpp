// Any bytes as scene data: the input, cut at NUL bytes, is a scene file, a file it may include
// and two templates beside the real ones. A scene either starts whole and runs, or stops with
// a SceneError that names the file; nothing else may come out of the loader.

#include <cstdio>
#include <cstdlib>

#include "app/game.hpp"
#include "platform/engine.hpp"
#include "support.hpp"

namespace {

using namespace hwfuzz;

const fs::path& assets() {
    static fs::path root = makeAssets("scene-assets", {"scenes"});
    return root;
}

// HAULWORKS_FUZZ_VERBOSE=1 prints why each input stopped, to check what a seed reaches.
bool verbose() {
    static bool v = std::getenv("HAULWORKS_FUZZ_VERBOSE") != nullptr;
    return v;
}

void put(const fs::path& file, const std::vector<std::string_view>& parts, std::size_t i) {
    if (i < parts.size())
        writeFile(file, parts[i]);
    else
        fs::remove(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = assets();
    auto parts = splitParts(data, size, 4);
    fs::create_directories(root / "scenes" / "Fuzz");
    put(root / "scenes" / "Fuzz.json", parts, 0);
    put(root / "scenes" / "Fuzz" / "part.json", parts, 1);
    put(root / "templates" / "FuzzA.json", parts, 2);
    put(root / "templates" / "FuzzB.json", parts, 3);

    hw::Engine::Options options;
    options.assets = root;
    auto engine = hw::makeGameEngine(options);
    engine->log().setEcho(false);
    try {
        engine->loadSceneNow("Fuzz");
    } catch (const hw::SceneError& e) {
        if (verbose()) std::fprintf(stderr, "%s\n", e.what());
        return 0;
    }
    if (verbose()) std::fprintf(stderr, "started\n");
    for (int i = 0; i < 3 && engine->fatalError().empty(); ++i) engine->frame(1.0 / 60.0);
    engine->shutdown();
    return 0;
}
