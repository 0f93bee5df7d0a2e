#pragma once
// Chaos play: while the bot plays a level, a second pair of hands presses the player's own
// buttons at random moments drawn from a seed (pause then resume, the objective then OK, the
// camera button or C, reset, respawn, the hand brake, the horn, the seat belt, the radio, and
// now and then restart from the pause panel), more often while the game holds the vehicle (a
// hand-over, a loading scene). Every frame it checks what must hold however the buttons are
// pressed, and writes one line per failure naming the level, the seed, the game time and the
// press that came before it. The run's end is judged too: a level must be won, or lost only to
// the clock.
//
// One per engine, an engine system beside the bot: Chaos::attach(engine, seed).

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <string>
#include <vector>

#include "bot/bot.hpp"
#include "platform/engine.hpp"
#include "platform/ref.hpp"

namespace hw {
class Button;
class Scenario;
class SceneObject;
}  // namespace hw

namespace hw::bot {

class Chaos : public EngineSystem {
public:
    Chaos(Engine& engine, std::uint64_t seed);
    static Chaos& attach(Engine& engine, std::uint64_t seed);
    static Chaos* of(Engine& engine);

    std::uint64_t seed() const { return seed_; }
    const std::vector<std::string>& failures() const { return failures_; }
    int presses() const { return presses_; }
    int restarts() const { return restarts_; }
    // The run judged at its end: empty when it held, else the first failure's line.
    std::string verdict(const Report& report) const;

    void physicsStep(double dt) override;
    void animate(double dt) override;
    void sceneEnding(Scene&) override;
    void sceneStarted(Scene&) override;

private:
    enum class Act { Pause, Info, Camera, CameraKey, Reset, Respawn, HandBrake, Horn, SeatBelt, Radio, Restart };
    struct Follow {  // the second half of a press: resume, OK, let go, restart
        std::string path;
        double at = -1;  // real time
        bool release = false;
    };

    void press();
    void follow();
    bool click(const std::string& path, bool hold = false);
    Button* pressable(const std::string& path) const;
    bool covered() const;
    bool gameHolds() const;
    void check();
    void fail(const std::string& what);
    void scheduleNext();
    double levelTime() const;
    std::string lastPress() const;

    Engine& engine_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    std::string level_;  // "Forklift 3", "taxi ride"
    double nextPress_ = -1;
    std::vector<Follow> follows_;
    bool keyDown_ = false, keyWanted_ = false;
    bool restartPending_ = false, endShownAtRestart_ = false;
    int presses_ = 0, restarts_ = 0;
    std::string lastPress_;
    bool trace_ = false;  // HAULWORKS_CHAOS_TRACE=1: a line per press
    double lastPressAt_ = 0;
    std::vector<std::string> failures_;
    std::vector<std::string> seen_;  // each kind of failure once per level run

    // The level as it stood.
    bool inPlay_ = false;
    double levelStart_ = 0;
    int scoreAtStart_ = 0, unlockAtStart_ = 0, unlockAtFail_ = 0;
    bool failShown_ = false, completeShown_ = false;
    double panelStuckSince_ = -1, controlsMissingSince_ = -1;
    const SceneObject* handOverTruck_ = nullptr;
    float handOverX_ = 0, handOverZ_ = 0;
    float levelReach_ = 0;  // how far from where the level put the vehicle it may go, m
    glm::vec2 reachFrom_{0};
    double botLimit_ = 0;
};

// The scenario command `chaos SEED` (before `autoplay`) and `expect calm` (after it: no
// invariant failed and the level ended as chaos play allows).
void addChaosCommands(Scenario& scenario);

}  // namespace hw::bot
