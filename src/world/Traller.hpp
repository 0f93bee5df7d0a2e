#pragma once
// Marks an object as a trailer; it has no behaviour of its own.

#include "platform/component.hpp"

namespace hw {

class Traller : public Behaviour {};

}  // namespace hw
