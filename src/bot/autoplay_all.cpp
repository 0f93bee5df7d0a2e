/*
 * Runs the bot through the levels one after another and gathers the results in a table, an
 * optional JSON report and an exit status. runAutoplayAll reads the list of winnable levels, picks
 * the levels to play and calls play for each, which makes an engine of its own so that no level
 * inherits another's state. play writes the level choice into the saves, loads the scene, lets the
 * bot drive frame by frame and condenses its report into a Row. What counts as a failure depends
 * on the run: a listed level not won, or, under chaos, a level that did not stay calm.
 */
#include "bot/autoplay_all.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bot/bot.hpp"
#include "bot/chaos.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "play/GamePlayScript.hpp"
#include "play/OnComplete.hpp"

namespace hw::bot {

std::vector<LevelId> readLevelList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the level list");
    std::vector<LevelId> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string mode, extra;
        int index = -1;
        // Blank lines and lines holding only a comment have no first word and are skipped, though
        // they still count for the line number in the error.
        if (!(words >> mode)) continue;
        // Exactly two words are accepted, so a third one, as in "Excavator 3 x", is refused just
        // like a level of 15.
        if (!(words >> index) || (words >> extra) || (mode != "Forklift" && mode != "Excavator") || index < 0 ||
            index > 14)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": expected a mode (Forklift or Excavator) and a level 0 to 14");
        out.push_back({mode, index});
    }
    return out;
}

namespace {

// The result of one level. The outcome is the bot's own word for it, or "error", or under chaos
// "calm" or "chaos", and the callers compare these strings exactly.
struct Row {
    LevelId level;
    std::string outcome, why;
    double seconds = 0;
    int stars = 0, coins = 0;
    double wallMs = 0;
    int plans = 0, recoveries = 0, clicks = 0;
};

std::string jsonEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        // Control characters become spaces instead of escapes. The cast to unsigned keeps bytes of
        // multi-byte UTF-8 characters, negative where char is signed, from being taken for control
        // characters.
        if (c == '"' || c == '\\')
            o += '\\', o += c;
        else if (static_cast<unsigned char>(c) < 0x20)
            o += ' ';
        else
            o += c;
    }
    return o;
}

Row play(const LevelId& id, const AutoplayAllOptions& opt, const EngineMaker& make) {
    Row row{id};
    auto wallStart = std::chrono::steady_clock::now();
    auto engine = make(opt.seed);
    engine->log().setEcho(false);
    auto& saves = engine->saves();
    // The mode, level and vehicle must be in the saves before the scene is loaded, as this is how
    // the choice is handed to the game.
    saves.setString("ModeName", id.mode);
    saves.setInt(id.mode == "Forklift" ? "LevelIndexForklift" : "LevelIndexExcavator", id.index);
    saves.setInt("Vehicle", 0);
    try {
        engine->loadSceneNow("TaxiGamePlay");
    } catch (const std::exception& e) {
        row.outcome = "error";
        row.why = e.what();
        return row;
    }
    GamePlayScript* gps = GamePlayScript::instance;
    double clock = 0;
    if (gps) {
        const auto& table = id.mode == "Forklift" ? gps->GameLevel : gps->GameLevelExcavator;
        // A level beyond the table leaves the clock at 0, and the floor of 60 seconds below then
        // applies.
        if (std::size_t(id.index) < table.size()) clock = table[std::size_t(id.index)].LevelTime;
    }
    Bot& bot = Bot::attach(*engine);
    bot.setCasual(opt.casual);
    Chaos* chaos = opt.chaos ? &Chaos::attach(*engine, *opt.chaos) : nullptr;
    if (chaos) chaos->sceneStarted(engine->scene());
    // The bot's limit in game time: a level clock of 120 s with the default 60 extra seconds gives
    // 180 s.
    bot.start(std::max(clock, 60.0) + opt.extraSeconds);
    // A second limit counted in frames, about four times what the game time should need, so the
    // loop ends even if the game clock stops advancing. For 180 s at 60 frames a second that is
    // roughly 44,200 frames.
    long cap = long((std::max(clock, 60.0) + opt.extraSeconds) / opt.dt) * 4 + 1000;
    for (long i = 0; i < cap && bot.playing(); ++i) {
        engine->frame(opt.dt);
        if (!engine->fatalError().empty()) {
            bot.stop();
            row.outcome = "error";
            row.why = engine->fatalError();
            break;
        }
    }
    // Reached with the bot still playing when the frame cap ran out. Stopping it releases held
    // buttons and clears the controls but sets no outcome, so the row below says "stuck".
    if (bot.playing()) bot.stop();
    const Report& r = bot.report();
    if (row.outcome.empty()) {
        row.outcome = r.outcome == Outcome::Playing ? "stuck" : outcomeName(r.outcome);
        row.why = r.why;
    }
    row.seconds = r.seconds;
    row.plans = r.plans, row.recoveries = r.recoveries, row.clicks = r.clicks;
    // The pointer was taken right after loading; it is followed only while it is still the current
    // instance, since the scene may have been replaced during play.
    if (r.outcome == Outcome::Won && gps == GamePlayScript::instance && gps) {
        // The complete screen counts its stars and the bonus over a few seconds.
        for (int i = 0; i < int(3.5 / opt.dt) + 1; ++i) engine->frame(opt.dt);
        if (SceneObject* panel = gps->GameCompletePanel.get())
            if (auto* stars = panel->getComponentInChildren<OnComplete>(true))
                for (auto& s : stars->stars)
                    if (s && s->activeInHierarchy()) ++row.stars;
        row.coins = int(std::trunc(gps->TotalBonus));
    }
    // Under chaos the verdict replaces the outcome: a level can be lost and still be "calm" if the
    // verdict is empty. An engine error is kept as it is.
    if (chaos && row.outcome != "error") {
        std::string v = chaos->verdict(r);
        row.outcome = v.empty() ? "calm" : "chaos";
        row.why = v.empty() ? (r.outcome == Outcome::Won ? "won" : "lost to the clock") + std::string(", ") +
                                  std::to_string(chaos->presses()) + " presses, " + std::to_string(chaos->restarts()) +
                                  " restarts"
                            : v;
    }
    engine->shutdown();
    // Taken after the shutdown, so the wall time covers making the engine, loading, playing and
    // closing.
    row.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return row;
}

}  // namespace

int runAutoplayAll(const AutoplayAllOptions& opt, const EngineMaker& make) {
    std::vector<LevelId> winnable;
    std::error_code ec;
    // A missing list is accepted unless only winnable levels are to be played; then reading it
    // throws and the run ends with status 2. The error code overload keeps the existence test
    // itself from throwing.
    if (std::filesystem::exists(opt.winnable, ec) || opt.onlyWinnable) {
        try {
            winnable = readLevelList(opt.winnable);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "haulworks: %s\n", e.what());
            return 2;
        }
    }
    auto listed = [&](const LevelId& l) { return std::find(winnable.begin(), winnable.end(), l) != winnable.end(); };
    std::vector<LevelId> levels;
    for (const char* mode : {"Forklift", "Excavator"})
        for (int i = 0; i < 15; ++i)
            if (!opt.onlyWinnable || listed({mode, i})) levels.push_back({mode, i});
    std::printf("%-10s %5s  %-8s %8s %5s %6s %9s  %s\n", "mode", "level", "outcome", "game s", "stars", "coins",
                "wall ms", "");
    std::fflush(stdout);
    std::vector<Row> rows;
    int failures = 0;
    for (const LevelId& l : levels) {
        Row r = play(l, opt, make);
        // In a normal run only listed levels can fail, so losing an unlisted one leaves the exit
        // status at 0. Under chaos each level played counts.
        bool must = listed(l) || opt.chaos;
        bool bad = must && r.outcome != (opt.chaos ? "calm" : "won");
        failures += bad;
        std::printf("%-10s %5d  %-8s %8.1f %5d %6d %9.0f  %s%s\n", l.mode.c_str(), l.index, r.outcome.c_str(),
                    r.seconds, r.stars, r.coins, r.wallMs,
                    !bad        ? ""
                    : opt.chaos ? "FAILED UNDER CHAOS "
                                : "NOT WON (listed winnable) ",
                    r.why.c_str());
        // Shows each row as soon as its level is done, even when the output goes to a pipe or
        // file.
        std::fflush(stdout);
        rows.push_back(std::move(r));
    }
    int won = int(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.outcome == "won"; }));
    if (opt.chaos)
        std::printf("autoplay-all: chaos seed %llu: %zu of %zu levels calm, %d failed\n",
                    static_cast<unsigned long long>(*opt.chaos), rows.size() - std::size_t(failures), rows.size(),
                    failures);
    else
        std::printf("autoplay-all: %d of %zu levels won; %zu listed winnable, %d of them not won\n", won, rows.size(),
                    winnable.size(), failures);
    // Written only once the levels have been played; a report that cannot be opened gives status
    // 2, whatever the results were.
    if (opt.report) {
        std::ofstream out(*opt.report);
        if (!out) {
            std::fprintf(stderr, "haulworks: cannot write %s\n", opt.report->string().c_str());
            return 2;
        }
        out << "{\n  \"seed\": " << opt.seed << ",\n  \"levels\": [\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            char buf[256];
            std::snprintf(buf, sizeof buf,
                          "\"seconds\": %.2f, \"stars\": %d, \"coins\": %d, \"wallMs\": %.0f, \"plans\": %d, "
                          "\"recoveries\": %d, \"clicks\": %d",
                          r.seconds, r.stars, r.coins, r.wallMs, r.plans, r.recoveries, r.clicks);
            // The mode is one of two fixed words and needs no escaping, unlike the reason, which
            // may carry text from an exception. The comma is left off after the last row, as JSON
            // requires.
            out << "    {\"mode\": \"" << r.level.mode << "\", \"level\": " << r.level.index << ", \"outcome\": \""
                << r.outcome << "\", " << buf << ", \"winnable\": " << (listed(r.level) ? "true" : "false")
                << ", \"why\": \"" << jsonEscape(r.why) << "\"}" << (i + 1 < rows.size() ? "," : "") << "\n";
        }
        out << "  ]\n}\n";
    }
    return failures ? 1 : 0;
}

}  // namespace hw::bot
