/*
 * Checks the table that ties actions to keys and pad inputs: its defaults, its refusal of
 * conflicting binds, its saved text form and its effect on driving. The tests that change bindings
 * do so on a copy of the shared defaults, so those stay usable as the expected value. Edits go
 * through the bind calls, and the result is then read back by lookup, by a save and parse round
 * trip, or through the driving intent and gamepad state. The last test compares the printed
 * defaults with the controls page.
 */
#include "platform/bindings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/driving.hpp"

namespace {

using hw::Action;
using hw::Bindings;
using hw::Key;
using hw::PadInput;

TEST(Bindings, DefaultsAreTheGamesOwnKeysAndNoTwoActionsShareAnInput) {
    const Bindings& d = Bindings::defaults();
    EXPECT_EQ(d.key(Action::Throttle, 0), Key::Up);
    EXPECT_EQ(d.key(Action::Throttle, 1), Key::W);
    EXPECT_EQ(d.key(Action::HandBrake, 0), Key::Space);
    EXPECT_EQ(d.key(Action::ChangeCamera, 0), Key::C);
    EXPECT_EQ(d.pad(Action::Throttle), PadInput::RightTrigger);
    EXPECT_EQ(d.pad(Action::HandBrake), PadInput::A);
    // Looks each bound input up in reverse. actionOf gives one action per input, so if two actions
    // shared a key, the check would fail for at least one of them.
    for (int a = 0; a < hw::ActionCount; ++a) {
        for (int s = 0; s < Bindings::KeySlots; ++s) {
            if (auto k = d.key(Action(a), s)) {
                EXPECT_EQ(d.actionOf(*k), Action(a)) << hw::keyName(*k);
            }
        }
        if (auto p = d.pad(Action(a))) {
            EXPECT_EQ(d.actionOf(*p), Action(a)) << hw::padName(*p);
        }
    }
}

TEST(Bindings, ABoundKeyOrButtonIsRefusedWithTheActionThatHasIt) {
    struct Case {
        const char* what;
        std::function<bool(Bindings&, std::string&)> bind;
        bool ok;
        const char* message;
    };
    // Binding W to Throttle slot 1, where it already sits, succeeds: a key conflicts only with a
    // different action.
    std::vector<Case> cases = {
        {"free key", [](Bindings& b, std::string& m) { return b.bindKey(Action::Throttle, 0, Key::Q, m); }, true, ""},
        {"taken key", [](Bindings& b, std::string& m) { return b.bindKey(Action::Brake, 0, Key::W, m); }, false,
         "W is already bound to Throttle"},
        {"escape", [](Bindings& b, std::string& m) { return b.bindKey(Action::Brake, 1, Key::Escape, m); }, false,
         "Escape stays the way back"},
        {"same key again", [](Bindings& b, std::string& m) { return b.bindKey(Action::Throttle, 1, Key::W, m); }, true,
         ""},
        {"taken button", [](Bindings& b, std::string& m) { return b.bindPad(Action::Throttle, PadInput::A, m); }, false,
         "A is already bound to Hand brake"},
        {"free button", [](Bindings& b, std::string& m) { return b.bindPad(Action::HandBrake, PadInput::X, m); }, true,
         ""},
    };
    for (auto& c : cases) {
        Bindings b = Bindings::defaults();
        // A starting text that no case expects, so a successful bind has to empty the message
        // itself.
        std::string message = "untouched";
        EXPECT_EQ(c.bind(b, message), c.ok) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        if (!c.ok) {
            EXPECT_EQ(b, Bindings::defaults()) << c.what << ": a refusal changes nothing";
        }
    }
}

TEST(Bindings, SaveAndParseGoRoundAndBadTextKeepsTheDefaults) {
    Bindings b = Bindings::defaults();
    std::string m;
    ASSERT_TRUE(b.bindKey(Action::Throttle, 0, Key::Q, m));
    b.clearKey(Action::Throttle, 1);
    ASSERT_TRUE(b.bindKey(Action::LookLeft, 1, Key::LeftShift, m));
    ASSERT_TRUE(b.bindPad(Action::HandBrake, PadInput::RightShoulder, m));
    EXPECT_EQ(Bindings::parse(b.save()), b);
    for (const char* bad : {"", "garbage", "throttle=Nope,,", "throttle=Up", ";;;=,,", "brake=Escape,,"})
        EXPECT_EQ(Bindings::parse(bad), Bindings::defaults()) << bad;
    // A key saved for one action comes off the action whose default had it.
    Bindings moved = Bindings::parse("brake=W,,Left trigger");
    // W is Throttle's second default key, so loading it for Brake must take it from there, while
    // Up in Throttle's first slot stays.
    EXPECT_EQ(moved.key(Action::Brake, 0), Key::W);
    EXPECT_EQ(moved.actionOf(Key::W), Action::Brake);
    EXPECT_EQ(moved.key(Action::Throttle, 0), Key::Up);
}

TEST(Bindings, RemappedKeysAndButtonsDriveAndTheOldOnesNoLonger) {
    Bindings b = Bindings::defaults();
    std::string m;
    b.clearKey(Action::Throttle, 0);
    ASSERT_TRUE(b.bindKey(Action::Throttle, 0, Key::Q, m));
    ASSERT_TRUE(b.bindPad(Action::HandBrake, PadInput::X, m));
    hw::Input in;
    in.press(Key::Q);
    EXPECT_EQ(hw::intentFromInput(in, 0, b).throttle, 1);
    in.release(Key::Q);
    in.press(Key::Up);
    EXPECT_EQ(hw::intentFromInput(in, 0, b).throttle, 0);
    EXPECT_EQ(hw::intentFromInput(in, 0).throttle, 1);  // the defaults still take Up

    hw::Gamepad g;
    g.connected = true;
    g.raw[int(PadInput::X)] = 1;
    g.raw[int(PadInput::LeftStickLeft)] = 0.5f;
    g.raw[int(PadInput::Y)] = 1;
    // The caller keeps this flag between calls. Y down with the flag false counts as a new press;
    // the second call finds it already set and reports no change.
    bool cameraWasDown = false;
    b.applyToGamepad(g, cameraWasDown);
    EXPECT_TRUE(g.handBrake);
    // Each stick direction has its own positive raw value, so 0.5 to the left becomes -0.5 on x.
    EXPECT_FLOAT_EQ(g.leftStick.x, -0.5f);
    EXPECT_TRUE(g.changeCamera);
    b.applyToGamepad(g, cameraWasDown);
    EXPECT_FALSE(g.changeCamera);  // held, it changed the camera once
    // handBrake is still true from the calls before, so this also needs applyToGamepad to write
    // false once X is up.
    g.raw[int(PadInput::A)] = 1;
    g.raw[int(PadInput::X)] = 0;
    b.applyToGamepad(g, cameraWasDown);
    EXPECT_FALSE(g.handBrake);  // A no longer pulls it
}

// docs/controls.md shows the defaults between its bindings markers, exactly as the game has them.
TEST(Bindings, TheControlsPageShowsTheDefaults) {
    std::ifstream in(std::string(HAULWORKS_TEST_DATA) + "/../../docs/controls.md");
    ASSERT_TRUE(in) << "docs/controls.md";
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    // The opening marker includes its newline, so the compared text starts at the table's first
    // line. The closing one has none before it, so the table must end with its own newline.
    const std::string open = "<!-- bindings: checked against Bindings::defaults() by a test -->\n",
                      close = "<!-- /bindings -->";
    auto a = doc.find(open), b = doc.find(close);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    // The opening marker is 66 characters long: with markers at 1000 and 1500, this takes 434
    // characters from 1066.
    EXPECT_EQ(doc.substr(a + open.size(), b - a - open.size()), Bindings::defaults().markdownTable());
}

}  // namespace
