#pragma once
// The three food customers of second-mode level index 9. When the truck halts at a customer's
// stop, the customer walks to the food trailer, takes the parcel, walks back, and the next stop
// opens; the third customer's return wins the level.

#include <array>

#include "platform/animation.hpp"
#include "platform/component.hpp"
#include "play/LevelDirector.hpp"

namespace hw {

class SMLevel10Character : public LevelDirector {
public:
    static SMLevel10Character* instance;

    // Per customer: the mover ("Transform" 1 walk to the truck, 2 walk back) and the body
    // ("State" 1 walking, 2 taking the parcel, 3 walking back).
    Ref<Animator> Man_1, Man_1Body, Girl_1, Girl_1Body, Man_77, Man_77Body;
    Ref<SceneObject> Good1, Good2, Good3;
    Ref<SceneObject> SMLevel10CutScene1, SMLevel10CutScene2, SMLevel10CutScene3;
    Ref<SceneObject> SMLevel10Truck1Position, SMLevel10Truck2Position, SMLevel10Truck3Position;
    Ref<SceneObject> Pick1Scene, Pick2Scene, Pick3Scene;
    int LevelIndexExcavator = 0;

    void describe(Schema& s) override;
    void onCreate() override;
    void onStart() override;
    void onLateFrame() override;
    void onDestroy() override;

    void Man_1_Walk() { walk(0); }
    void Girl_1_Walk() { walk(1); }
    void Man_77_Walk() { walk(2); }
    void Man_1_Transform() { transform(0); }
    void Girl_1_Transform() { transform(1); }
    void Man_77_Transform() { transform(2); }
    void ActiveGood1() { showParcel(0); }
    void ActiveGood2() { showParcel(1); }
    void ActiveGood3() { showParcel(2); }
    void SetOffGood1() { hideParcel(0); }
    void SetOffGood2() { hideParcel(1); }
    void SetOffGood3() { hideParcel(2); }
    void ActiveState2NextAssets();
    void ActiveState3NextAssets();
    void OnComplete();

    void customerWalks(int customer) override;
    SceneObject* customerView(int customer) override;

    enum class Visit { Waiting, Walking, Taking, Back };
    Visit visit(int customer) const { return visits_[static_cast<std::size_t>(customer)]; }

private:
    struct Customer {
        Ref<Animator>* mover;
        Ref<Animator>* body;
        Ref<SceneObject>* parcel;
        const char* showOp;
        const char* hideOp;
        const char* nextOp;
    };
    const Customer& customer(int i) const;
    void walk(int i);
    void transform(int i);
    void showParcel(int i);
    void hideParcel(int i);
    void nextStop(Ref<SceneObject>& done, Ref<SceneObject>& next);
    bool walkEnded(Animator& mover) const;

    std::array<Customer, 3> customers_{};
    std::array<Visit, 3> visits_{Visit::Waiting, Visit::Waiting, Visit::Waiting};
};

}  // namespace hw
