/*
 * Defines the shared pointer that onCreate sets and onDestroy clears.
 */
#include "world/PlayerCarParking.hpp"

namespace hw {

PlayerCarParking* PlayerCarParking::instance = nullptr;

}  // namespace hw
