/*
 * Sets up the map for the saved Forklift level and can switch its ground between snow and green.
 * onCreate publishes the instance and draws range; onStart then settles the light, reads the level
 * and adjusts houses and areas. ChangeToSnow and ChangeToGreen can be run by the scene data and
 * share dress for the common materials. They also share ownLooks_, where snow stores the materials
 * it covers so that green can put them back.
 */
#include "world/Countryside.hpp"

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "shell/save_keys.hpp"

namespace hw {

// Set from onCreate until onDestroy and null outside that span, so users have to check it.
Countryside* Countryside::instance = nullptr;

// The scene references are optional because the code below skips unbound ones. Levelindex and
// range are not, but startup overwrites both.
void Countryside::describe(Schema& s) {
    s.field("House0", House0, Binding::Optional);
    s.field("House1", House1, Binding::Optional);
    s.field("House2", House2, Binding::Optional);
    s.field("House3", House3, Binding::Optional);
    s.field("House4", House4, Binding::Optional);
    s.field("ArmyArea", ArmyArea, Binding::Optional);
    s.field("ArmyAreaReplacement", ArmyAreaReplacement, Binding::Optional);
    s.field("OilRefinery", OilRefinery, Binding::Optional);
    s.field("OilRefineryReplacement", OilRefineryReplacement, Binding::Optional);
    s.field("RailwayStation", RailwayStation, Binding::Optional);
    s.field("RailwayStationReplacement", RailwayStationReplacement, Binding::Optional);
    s.field("Construction", Construction, Binding::Optional);
    s.field("ConstructionReplacement", ConstructionReplacement, Binding::Optional);
    s.field("Levelindex", Levelindex);
    s.field("DLight", DLight, Binding::Optional);
    s.field("range", range);
    s.field("SnowGrass", SnowGrass, Binding::Optional);
    s.field("SnowRoad", SnowRoad, Binding::Optional);
    s.field("SnowMountain", SnowMountain, Binding::Optional);
    s.field("SnowTerrain", SnowTerrain, Binding::Optional);
    s.field("GreenGrass", GreenGrass, Binding::Optional);
    s.field("GreenRoad", GreenRoad, Binding::Optional);
    s.field("GreenMountain", GreenMountain, Binding::Optional);
    s.field("GreenTerrain", GreenTerrain, Binding::Optional);
    s.field("Trees", Trees, Binding::Optional);
    s.field("SnowTree", SnowTree, Binding::Optional);
    s.field("GreenTree", GreenTree, Binding::Optional);
    s.field("AllRoad", AllRoad, Binding::Optional);
    s.field("AllGrass", AllGrass, Binding::Optional);
    s.field("AllMountain", AllMountain, Binding::Optional);
    s.field("AllTerrain", AllTerrain, Binding::Optional);
    s.field("AllOffRoad", AllOffRoad, Binding::Optional);
    s.field("AllSnowCovered", AllSnowCovered, Binding::Optional);
    s.op("CheckStand", &Countryside::CheckStand);
    s.op("SetOffObjects", &Countryside::SetOffObjects);
    s.op("ChangeToSnow", &Countryside::ChangeToSnow);
    s.op("ChangeToGreen", &Countryside::ChangeToGreen);
}

// Drawn from a copy of the game's random source, moved on by the loads so far: each load gets
// its own draw, a run repeats for its seed, and the draws the rest of the game makes stay as
// they were (traffic, the bot).
void Countryside::onCreate() {
    instance = this;
    // Static, so the count survives scene reloads. The first load discards one value, the second
    // two, and so on; a forced weather still counts as a load.
    static std::uint64_t loads = 0;
    std::mt19937_64 draw = engine().random();
    draw.discard(++loads);
    const int forced = engine().weather();
    // A forced value of 0 to 3 is used as it is; any other, such as -1 or 4, falls back to the
    // draw.
    range = forced >= 0 && forced <= 3 ? forced : std::uniform_int_distribution<int>(0, 3)(draw);
}

void Countryside::onStart() {
    // The play controller's light wins over the one bound in the scene data; the scene's sun is
    // looked up only when neither is there.
    if (GamePlayScript* gps = GamePlayScript::instance; gps && gps->DirectionalLight.bound())
        DLight = gps->DirectionalLight;
    if (!DLight.get()) DLight.reset(Light::sun(engine().scene()));
    // Must come before the two calls below, since both choose their row by Levelindex.
    Levelindex = engine().saves().getInt(keys::LevelIndexForklift);
    hideHouses();
    CheckStand();
}

void Countryside::onDestroy() {
    // A newer instance may already have registered itself; clearing without this check would wipe
    // it out.
    if (instance == this) instance = nullptr;
}

namespace {
void show(Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get()) p->setActive(on);
}
}  // namespace

// Only ever hides, so a house not named in the level's row keeps its scene state. Unlike
// CheckStand, this also has rows for levels above 9.
void Countryside::hideHouses() {
    switch (Levelindex) {
        case 4:
            show(House2, false);
            break;
        case 5:
            show(House1, false), show(House0, false);
            break;
        case 8:
        case 10:
        case 12:
            show(House1, false);
            break;
        case 11:
            show(House0, false), show(House4, false);
            break;
        case 13:
            show(House3, false);
            break;
        case 14:
            show(House1, false), show(House2, false);
            break;
        default:
            break;
    }
}

void Countryside::CheckStand() {
    // The later levels keep the map's areas as it stands.
    if (Levelindex > 9) return;
    // With all four areas off first, each row names just its own. For index 5 the refinery comes
    // back on and its replacement goes off; indexes 0, 2, 4, 8 and 9 have no row, so all four stay
    // off.
    SetOffObjects();
    switch (Levelindex) {
        case 1:
        case 3:
            show(ArmyArea, true), show(ArmyAreaReplacement, false);
            break;
        case 5:
            show(OilRefinery, true), show(OilRefineryReplacement, false);
            break;
        case 6:
            show(Construction, true), show(ConstructionReplacement, false);
            break;
        case 7:
            show(RailwayStation, true), show(RailwayStationReplacement, false);
            break;
        default:
            break;
    }
}

// Leaves the replacements alone; CheckStand hides one only when it shows the matching area.
void Countryside::SetOffObjects() {
    show(ArmyArea, false);
    show(OilRefinery, false);
    show(RailwayStation, false);
    show(Construction, false);
}

// A null argument means that group keeps its present look, so a partly bound set of materials
// changes only what it can. Unbound renderers in the lists are skipped too.
void Countryside::dress(Material* road, Material* grass, Material* mountain, Material* terrain, Texture* tree) {
    if (Trees.get() && tree) Trees->setMainTexture(*tree);
    auto give = [](std::vector<Ref<MeshRenderer>>& list, Material* m) {
        if (!m) return;
        for (auto& r : list)
            if (MeshRenderer* mr = r.get()) mr->setMaterial(m);
    };
    give(AllRoad, road);
    give(AllGrass, grass);
    give(AllMountain, mountain);
    give(AllTerrain, terrain);
    // Off-road pieces have no material of their own and follow the terrain.
    give(AllOffRoad, terrain);
}

void Countryside::ChangeToSnow() {
    dress(SnowRoad.get(), SnowGrass.get(), SnowMountain.get(), SnowTerrain.get(), SnowTree.get());
    if (!SnowGrass.get()) return;
    for (auto& r : AllSnowCovered) {
        MeshRenderer* mr = r.get();
        if (!mr) continue;
        // Records a renderer's material only the first time. Without this, a second ChangeToSnow
        // in a row would store the snow material as the renderer's own, and ChangeToGreen could no
        // longer bring back the real one.
        bool kept = std::any_of(ownLooks_.begin(), ownLooks_.end(), [&](auto& own) { return own.first.get() == mr; });
        if (!kept) ownLooks_.emplace_back(Ref<MeshRenderer>(mr), Ref<Material>(mr->material.get()));
        mr->setMaterial(SnowGrass.get());
    }
}

void Countryside::ChangeToGreen() {
    dress(GreenRoad.get(), GreenGrass.get(), GreenMountain.get(), GreenTerrain.get(), GreenTree.get());
    // These renderers return to their individual materials, not to a shared green one. Any
    // destroyed since are skipped.
    for (auto& [mr, own] : ownLooks_)
        if (mr.get()) mr->setMaterial(own.get());
    // Emptied so that the next snow records the materials worn at that time.
    ownLooks_.clear();
}

}  // namespace hw
