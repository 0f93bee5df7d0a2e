/*
 * Parses the options and runs the game, returning its exit code.
 */
#include "app/game.hpp"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = hw::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return hw::runGame(*options);
}
