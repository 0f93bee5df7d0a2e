/*
 * Lets the player rebind controls by waiting for one input at a time. Listen keeps the clicked
 * cell in listening_, where -1 means that nothing is awaited, and onFrame watches for input while
 * a cell is set. An accepted change goes through changed, which updates the settings and the save
 * store, ends the wait and redraws the cells.
 */
#include "frontend/BindingsPanel.hpp"

#include "platform/engine.hpp"
#include "platform/save_store.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui.hpp"

namespace hw {

namespace {
constexpr int Columns = 3;
// Names of the cell objects under each row. Index 2 is the controller column, and the code tests
// for that number directly.
const char* columnNames[Columns] = {"Key1", "Key2", "Pad"};
}  // namespace

void BindingsPanel::describe(Schema& s) {
    s.field("message", message, Binding::Optional);
    s.field("padPress", padPress);
    s.op("Listen", &BindingsPanel::Listen);
    s.op("ResetDefaults", &BindingsPanel::ResetDefaults);
    s.op("Open", &BindingsPanel::Open);
    s.op("Close", &BindingsPanel::Close);
}

void BindingsPanel::onEnable() {
    listening_ = -1;
    if (message.get()) message->text = "Click a cell, then press the key or controller input for it";
    refresh();
}

void BindingsPanel::Open() { object().setActive(true); }

void BindingsPanel::Close() {
    listening_ = -1;
    object().setActive(false);
}

// Finds a cell's text by object name, first the row and then the column. Cell 7 is action 2 (7 /
// 3) and column 1 (7 % 3), so "Key2". Returns null when the number is out of range or an object or
// its text is absent, and refresh skips such cells.
Text* BindingsPanel::cell(int c) const {
    if (c < 0 || c >= ActionCount * Columns) return nullptr;
    SceneObject* row = object().find(actionId(static_cast<Action>(c / Columns)));
    SceneObject* o = row ? row->find(columnNames[c % Columns]) : nullptr;
    return o ? o->getComponent<Text>() : nullptr;
}

std::string BindingsPanel::cellText(int c) const {
    if (c < 0 || c >= ActionCount * Columns) return "";
    if (c == listening_) return c % Columns == 2 ? "PRESS A BUTTON" : "PRESS A KEY";
    const Bindings& b = engine().settings().bindings;
    auto a = static_cast<Action>(c / Columns);
    if (c % Columns == 2) {
        auto p = b.pad(a);
        return p ? padName(*p) : "-";
    }
    auto k = b.key(a, c % Columns);
    return k ? keyName(*k) : "-";
}

void BindingsPanel::refresh() {
    for (int c = 0; c < ActionCount * Columns; ++c)
        if (Text* t = cell(c)) t->text = cellText(c);
}

void BindingsPanel::Listen(int c) {
    if (c < 0 || c >= ActionCount * Columns) return;
    // A second click on the waiting cell gives up.
    listening_ = listening_ == c ? -1 : c;
    padAtStart_ = engine().input().gamepad.raw;
    if (message.get())
        message->text = listening_ < 0 ? ""
                                       : std::string(actionLabel(static_cast<Action>(c / Columns))) +
                                             ": Escape to keep it, Backspace to clear it";
    refresh();
}

// Takes a complete set of bindings, so callers edit a copy and a refused binding never reaches the
// settings.
void BindingsPanel::changed(const Bindings& b, const std::string& what) {
    Engine& e = engine();
    e.settings().bindings = b;
    e.saves().setString(BindingsSaveKey, b.save());
    listening_ = -1;
    if (message.get()) message->text = what;
    refresh();
}

void BindingsPanel::ResetDefaults() { changed(Bindings::defaults(), "Every control is back to its default"); }

void BindingsPanel::onFrame() {
    if (listening_ < 0) return;
    const Input& in = engine().input();
    auto a = static_cast<Action>(listening_ / Columns);
    int column = listening_ % Columns;
    Bindings b = engine().settings().bindings;
    std::string why;
    // Escape and Backspace are tested before the column, so they also work while a controller cell
    // waits, and neither can be bound from here.
    if (in.wentDown(Key::Escape)) {
        listening_ = -1;
        if (message.get()) message->text = "Kept as it was";
        refresh();
        return;
    }
    if (in.wentDown(Key::Backspace)) {
        if (column == 2)
            b.clearPad(a);
        else
            b.clearKey(a, column);
        changed(b, std::string(actionLabel(a)) + ": cleared");
        return;
    }
    if (column < 2) {
        for (Key k : in.keysDown()) {
            // Return clicks the focused button; it stays that key.
            if (k == Key::Return) continue;
            // A refusal leaves listening_ alone: the message gives the reason and the player can
            // try another key.
            if (b.bindKey(a, column, k, why))
                changed(b, std::string(actionLabel(a)) + ": " + keyName(k));
            else if (message.get())
                message->text = why;
            return;
        }
        return;
    }
    if (!in.gamepad.connected) return;
    // With padPress at 0.6, an input must read at least 0.6 now and have read below 0.3 at the
    // click. The first one that qualifies is used and ends the search, even if it is refused.
    for (int i = 0; i < PadInputCount; ++i) {
        // Only an input that moved since the click: a stick resting off centre is not a press.
        if (in.gamepad.raw[i] < padPress || padAtStart_[i] >= padPress * 0.5f) continue;
        auto p = static_cast<PadInput>(i);
        if (b.bindPad(a, p, why))
            changed(b, std::string(actionLabel(a)) + ": " + padName(p));
        else if (message.get())
            message->text = why;
        return;
    }
}

}  // namespace hw
