#pragma once
// A layout aid: the points of an arc from a start to an end round a centre. It does nothing while
// the game runs; EvaluateSlerpPoints is the arc for anyone who wants it.

#include <glm/glm.hpp>
#include <vector>

#include "platform/component.hpp"

namespace hw {

class SlerpySlerp : public Behaviour {
public:
    Ref<SceneObject> _start, _center, _end;
    int _count = 15;  // steps

    void describe(Schema& s) override;

    // center + slerp(start - center, end - center, t) for t = 0, 1/count, ... 1: count + 1
    // points. A count below 1 gives the start alone.
    static std::vector<glm::vec3> EvaluateSlerpPoints(glm::vec3 start, glm::vec3 end, glm::vec3 center, int count);
};

}  // namespace hw
