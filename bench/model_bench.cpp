// Reading the model files: every .glb of assets/models parsed from memory into the game's axes
// with its levels of detail, as the first load of a run does (later loads share the parsed files),
// and the levels of detail alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/game.hpp"
#include "platform/model.hpp"

namespace {

struct File {
    std::string name;
    std::vector<unsigned char> bytes;
};

std::vector<File> modelFiles() {
    std::vector<File> files;
    for (auto& e : std::filesystem::directory_iterator(hw::defaultAssets() / "models"))
        if (e.path().extension() == ".glb") {
            std::ifstream in(e.path(), std::ios::binary);
            files.push_back({e.path().stem().string(), {std::istreambuf_iterator<char>(in), {}}});
        }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    return files;
}

void BM_ParseEveryModel(benchmark::State& st) {
    auto files = modelFiles();
    for (auto _ : st)
        for (const File& f : files) benchmark::DoNotOptimize(hw::parseModel(f.bytes, f.name, f.name));
    st.counters["files"] = double(files.size());
}
BENCHMARK(BM_ParseEveryModel)->Unit(benchmark::kMillisecond);

void BM_DetailLevelsOfEveryModel(benchmark::State& st) {
    std::vector<hw::ModelAsset> assets;
    for (const File& f : modelFiles()) assets.push_back(*hw::parseModel(f.bytes, f.name, f.name));
    for (auto _ : st)
        for (hw::ModelAsset& a : assets) hw::makeDetailLevels(a);
}
BENCHMARK(BM_DetailLevelsOfEveryModel)->Unit(benchmark::kMillisecond);

}  // namespace
