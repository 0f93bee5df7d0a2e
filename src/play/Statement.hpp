#pragma once
// A two-line mission statement: a head line and a bottom line typed in turn, each followed by
// the start button that belongs to it.

#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace hw {

class Statement : public Behaviour {
public:
    Ref<SceneObject> statementPanel, startBtnBottm, startBtnHead;
    static Statement* instance;
    int level = 0;
    Ref<Text> missionhead, levelnumber, missionbottom;
    std::vector<std::string> headstatements, bottomstatements;
    std::string buttonSound;

    void describe(Schema& s) override;
    void onStart() override;
    void onDestroy() override;

    void missionStatement();
    void newMissionStatement();

private:
    Routine missionbottomread();
    Routine missionheadread();
    Routine typeLine(Ref<Text> widget, std::string line, bool bottom);
    int n = 0;
};

}  // namespace hw
