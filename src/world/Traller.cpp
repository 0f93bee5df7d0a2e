#include "world/Traller.hpp"
