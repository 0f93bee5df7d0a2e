/*
 * Checks the script runner and the command line of the game. run() writes a script to a temporary
 * file, plays it on a test engine and returns the exit code, with the printed text on request; the
 * tests then look for line numbers, messages and the pass count in that text. The shared journal
 * shows what the scene's objects did, or that they did nothing. Splitting a line into words and
 * parsing options are tested directly, without an engine.
 */
#include "platform/scenario.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../temp_name.hpp"
#include "fixture.hpp"

namespace fs = std::filesystem;

namespace {

struct Script {
    fs::path path;
    explicit Script(const std::string& text) {
        path = hwtest::tempPath("haulworks-", ".scn");
        // The temporary stream closes here, so the whole script is on disk before the runner opens
        // it.
        std::ofstream(path) << text;
    }
    ~Script() { fs::remove(path); }
};

int run(const std::string& text, std::string* out = nullptr) {
    auto e = hwtest::testEngine();
    hw::Scenario sc(*e, "Lifecycle");
    Script s(text);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int rc = sc.run(s.path);
    // Standard output comes first and errors after it, whatever order they were printed in, so
    // tests can search this text but not rely on its order.
    std::string printed = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    // Filled before the return, so the text is there for a failed run too.
    if (out) *out = printed;
    return rc;
}

TEST(Scenario, HoldingExpectsPassAndTheEndIsAQuit) {
    std::string out;
    int rc =
        run("# comments and blank lines are skipped\n\n"
            "save string ModeName \"Excavator\"\n"
            "frames 2\n"
            "call @A Recorder.Ping\n"
            "call @B Recorder.Add 4\n"
            "expect field @A Recorder.Calls 1\n"
            "expect field @B Recorder.Calls 4\n"
            "set @B Recorder.Calls 10\n"
            "expect field @B Recorder.Calls 10\n"
            "expect active /Hidden false\n"
            "expect active #missing-is-an-error-only-when-used true\n",
            &out);
    // The last line names an id that does not exist: that stops the run with file and line.
    EXPECT_NE(rc, 0);
    EXPECT_NE(out.find(":12: no object '#missing-is-an-error-only-when-used'"), std::string::npos) << out;
    EXPECT_NE(out.find("4 passed, 1 failed"), std::string::npos) << out;
    EXPECT_EQ(hwtest::journal().back(), "B.destroy") << "the scene was destroyed at the end";
}

TEST(Scenario, AFailedExpectNamesFileLineExpectedAndFound) {
    std::string out;
    int rc = run("frames 1\nexpect field @A Recorder.Calls 3\nexpect scene Lifecycle\n", &out);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.find(".scn:2: FAILED: expected Recorder.Calls = 3, found 0"), std::string::npos) << out;
    EXPECT_NE(out.find("1 passed, 1 failed"), std::string::npos) << out;
}

TEST(Scenario, BadScriptsAreRefusedBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 1\nfly away\n", ":2: unknown command 'fly'"},
        {"expect text @A \"open quote\n", ":1: a quote is not closed"},
    };
    for (auto& c : cases) {
        std::string out;
        EXPECT_NE(run(c.script, &out), 0) << c.script;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_TRUE(hwtest::journal().empty()) << "nothing ran: " << c.script;
    }
}

TEST(Scenario, WordsAndQuotes) {
    EXPECT_EQ(hw::splitScenarioLine(R"(expect text /A "1:30 left" 2)"),
              (std::vector<std::string>{"expect", "text", "/A", "1:30 left", "2"}));
    EXPECT_EQ(hw::splitScenarioLine(R"(expect text /A "say \"hi\"")"),
              (std::vector<std::string>{"expect", "text", "/A", "say \"hi\""}));
    // Empty quotes still make a word, so a script can expect a text to be empty.
    EXPECT_EQ(hw::splitScenarioLine(R"(expect text /A "")"), (std::vector<std::string>{"expect", "text", "/A", ""}));
}

TEST(CommandLine, UnknownOrMalformedOptionsExitWithTwo) {
    // `runs` says whether options come back at all, and `code` is the exit code. The two are
    // separate because --help has nothing to run and yet exits with 0.
    struct Case {
        std::vector<std::string> args;
        int code;
        bool runs;
    } cases[] = {
        {{"--frames", "600", "--headless"}, 0, true},
        {{"--fly"}, 2, false},
        {{"--frames"}, 2, false},
        {{"--frames", "-3"}, 2, false},
        {{"--dt", "nan"}, 2, false},
        {{"--window-size", "0x10"}, 2, false},
        {{"--window-size", "640x360x"}, 2, false},
        {{"--screenshot", "a.png", "--headless"}, 2, false},
        {{"--screenshot", "a.png", "--frames", "0"}, 2, false},
        {{"--window-size", "1x1", "--screenshot", "a.png"}, 0, true},
        {{"--click", "/Canvas/Start@3"}, 0, true},
        {{"--click", "Start@3"}, 2, false},
        {{"--click", "/Canvas/Start"}, 2, false},
        {{"--click", "/Canvas/Start@3", "--headless"}, 2, false},
        {{"--help"}, 0, false},
    };
    for (auto& c : cases) {
        // The first entry stands for the program's name, which the parser does not take as an
        // option.
        std::vector<char*> argv{const_cast<char*>("haulworks")};
        // These point into the case's own strings, which stay unchanged and alive while the parser
        // reads them.
        for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        // No case expects -1, so a parse that left the code unset would fail the check.
        int code = -1;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto parsed = hw::parseOptions(static_cast<int>(argv.size()), argv.data(), code);
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(parsed.has_value(), c.runs) << c.args[0];
        EXPECT_EQ(code, c.code) << c.args[0];
    }
}

}  // namespace
