#pragma once
// The game in a window: SDL2 for the window, input and sound, OpenGL 3.3 core through epoxy for
// the scene, Dear ImGui's draw lists for the canvases. It only reads the scene graph and feeds
// input; the game runs exactly as it does headless.

#include "app/game.hpp"

namespace hw {

// Runs the loaded scene of `engine` until the game quits (or the frame limit); the exit code.
// Without a display it says so and suggests --headless.
int runWindowed(Engine& engine, const RunOptions& options);
// Plays a recorded run in the window (app/replay_view.hpp); closing it closes the window.
int runReplayWindowed(const std::filesystem::path& file, const std::filesystem::path& assets,
                      const RunOptions& options);

}  // namespace hw
