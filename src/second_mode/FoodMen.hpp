#pragma once
// On each customer's mover: the end of the walk to the truck relays to the customer's next step.

#include "platform/component.hpp"

namespace hw {

class FoodMen : public Behaviour {
public:
    void describe(Schema& s) override;

    void ActiveFood1();
    void ActiveFood2();
    void ActiveFood3();
};

}  // namespace hw
