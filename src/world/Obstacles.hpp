#pragma once
// The coin trail of the second mode: one checkpoint shows at a time, the truck's arrow points at
// it, and after the last coin the end marker shows instead.

#include <vector>

#include "platform/component.hpp"

namespace hw {

class Obstacles : public Behaviour {
public:
    static Obstacles* instance;
    std::vector<Ref<SceneObject>> CheckPoints;
    Ref<SceneObject> EndPoint;
    int CoinIndex = 0;

    void describe(Schema& s) override;
    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void onFrame() override;

    // A coin of the trail was taken: the counter moves on and the next checkpoint (or, after the
    // last, the end marker) shows.
    void coinTaken();

private:
    // The checkpoint or end marker the counter points at, or nullptr outside the list.
    Ref<SceneObject>* next();
};

}  // namespace hw
