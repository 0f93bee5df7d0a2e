#include "platform/precipitation.hpp"

#include <algorithm>

namespace hw {

void Precipitation::describe(Schema& s) {
    s.field("kind", kind);
    s.field("count", count);
    s.field("radius", radius);
    s.field("height", height);
    s.field("fallSpeed", fallSpeed);
    s.field("size", size);
    s.field("color", color);
}

void Precipitation::afterLoad() {
    if (kind != "rain" && kind != "snow") throw FieldError("unknown kind '" + kind + "' (rain, snow)");
    // The renderer draws them in one call; past this a frame would pay more than the look gains.
    count = std::clamp(count, 0, 20000);
    radius = std::max(radius, 1.f);
    height = std::max(height, 1.f);
}

}  // namespace hw
