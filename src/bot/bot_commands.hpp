#pragma once
// The bot's scenario commands:
//
//   autoplay SECONDS          play the current level until it is won or lost, or SECONDS of game
//                             time pass; prints the outcome and the game time
//   autoplay-goal X Z [R]     for tests: the next autoplay drives to this point instead of the
//                             level's goals and ends when it is within R metres (default 8)
//   expect won | expect lost | expect reached | expect stuck
//                             what the last autoplay came to (a failure says what happened)

namespace hw {
class Scenario;
void addBotCommands(Scenario& scenario);
}  // namespace hw
