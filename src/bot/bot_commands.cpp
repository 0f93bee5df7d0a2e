/*
 * Lets a scenario script run the level-playing bot and test what came of it. A run command
 * attaches the bot to the engine, starts it and advances frames until it stops playing, and the
 * expect commands then read the report left on that same bot. An expect therefore has to follow a
 * run, and a test goal has to be set before the run it is meant for.
 */
#include "bot/bot_commands.hpp"

#include <cmath>
#include <cstdio>

#include "bot/bot.hpp"
#include "platform/scenario.hpp"

namespace hw {

namespace {

using Line = Scenario::Line;

// Compares the last run's outcome with the wanted one, passing the report's text as what really
// happened. A bot that is absent or still at Playing has no result to compare, so that is an error
// in the script, not a failed check.
void expectOutcome(Scenario& sc, const Line& l, bot::Outcome want) {
    Scenario::arity(l, 1, 1);
    bot::Bot* b = bot::Bot::of(sc.engine());
    if (!b || !b->finished()) sc.error(l, "expect " + l.words[1] + " needs an autoplay before it");
    const bot::Report& r = b->report();
    sc.check(l, r.outcome == want, std::string("the bot to have ") + bot::outcomeName(want), r.text());
}

}  // namespace

void addBotCommands(Scenario& scenario) {
    scenario.addCommand("autoplay-goal", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 2, 3);
        sc.ensureScene();
        float x = static_cast<float>(Scenario::number(l, l.words[1]));
        float z = static_cast<float>(Scenario::number(l, l.words[2]));
        float r = l.words.size() > 3 ? static_cast<float>(Scenario::number(l, l.words[3])) : 8.f;
        // Written as a negation so that NaN is refused along with zero and negatives.
        if (!(r > 0)) sc.error(l, "autoplay-goal takes a radius above 0");
        bot::Bot::attach(sc.engine()).setTestGoal(glm::vec3(x, 0, z), r);
    });

    scenario.addCommand("autoplay", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 1, 2);
        double seconds = Scenario::number(l, l.words[1]);
        if (!(seconds > 0)) sc.error(l, "autoplay takes a positive number of seconds");
        if (l.words.size() > 2 && l.words[2] != "casual")
            sc.error(l, "autoplay takes 'casual' or nothing after the seconds");
        sc.ensureScene();
        bot::Bot& b = bot::Bot::attach(sc.engine());
        // The bot keeps this setting across runs, so a plain autoplay has to switch it off again.
        b.setCasual(l.words.size() > 2);
        b.start(seconds);
        // The bot ends itself by its game-time limit; the frame bound holds a clock that stands still.
        long cap = static_cast<long>(std::ceil(seconds / sc.frameDelta())) * 4 + 1000;
        // For 10 s at 0.25 s a frame the cap is 40 * 4 + 1000 = 1160 frames.
        for (long i = 0; i < cap && b.playing(); ++i) {
            sc.advanceFrames(1);
            if (sc.engine().device().quitRequested) break;
        }
        // Still playing here means the cap ran out or the device asked to quit.
        if (b.playing()) b.stop();
        // A test goal serves one run; left set, it would steer the next autoplay too.
        b.setTestGoal(std::nullopt);
        const bot::Report& r = b.report();
        std::printf("%s: autoplay: %s (%d plans, %d recoveries, %d clicks)\n", l.where().c_str(), r.text().c_str(),
                    r.plans, r.recoveries, r.clicks);
    });

    scenario.addExpect("won", [](Scenario& sc, const Line& l) { expectOutcome(sc, l, bot::Outcome::Won); });
    scenario.addExpect("lost", [](Scenario& sc, const Line& l) { expectOutcome(sc, l, bot::Outcome::Lost); });
    scenario.addExpect("reached", [](Scenario& sc, const Line& l) { expectOutcome(sc, l, bot::Outcome::Reached); });
    scenario.addExpect("stuck", [](Scenario& sc, const Line& l) { expectOutcome(sc, l, bot::Outcome::Stuck); });
}

}  // namespace hw
