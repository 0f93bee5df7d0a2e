#pragma once
// What the fuzz targets share: a scratch folder of the process, files written from the input,
// and an assets folder made of the real one with some folders of the target's own.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hwfuzz {

namespace fs = std::filesystem;

// The game's own assets folder.
fs::path realAssets();
// This process's scratch folder (in memory where the system has one), removed at exit.
const fs::path& scratch();
void writeFile(const fs::path& file, std::string_view bytes);
std::string readFile(const fs::path& file);
// The input cut at NUL bytes into at most `parts` pieces; the last piece keeps any further NULs.
std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size, std::size_t parts);
// An assets folder under the scratch folder: each real subfolder linked, except `own`, which
// are empty folders of the target's, and templates/, a folder of links to each real template
// (so a target may add templates of its own beside them).
fs::path makeAssets(const std::string& name, std::initializer_list<const char*> own);

}  // namespace hwfuzz
