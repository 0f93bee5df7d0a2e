// Triangles a model of each kind may draw (the whole file, each node's mesh once per node),
// found by the file's name: "truck1" is a truck, "landmark_docks" a landmark.
#pragma once

#include <string_view>

namespace hw::test {

struct ModelBudget {
    const char* prefix;
    int triangles;
};

// A landmark file holds the pieces of several places (the signs' names, one node each), a
// building one a whole block with its façades. Cranes and the airplane are big but stand alone
// in a scene; a person stays a few hundred triangles per figure (a file may hold several outfits).
inline constexpr ModelBudget modelBudgets[] = {{"truck", 8000},    {"trailer", 5000},  {"car", 3000},   {"prop", 2000},
                                               {"landmark", 4000}, {"building", 3000}, {"crane", 6000}, {"plane", 5000},
                                               {"person", 2400},   {"forklift", 3000}, {"tank", 6000}};

// The budget of the model named `name`, or null for a name of no known kind.
inline const ModelBudget* modelBudget(std::string_view name) {
    const ModelBudget* found = nullptr;
    for (const ModelBudget& b : modelBudgets)
        if (name.substr(0, std::string_view(b.prefix).size()) == b.prefix) found = &b;
    return found;
}

}  // namespace hw::test
