#pragma once
// The controller of the play scene: sets up the saved level of the saved mode, runs its clock,
// points and filling bars, ends it in failure or completion, and carries every button of the
// play screen. Mission behaviours reach the running level through `instance`.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.hpp"
#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/render.hpp"
#include "platform/ui.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_camera.hpp"
#include "play/LevelData.hpp"

namespace hw {

class PlayerVehicle;
class LevelDirector;

class GamePlayScript : public Behaviour {
public:
    // A raw pointer that owns nothing. Code that cannot work without a controller goes through
    // current(), which faults instead of handing on a null.
    static GamePlayScript* instance;
    // `instance`, or a fault when the scene has no controller.
    static GamePlayScript& current();

    Ref<Light> DirectionalLight;
    Ref<Toggle> MusicBtnToggle;
    Ref<SceneObject> MusicBar, MusicBarLeftIcon;
    Ref<SceneObject> SpeedWaring;
    int GameScore = 0;
    int PlayerHealth = 0;
    int OilCounter = 0, WaterCounter = 0;
    Ref<Material> Mode1Skybox, Mode2Skybox;
    std::string Music1, Music2, Music3, Music4;
    std::string YouWin, YouLose;
    std::vector<std::string> SpellParticle;  // template names
    std::string LifeParticle;                // template name
    Ref<SceneObject> Checkpoint;
    float LerpSpeed = 1;
    bool CheckComplete = false;
    float ScoreBonus = 0, TimeBonus = 0, TotalBonus = 0;
    float TotalScoreBonus = 0, TotalTimeBonus = 0, GameTotalBonus = 0;
    Ref<Text> CoinBonusText, TimeBonusText, TotalBonusText;
    std::string CoinHit, ClickPlay, ClickBack, ClickBtn;
    Ref<AudioSource> ButtonsSound, MusicSound;
    Ref<AudioSource> CarHorn, SeatBeltAlarm, EngineStart;
    Ref<AudioSource> TollPlazaSound, SavePointSound, ForkLiftSound, ObstacleHitSound;
    Ref<Text> LevelTimerText, LoadingText, StatementText, ScoreText, LevelNumText, PlayerHealthText, MidStatementText;
    int LevelIndexForklift = 0, LevelIndexExcavator = 0;
    int CarIndex = 0;
    int QIndex = 0;
    int UnlockIndex = 0;
    Ref<SceneObject> LoadingPanel, LoadingPanel1;
    Ref<SceneObject> ObjectivePanel, PausePanel, GameOverPanel, GameCompletePanel;
    Ref<SceneObject> CameraDrag;
    Ref<SceneObject> LevelNumBar;
    Ref<SceneObject> Player;
    Ref<SceneObject> Level;
    Ref<SceneObject> FadeImage;
    Ref<SceneObject> DriveCarCamera, DriveCameraDrag, DriveControl, DriveCarCameraComponent;
    bool CheckForkUp = false, CheckForkDown = false, CheckForkRight = false, CheckForkLeft = false;
    std::vector<LevelData> GameLevel, GameLevelExcavator;
    float GameTime = 0;
    std::vector<Ref<SceneObject>> ScoreCoinsImages;
    bool TimerStart = false;
    Ref<Slider> slider;
    Ref<VehicleCamera> CarCamera;
    std::string LevelStatementString, MidStatementString;
    std::vector<Ref<AudioSource>> CoinSoundEffect;
    std::vector<Ref<SceneObject>> PlayersPosition;
    Ref<Slider> SoundSlider, MusicSlider;
    Ref<Slider> OilSlider, WaterSlider;
    bool checkoilslider = false, checkwaterslider = false;
    Ref<Text> OilSliderText, WaterSliderText;
    int CoinScore = 0;
    Ref<SceneObject> DriveControl_Buttons;
    Ref<SceneObject> StartButton, StartButtonPanel, StartButtonLightRed, StartButtonLightBlue;
    Ref<SceneObject> MusicLeftBtn, MusicRightBtn, MusicPlay, MusicPause;
    Ref<SceneObject> BeltAlarm;
    Ref<SceneObject> UICamera;
    std::vector<Ref<SceneObject>> TotalCars;
    int VehicleIndex = 0;
    Ref<SceneObject> Level2TruckPosition, Level5TruckPosition, Level13TruckPosition;
    Ref<VehicleController> LevelTank, Level5Car1, Level5Car2, Level10Forklift, Level13Car1, Level13Car2;
    Ref<SceneObject> DummyTank, DummyForklift;
    Ref<SceneObject> Oil_Drop, Level6cutScenePosition, SMLevel12Oil_Drop;
    Ref<SceneObject> CutSceneCamera;
    Ref<Material> TruckTrailer;
    Ref<Texture> SimpleTruckTrailer, ArmyTruckTrailer;
    Ref<SceneObject> LevelMidStatement;
    glm::vec3 originalPos{0};
    Ref<SceneObject> ResetBtn, CameraBtn;
    Ref<Toggle> ControlBtn;
    Ref<SceneObject> ThunderStorm, MidNight;
    Ref<SceneObject> GameWindSound, GameOverSound;
    Ref<SceneObject> Level10ForkPick, Fork_Control, UpHand, DownHand;
    Ref<Animator> ForkUpAnim, ForkDownAnim;
    Ref<SceneObject> FirstModeEnvironment;
    std::vector<Ref<SceneObject>> Level1DummyCars, Level1CarArrows, Level1CarPickups;
    std::vector<Ref<VehicleController>> Level1PlayerCars;
    std::vector<Ref<SceneObject>> Level1CarsPositions, CutSceneCameraPosition;
    Ref<SceneObject> SecondModeEnvironment;
    Ref<Animator> Level1TruckTrailer;
    Ref<SceneObject> AnimationOpenPanel, AnimationClosePanel;
    Ref<SceneObject> Car2Parent;
    Ref<SceneObject> SecondModeLevelMidStatement;
    std::string SecondModeMidStatementString;
    Ref<Text> SecondModeMidStatementText;
    Ref<SceneObject> Level3CargoBox, Air_Plane;
    std::vector<Ref<VehicleController>> Level3PlayerCars;
    std::vector<Ref<SceneObject>> Level3DummyCars;
    Ref<SceneObject> Level3CarArrows;
    std::vector<Ref<SceneObject>> Level3CarPickups;
    std::vector<Ref<SceneObject>> Level3CarsPositions, Level3CargoBoxDummyCars, Level3CutSceneCameraPosition;
    Ref<Animator> SMCraneLevel2;
    Ref<SceneObject> CraneAnimationDownPanel, CraneAnimationRightPanel, SMLevel2CraneCamera;
    Ref<SceneObject> SMLevel2TruckPosition, SMLevel4TruckPosition, SMLevel6TruckPosition;
    Ref<SceneObject> SMLevel5CutScenePosition, SMLevel6CutScenePosition, SMLevel12CutScenePosition,
        SMLevel13CutScenePosition;
    Ref<SceneObject> DetachTrailerPanel, CisternHand;
    Ref<Slider> ObstacleSlider;
    Ref<SceneObject> ObstacleDamage;
    Ref<VehicleController> SMLevel8ForkLift, SMLevel13ForkLift;
    Ref<SceneObject> ForliftUpPanel, ForliftDownPanel;
    Ref<Animator> ForkliftAnim, Level13ForkliftAnim;
    Ref<SceneObject> Car1FireParticle, Car2FireParticle;
    Ref<SceneObject> SMLevel9TruckPosition1, SMLevel9TruckPosition2, SMLevel12TruckPosition, SMLevel13TruckPosition;
    Ref<Animator> SMLevel13_Plane_Trailer;
    Ref<SceneObject> RampOpenPanel, RampClosePanel;
    // The failure panel's line saying why; `FailReason` is what the failing step gave.
    Ref<Text> FailReasonText;
    // The level-complete panel's best-time line, and what the played level counts toward: the
    // clock at the start, the mode as saved and the level index (-1: no best kept, the taxi ride).
    Ref<Text> BestText;
    float StartTime = 0;
    std::string BestMode;
    int BestLevel = -1;
    bool BestIsNew = false;
    void keepBestRun();
    std::string FailReason;
    static constexpr const char* kTimeRanOut = "THE TIME RAN OUT";
    static constexpr const char* kFellInWater = "THE VEHICLE FELL IN THE WATER";
    static constexpr const char* kNoLivesLeft = "NO LIVES LEFT";
    static constexpr const char* kLoadDamaged = "THE LOAD WAS DAMAGED";
    static constexpr const char* kVehicleLost = "THE VEHICLE LEFT THE ROAD";

    // How the level stands: once won or lost it stays so.
    enum class Outcome { Playing, Won, Lost };
    Outcome outcome = Outcome::Playing;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onDestroy() override;

    // Set-up and the start of a level (GamePlayScript_setup.cpp).
    void CheckLevelsForklift(int levelnum);
    void CheckLevelsExcavator(int levelnum);
    void CheckCarCamera(int carnum);
    void CameraForTruck();
    void CameraForCars();
    void CameraForTruckForCars();
    void CameraForFishTanker();
    void CameraForTrainTruck();
    void CameraForExcavator();
    void CameraForOilTanker();
    void CameraOnlyTruck();
    void CameraForForklift();
    void CameraForPlaneTrailer();
    void CameraForFoodTrailer();
    void CameraForArmyTank();
    void SecondModeCameraForCars();
    void CameraForFiretruck();
    void OnGameStart();
    void StartBtnOff();
    void SetOff();
    void ObjectiveOk();
    void ActiveControl();
    void ActiveControlLevel8ForkLift();
    void SetOffCisternHand();

    // The running level and the ways out (GamePlayScript_flow.cpp).
    static std::string clockText(float seconds);
    void JobDone();
    void setFailReason(const std::string& reason);
    std::string failReason() const;
    void GameTimer();
    void GameOver();
    // The end panels lead out of the level: the HUD's pause and info buttons go away under them.
    void hideHudButtons();
    void GameComplete();
    void AfterDetach();
    void ForNextLevel();
    void OnComplete();
    void CheckScoreBonus();
    void CheckTimeBonus();
    void CheckTotalBonus();
    void OnCoinScore();
    void OnStarScore();
    void OnGiftScore();
    void OnDimondScore();
    void OnGoldScore();
    void PauseBtn();
    void ResumeBtn();
    void RestartBtn();
    void ActiveRestart();
    void GarageBtn();
    void ActiveGarage();
    void HomeBtn();
    void NextBtn();
    Routine LoadingProgress(float maxLoadingTime);
    Routine LoadScene(float maxLoadingTime);
    void PlayClickSound();
    void BackClickSound();
    void BtnClickSound();
    void CoinSound();

    // In-level controls (GamePlayScript_controls.cpp).
    void SeatbeltAlarmBtn();
    void HandBreakDown();
    void HandBreakUp();
    void CarHornBtn();
    void ChangeControl();
    void MusicBtn();
    void MusicBarBtn();
    void OffMusicBar();
    void MusicNextBtn();
    void MusicPreviousBtn();
    void MusicPlayBtn();
    void MusicPauseBtn();
    void MusicState();
    void RespwanPlayerBtn();
    void RespawnPlayer();
    void RefreshPlayer();
    void ResetPlayerPosition();
    void SecondModeLevel1Cars();
    void SecondModeLevel3Cars();
    void CheckDownForkDownBtn();
    void CheckDownForkUpBtn();
    void CheckUpForkDownBtn();
    void CheckUpForkUpBtn();
    void CheckDownForkRightDownBtn();
    void CheckDownForkRightUpBtn();
    void CheckDownForkLeftDownBtn();
    void CheckDownForkLeftUpBtn();
    void SMForkliftUpBtnOnDown();
    void SMForkliftUpBtnOnUp();
    void SMForkliftDownBtnOnDown();
    void SMForkliftDownBtnOnUp();
    void SMCraneDownBtn();
    void SMCraneUpBtn();
    void SMCraneRightBtnDown();
    void SMCraneRightBtnUp();
    void OpenAnimationBtn();
    void CloseAnimationBtn();
    void CheckLevelAfterCargoBoxAnimation();
    void ActiveOpenBtn();
    void OnCompleteSMLevel3();
    void DetachTrailer();
    void RampOpenBtn();
    void OnRampOpen();
    void RampCloseBtn();
    void OnRampClose();
    void ForNextProps();

    // Objective texts (GamePlayScript_setup.cpp).
    void CheckObjectiveStatement();
    void SecondModeCheckObjectiveStatement();
    void InfoBtn();

    // The level root of a table entry, or nullptr (with one log line) when the index or the
    // record does not lead to one.
    SceneObject* levelRoot(const std::vector<LevelData>& table, int index, const char* mode) const;
    // Stage group n of the played level of the saved mode, or nullptr.
    SceneObject* stageGroup(int n) const;
    // The played level's director (its root's `LevelRoot.Director`), or nullptr with one fault
    // line naming `caller` and the step it wanted.
    LevelDirector* levelDirector(const std::string& caller, const char* step) const;
    // The behaviour on the chosen garage vehicle: nullptr when there is none, or (the second)
    // an EmptyRefError.
    PlayerVehicle* findPlayerVehicle() const;
    PlayerVehicle& playerObjects() const;

    // The vehicle the player drives now: the follow camera's, else `Player`.
    SceneObject* drivenVehicle() const;
    // A vehicle handed to the player respawns where it was handed over (or at a save point of
    // its own); the garage truck keeps its save points and the level's start.
    void rememberRespawn(SceneObject& vehicle, glm::vec3 position, glm::quat rotation);

private:
    bool taxiMode() const;
    bool firstMode() const;
    bool secondMode() const;
    void setUpMode(bool first);
    void setUpTaxi();
    void applySettings();
    void backKey();
    void typeObjective(const std::string& text);
    void showBonus(const Ref<Text>& text, float value);
    void fillStep(int& counter, Ref<Slider>& bar, Ref<Text>& text);
    void oilStep();
    void waterStep();
    void releaseChosenVehicle();
    void playOnOwnSource(const std::string& clip);
    static void holdLever(Ref<Animator>& controller, const char* parameter, bool held);
    static Animator& animatorOf(const Ref<SceneObject>& holder);
    static VehicleController& vehicleOf(const Ref<SceneObject>& holder);
    static RigidBody& bodyOf(const Ref<SceneObject>& holder);
    void setFollowCamera(bool on);
    void setPlayerEngine(bool running);
    void setPlayerFrozen(bool frozen);
    SceneObject& chosenVehicle() const;
    static void raise(VehicleController& v, float metres, glm::vec3& scratch);
    void setCameraPreset(float distance, float height, const float* verticalOffset);

    void respawnAt(SceneObject& vehicle, glm::vec3 position, glm::quat rotation);
    void noteDrivenVehicle();

    struct PauseState {
        bool clock = false, frozen = false, engine = false, held = false;
    } paused_;
    // What the objective shown again took away, given back by its OK.
    struct InfoState {
        bool clock = false, controls = false, held = false;
    } info_;
    bool completeShown = false;
    bool leaving_ = false;  // a way out was chosen: the scene is going
    struct RespawnPoint {
        const SceneObject* vehicle;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<RespawnPoint> respawnPoints_;
    const SceneObject* lastDriven_ = nullptr;

    // A member because LoadScene hands it to a routine that goes on running after the call has
    // returned; a local would be gone by then.
    std::shared_ptr<AsyncSceneLoad> async;
    // Index of the chosen track, 0 for Music1 up to 3 for Music4. MusicState ignores values
    // outside that range.
    int musicbtncounter = 0;
    int musicbtnmin = 0;
    int musicbtnmax = 3;
    // True while the seat belt button still has a reward to give; the first accepted press clears
    // it.
    bool seatbeltcheck = false;
    // Whether music is wanted. It outlasts a change of track, so a track chosen while paused stays
    // silent until the play button is pressed.
    bool MusicStatus = true;
};

}  // namespace hw
