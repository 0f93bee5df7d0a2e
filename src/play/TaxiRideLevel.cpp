/*
 * Registers the taxi ride's fields with the schema and defines its shared instance pointer.
 */
#include "play/TaxiRideLevel.hpp"

namespace hw {

TaxiRideLevel* TaxiRideLevel::instance = nullptr;

void TaxiRideLevel::describe(Schema& s) {
    s.field("Level", Level);
    s.field("TaxiCar", TaxiCar);
    s.field("Objective", Objective);
}

}  // namespace hw
