#pragma once
// A second typewriter; it only ever types its own statement.

#include <string>

#include "platform/component.hpp"

namespace hw {

class PassenegrTypeWriterEffect : public Behaviour {
public:
    float delay = 0.1f;  // real seconds between two steps
    std::string LevelStatement;

    void describe(Schema& s) override;
    void onStart() override;

    Routine ShowText(std::string CurrentStatement);

private:
    std::string currentText;
};

}  // namespace hw
