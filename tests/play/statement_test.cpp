// The two smaller text behaviours: the two-line mission statement and the per-frame typing.

#include "play/Statement.hpp"

#include <gtest/gtest.h>

#include "../platform/fixture.hpp"
#include "platform/audio.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"

namespace {

// Loads the Statement scene and steps it in 10 ms frames, comparing text, sound and buttons after
// each stretch. One test starts the mission statement by hand, the other lets the dialogue type
// from the first frame. Both read labels through this lookup, which needs a path that exists and
// carries a Text.
hw::Text& textAt(hw::Engine& e, const char* path) { return *e.scene().findPath(path)->getComponent<hw::Text>(); }

TEST(Statement, TypesTheBottomLineThenSwapsTheStartButtons) {
    auto e = hwtest::testEngine();
    e->loadSceneNow("Statement");
    e->frame(0.01);
    EXPECT_EQ(textAt(*e, "/Mission/Panel/Number").text, "MISSION 7");
    ASSERT_NE(hw::Statement::instance, nullptr);
    hw::Statement::instance->missionStatement();
    auto* typing = e->scene().findPath("/TypingSound")->getComponent<hw::AudioSource>();
    EXPECT_FALSE(e->scene().findPath("/Mission/Panel/Head")->activeSelf());
    EXPECT_TRUE(e->scene().findPath("/Mission/Panel")->activeSelf());
    auto& bottom = textAt(*e, "/Mission/Panel/Bottom");
    std::vector<std::string> seen;
    bool typedWithSound = false;
    for (int i = 0; i < 250; ++i) {  // 2.5 s of 10 ms frames
        e->frame(0.01);
        // Only changes are recorded, so a letter held over many frames counts once, while a
        // skipped or repeated prefix would alter the list.
        if (seen.empty() || seen.back() != bottom.text) seen.push_back(bottom.text);
        // Sampled mid-word, because the sound has stopped again by the end of the loop.
        if (bottom.text == "PA") typedWithSound = typing->isPlaying();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "P", "PA", "PAR", "PARK"}));
    EXPECT_TRUE(typedWithSound);
    EXPECT_FALSE(typing->isPlaying());
    EXPECT_TRUE(e->scene().findPath("/Mission/Panel/StartBottom")->activeSelf());
    EXPECT_FALSE(e->scene().findPath("/Mission/Panel/StartHead")->activeSelf());
}

TEST(TextSound, TypesOneCharacterAFrameWithATick) {
    auto e = hwtest::testEngine();
    e->loadSceneNow("Statement");
    auto& dialogue = textAt(*e, "/Dialogue");
    e->frame(0.01);
    EXPECT_EQ(dialogue.text, "C");
    e->frame(0.01);
    EXPECT_EQ(dialogue.text, "Ch");
    // 42 frames in all for 24 characters, so the surplus would expose ticks after the last letter.
    for (int i = 0; i < 40; ++i) e->frame(0.01);
    EXPECT_EQ(dialogue.text, "Check Out The Text Sound");
    auto& played = e->playedSounds();
    // Spaces tick too: 20 letters and 4 spaces.
    EXPECT_EQ(std::count(played.begin(), played.end(), "Dialogue: Tick"), 24);
}

}  // namespace
