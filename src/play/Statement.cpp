/*
 * Shows a mission panel and types one line into it, letter by letter with sound, then reveals the
 * matching start button. The two public calls choose the head or bottom widget, open the panel and
 * start a routine; both routines end in typeLine. The index n picks the line from either list.
 */
#include "play/Statement.hpp"

#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace hw {

Statement* Statement::instance = nullptr;

void Statement::describe(Schema& s) {
    s.field("statementPanel", statementPanel);
    s.field("startBtnBottm", startBtnBottm);
    s.field("startBtnHead", startBtnHead);
    s.field("level", level);
    s.field("n", n);
    s.field("missionhead", missionhead);
    s.field("levelnumber", levelnumber);
    s.field("missionbottom", missionbottom);
    s.field("headstatements", headstatements);
    s.field("bottomstatements", bottomstatements);
    s.field("buttonSound", buttonSound);
    s.op("missionStatement", &Statement::missionStatement);
    s.op("newMissionStatement", &Statement::newMissionStatement);
}

void Statement::onStart() {
    instance = this;
    levelnumber->text = "MISSION " + std::to_string(level);
}

void Statement::onDestroy() {
    if (instance == this) instance = nullptr;
}

void Statement::missionStatement() {
    missionhead->object().setActive(false);
    missionbottom->object().setActive(true);
    statementPanel->setActive(true);
    startRoutine(missionbottomread());
}

void Statement::newMissionStatement() {
    missionhead->object().setActive(true);
    missionbottom->object().setActive(false);
    statementPanel->setActive(true);
    startRoutine(missionheadread());
    engine().log().print(std::to_string(n));
}

// An n outside the list makes at() throw here, after the panel has already been opened.
Routine Statement::missionbottomread() { return typeLine(missionbottom, bottomstatements.at(n), true); }

Routine Statement::missionheadread() { return typeLine(missionhead, headstatements.at(n), false); }

Routine Statement::typeLine(Ref<Text> widget, std::string line, bool bottom) {
    // The routine outlives this call, so it reaches the behaviour through a Ref after each wait,
    // and takes its line by value.
    Ref<Statement> self(this);
    widget->text.clear();
    co_await waitSeconds(0.5);
    SceneObject* typing = self->engine().scene().findActive("TypingSound");
    Ref<AudioSource> sound(typing ? typing->getComponent<AudioSource>() : nullptr);
    sound->play();
    for (char c : line) {
        widget->text += c;
        // A 20-letter line takes about 1.4 seconds here, plus the half second before and the full
        // second after.
        co_await waitSeconds(0.07);
    }
    co_await waitSeconds(1);
    // One flag drives both buttons, so exactly one of them is switched on.
    self->startBtnBottm->setActive(bottom);
    self->startBtnHead->setActive(!bottom);
    sound->stop();
}

}  // namespace hw
