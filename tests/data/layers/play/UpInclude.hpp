#pragma once
// The layer check's own fixture: a play header that includes a mission header.

#include "missions/PlayerObjects.hpp"
#include "platform/component.hpp"
