#pragma once
// The behaviour on each garage vehicle: it turns the vehicle's contacts with the level into
// mission progress (collectibles, save points, hazards, the stage triggers of both modes), runs
// the hand-overs between vehicles, and holds everything that rides on the vehicle. Only the copy
// on the activated vehicle runs.
//
// One header, the .cpp split by concern:
//   PlayerObjects.cpp              lifecycle, trigger and collision dispatch, shared steps
//   PlayerObjects_stages.cpp       the "pick" and "drop" rows and the second mode's stage tags
//   PlayerObjects_handovers.cpp    cut-scene starts, oil filling, hand-overs, car carrier
//   PlayerObjects_second_mode.cpp  the dressing of a second-mode level and its operations

#include <glm/glm.hpp>
#include <string>

#include "platform/animation.hpp"
#include "platform/component.hpp"
#include "play/PlayerVehicle.hpp"

namespace hw {

class Collider;
class VehicleController;
class RigidBody;
class GamePlayScript;
class LevelDirector;

class PlayerObjects : public PlayerVehicle {
public:
    Ref<SceneObject> PlayerInnerCam;
    Ref<SceneObject> ParticleParent;
    Ref<SceneObject> TrailerParent;
    Ref<SceneObject> PropPosition;
    int LevelIndexForklift = 0, LevelIndexExcavator = 0;
    Ref<Animator> TruckTrailer;
    Ref<Animator> FishTrailer;
    Ref<Animator> TrailerOfCars;
    Ref<SceneObject> TankParent, TankPosition;
    Ref<SceneObject> TankPickup;
    Ref<SceneObject> TruckTank;
    Ref<SceneObject> TrailerFence1, TrailerFence2;
    Ref<SceneObject> FishParent, FishPosition, HelicopterPosition, HelicopterParent;
    Ref<SceneObject> Car1Pickup, Car2Pickup, Car1Object, Car2Object;
    Ref<SceneObject> Level13Car1Pickup, Level13Car2Pickup, Level13Car1Object, Level13Car2Object;
    Ref<SceneObject> WaterTankPosition, WaterTankParent, TrainPosition, TrainParent, WoodParent, WoodPosition,
        AccidentCarParent, AccidentCarPosition;
    Ref<SceneObject> ContainerParent, MedicalBoxParent, CementPipeParent;
    Ref<SceneObject> Spot_Light;
    int Range = 0;
    static PlayerObjects* instance;
    bool CheckCistern = false;
    Ref<SceneObject> CutSceneCamera;
    Ref<SceneObject> Plane_Trailer;
    Ref<SceneObject> SMLevel2ContainerParent, SMLevel2ContainerPosition;
    Ref<SceneObject> SMLevel5Wood;
    int ObstaclePower = 5;
    Ref<SceneObject> Firetruck_Trailer;
    Ref<SceneObject> SMLevel11Props, SMLevel14Props;
    Ref<SceneObject> Food_Trailer;
    Ref<SceneObject> Oil_Pipe;

    void describe(Schema& s) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onCollision(Collision& collision) override;

    // Small operations (also run as delayed calls under their names).
    void FreezeCar();
    void FreezeTruck();
    void FreezeTrailer();
    void ActiveParticle();
    void OnGameOver();
    void PlayerOnFail();
    void SetOffCheckpoint();
    void ObstacleDamageOff();
    void OnComplete();
    void OnLevelComplete();

    // Cut-scene starts, oil filling, returns to the truck.
    void AfetrCage();
    void AfterShark();
    void AfterHelicopter();
    void AfterOil();
    void AfterWaterTank();
    void AfterTrainEngine();
    void AfterWood();
    void AfterCementPipe();
    void AfterContainer();
    void AfterMedicalCrate();
    void CheckOil();
    void CheckOilFill();
    void PlayerReset();
    void SwitchToTruckAfterTrainLoad();
    void SwitchToTruckAfterWoodLoad();
    void SwitchToTruckAfterOilFill() override;
    void FoodTruckSwitch();
    void TrailerDrag() override;
    void FenceSetOff() override;
    void ActiveOil();
    void ActiveWater();

    // Hand-overs and the car carrier of first-mode levels 4 and 12.
    void Level2MidPoint();
    void SwitchToTruck();
    void Level10MidPoint();
    void ActiveForklift();
    void Level5MidPoint1();
    void ActiveLevel5Car1();
    void OnLevel5Car1Parking();
    void Level5MidPoint2();
    void ActiveLevel5Car2();
    void OnLevel5Car2Parking();
    void Level13MidPoint1();
    void ActiveLevel13Car1();
    void OnLevel13Car1Parking();
    void Level13MidPoint2();
    void ActiveLevel13Car2();
    void OnLevel13Car2Parking();
    void SwitchToTruckAfterCars();

    // Second mode.
    void CheckLevelsForSecondMode();
    void SecondModeAnimationOpen() override;
    void SecondModeAnimationClose();
    void OpenCutSceneCamera();
    void SecondModeLevel1MidPoint() override;
    void SecondModeLevel1Car2MidPoint();
    void SecondModeLevel1Car3MidPoint() override;
    void ActiveSecondModeLevel1Car1();
    void ActiveSecondModeLevel1Car2();
    void ActiveSecondModeLevel1Car3();
    void SecondModeCraneAnimationOpen();
    void SecondModeDetachTrailer();
    void SecondModeFuelToTruck();
    void SecondModeWaterToCar();
    // A pick-up met by a car the player drives counts as if the truck had met it.
    void collectPickup(SceneObject& pickup);
    void resetTrailer() override;

private:
    // ---- shared steps (PlayerObjects.cpp) ----
    GamePlayScript& game() const;
    void leaveFirstPersonView();
    void snapTo(const SceneObject& trigger);
    void rememberRespawnPoint(const SceneObject& trigger);
    void stopDrivingInput();
    void showStageText(const std::string& text);
    void showStageTextAndStop(const std::string& text);
    void showSecondModeStageText(const std::string& text);
    void cutSceneViewAt(const SceneObject& pose);
    void switchStageGroups(int off, int on);
    void setStageGroup(int n, bool active);
    void setFollowCamera(bool on);
    void resetCameraRig();
    void waterFail(RigidBody& body, VehicleController& vehicle);
    void levelFail();
    // False when the collectible was taken already (a second contact in the same step).
    bool collect(SceneObject& collectible, int scoreImage);
    void finish(SceneObject& trigger);
    void savePoint(SceneObject& trigger);
    VehicleController& ownVehicle() const;
    RigidBody& ownBody() const;
    SceneObject& truck() const;
    RigidBody& truckBody() const;
    VehicleController& truckVehicle() const;
    RigidBody& playerBody() const;
    VehicleController& playerVehicle() const;
    void freezeBody(RigidBody& body);
    void releaseBody(RigidBody& body);
    void placeAt(SceneObject& what, const SceneObject& pose);
    void spawnAtParticleParent(const std::string& templateName);
    void startLoadingScene();
    // The played level's director, through its level root: a missing one is one fault line, so
    // a level whose set piece is not built yet stops there and nothing crashes.
    LevelDirector* director(const char* step);
    // A place the director names, or nullptr with one fault line.
    SceneObject* directorObject(SceneObject* (LevelDirector::*place)(), const char* what);
    // Takes control: enable, can-control, camera target.
    void handTo(VehicleController& vehicle);
    void makeActivePlayerVehicle(VehicleController& vehicle);
    class Model_Trailer& trailerRig() const;
    void unfreezeTrailer();

    // ---- stage rows (PlayerObjects_stages.cpp) ----
    void pick(SceneObject& trigger);
    struct PickRow;
    static const PickRow* pickRow(int level);
    void pickFirstMode(SceneObject& trigger);
    void pickSecondMode(SceneObject& trigger);
    void drop(SceneObject& trigger);
    void dropFirstMode();
    void dropSecondMode();
    void food(SceneObject& trigger, int customer);
    void cistern(SceneObject& trigger);
    void firetruck(SceneObject& trigger);
    void fireCar1(SceneObject& trigger);
    void fireCar2(SceneObject& trigger);
    void onFork();
    void ActiveContainerForklift();

    // ---- car carrier (PlayerObjects_handovers.cpp) ----
    struct CarRow;
    static const CarRow& carRow(int level);
    void carPick(const SceneObject& truckPose, const char* print, const char* firstStep);
    void carText(const CarRow& row, const char* next);
    void firstCar(const CarRow& row);
    void firstCarParked(const CarRow& row, const char* next);
    void secondCar(const CarRow& row);
    void secondCarParked(const CarRow& row);
    void switchToTruckAfterLoad(bool turnOffStage1, bool oilTanker);

    // ---- second mode (PlayerObjects_second_mode.cpp) ----
    void handLevel0Car(int car);
};

}  // namespace hw
