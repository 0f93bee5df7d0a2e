/*
 * Forwards three named operations to the hand-over steps of the current SMLevel10Character, looked
 * up afresh at each call; if there is none, EmptyRefError is thrown.
 */
#include "second_mode/FoodMen.hpp"

#include "second_mode/SMLevel10Character.hpp"

namespace hw {

namespace {
SMLevel10Character& customers() {
    if (!SMLevel10Character::instance) throw EmptyRefError("FoodMen: the level has no SMLevel10Character");
    return *SMLevel10Character::instance;
}
}  // namespace

void FoodMen::describe(Schema& s) {
    s.op("ActiveFood1", &FoodMen::ActiveFood1);
    s.op("ActiveFood2", &FoodMen::ActiveFood2);
    s.op("ActiveFood3", &FoodMen::ActiveFood3);
}

void FoodMen::ActiveFood1() { customers().Man_1_Transform(); }
// The numbers follow the customer order there: food 2 is index 1, food 3 is index 2.
void FoodMen::ActiveFood2() { customers().Girl_1_Transform(); }
void FoodMen::ActiveFood3() { customers().Man_77_Transform(); }

}  // namespace hw
