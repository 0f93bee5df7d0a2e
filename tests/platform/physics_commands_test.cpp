/*
 * Feeds small scenario scripts to the physics commands and checks the exit code and the printed
 * text. run() builds a fresh engine for each script, writes the script to a temporary file,
 * executes it on the ProvingGround scene and returns everything printed. One test goes through
 * scripts that must fail with a telling message, the other through a script that must pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game.hpp"
#include "platform/physics.hpp"
#include "platform/scenario.hpp"

namespace fs = std::filesystem;

namespace {

// Runs a script on the proving ground; returns its exit code and what it printed.
int run(const std::string& text, std::string& out) {
    hw::Engine::Options o;
    o.assets = hw::defaultAssets();
    auto e = hw::makeGameEngine(o);
    e->log().setEcho(false);
    hw::Scenario sc(*e, "ProvingGround");
    hw::addPhysicsCommands(sc);
    // The process id keeps test programs that run side by side from sharing a file. Calls within
    // one process reuse the path one after another.
    fs::path path = fs::temp_directory_path() / ("haulworks-physics-" + std::to_string(::getpid()) + ".scn");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // scenario reads it.
    std::ofstream(path) << text;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int rc = sc.run(path);
    // Ends both captures, which must happen before the next call starts new ones. Standard output
    // comes first, whatever the order of printing.
    out = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    fs::remove(path);
    return rc;
}

TEST(PhysicsCommands, FailuresAndMistakesNameTheLineAndWhatWasFound) {
    struct Case {
        // A part of the output, not all of it. A leading ":2:" also pins the script line that is
        // blamed.
        std::string script, says;
    };
    std::vector<Case> cases = {
        {"frames 5\nexpect speed /Truck > 500\n", ":2: FAILED: expected speed > 500 km/h, found"},
        {"frames 5\nexpect speed /Truck ~ 3\n", ":2: expect speed takes <, <=, >, >= or =="},
        {"frames 5\nexpect near /Truck 100 0 0 1\n", "expected position within 1 of 100 0 0, found 0"},
        {"expect parent /Truck/Trailer none\n", "expected parent none, found /Truck"},
        {"expect kinematic /Truck true\n", "expected kinematic, found not kinematic"},
        {"expect kinematic /Ground true\n", "'/Ground' has no RigidBody"},
        {"enter /Truck /Obstacle\n", "'/Obstacle' has no trigger collider"},
        {"drive 2 0 1\n", "throttle and steer lie in -1..1"},
        {"teleport /Truck 1 2\n", "'teleport' takes 4 to 5 words"},
        {"expect contact /Truck hit Water\n", "expected hit \"Water\", found []"},
    };
    for (auto& c : cases) {
        std::string out;
        // A message alone is not enough: the script must also fail by its exit code.
        EXPECT_NE(run(c.script, out), 0) << c.script;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.script << "printed:\n" << out;
    }
}

TEST(PhysicsCommands, EnterRunsUntilTheTriggerReportedTheBody) {
    std::string out;
    // Both sides of the contact are checked, then that the car is within 2.5 m of (0, 4, 95).
    EXPECT_EQ(run("frames 5\n"
                  "enter /Car /RampTop\n"
                  "expect contact /Car enter RampTop\n"
                  "expect contact /RampTop enter Car\n"
                  "expect near /Car 0 4 95 2.5\n",
                  out),
              0)
        << out;
}

}  // namespace
