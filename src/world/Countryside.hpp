#pragma once
// Dresses the first-mode map for the level being played: hides the houses that stand in that
// level's way, shows the special area it needs (army camp, refinery, building site, railway
// station) in place of the ordinary scenery there, and swaps the ground, road, hill and tree
// looks between the green and the snow set when the weather asks.
//
// `range` is the load's weather (0 clear, 1 thunderstorm, 2 snow, 3 night), drawn on creation;
// `SnowyCam` and the player's truck read it. The engine's `weather` option (--weather) fixes it.

#include <vector>

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/render.hpp"

namespace hw {

class Countryside : public Behaviour {
public:
    static Countryside* instance;

    Ref<SceneObject> House0, House1, House2, House3, House4;
    Ref<SceneObject> ArmyArea, ArmyAreaReplacement;
    Ref<SceneObject> OilRefinery, OilRefineryReplacement;
    Ref<SceneObject> RailwayStation, RailwayStationReplacement;
    Ref<SceneObject> Construction, ConstructionReplacement;
    int Levelindex = 0;
    Ref<Light> DLight;
    int range = 0;
    Ref<Material> SnowGrass, SnowRoad, SnowMountain, SnowTerrain;
    Ref<Material> GreenGrass, GreenRoad, GreenMountain, GreenTerrain;
    Ref<Material> Trees;
    Ref<Texture> SnowTree, GreenTree;
    std::vector<Ref<MeshRenderer>> AllRoad, AllGrass, AllMountain, AllTerrain, AllOffRoad;
    // Open ground with a look of its own (farm fields, lawns): snowed over like the grass in snow,
    // given back its own look in the green set.
    std::vector<Ref<MeshRenderer>> AllSnowCovered;

    void CheckStand();
    void SetOffObjects();
    void ChangeToSnow();
    void ChangeToGreen();

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    // The houses a level hides, by the table of levels.
    void hideHouses();
    void dress(Material* road, Material* grass, Material* mountain, Material* terrain, Texture* tree);
    // The snow-covered ground's own materials, kept while the snow lies on it.
    std::vector<std::pair<Ref<MeshRenderer>, Ref<Material>>> ownLooks_;
};

}  // namespace hw
