#pragma once
// A second typewriter with its own `instance`; it only ever types its own statement.

#include <string>

#include "platform/component.hpp"

namespace hw {

class PassenegrTypeWriterEffect : public Behaviour {
public:
    float delay = 0.1f;  // real seconds between two steps
    std::string LevelStatement;
    static PassenegrTypeWriterEffect* instance;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    Routine ShowText(std::string CurrentStatement);

private:
    std::string currentText;
};

}  // namespace hw
