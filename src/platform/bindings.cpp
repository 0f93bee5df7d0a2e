/*
 * Maps actions to keys and controller inputs, reads their values from the current input, and turns
 * the mapping into text and back. The tables at the top feed the rest: defaults builds the
 * starting bindings from them, and save, parse and the messages take their names from them. An
 * input serves one action at a time: bindKey and bindPad refuse a taken one, while parse lets a
 * saved entry take it from another action's default.
 */
#include "platform/bindings.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

namespace hw {

namespace {

// One row per action. Rows must stand in the order of the Action values, because lookups use the
// value as the row index.
struct ActionInfo {
    Action action;
    // save writes this and parse compares it exactly, so after a change, entries saved under the
    // old id are skipped.
    const char* id;
    const char* label;
    std::optional<Key> key1, key2;
    std::optional<PadInput> pad;
};

// The defaults: the keys and controller inputs the game has always had, plus look keys.
const ActionInfo actions[ActionCount] = {
    {Action::Throttle, "throttle", "Throttle", Key::Up, Key::W, PadInput::RightTrigger},
    {Action::Brake, "brake", "Brake and reverse", Key::Down, Key::S, PadInput::LeftTrigger},
    {Action::SteerLeft, "steer_left", "Steer left", Key::Left, Key::A, PadInput::LeftStickLeft},
    {Action::SteerRight, "steer_right", "Steer right", Key::Right, Key::D, PadInput::LeftStickRight},
    {Action::HandBrake, "hand_brake", "Hand brake", Key::Space, std::nullopt, PadInput::A},
    {Action::ChangeCamera, "change_camera", "Change camera", Key::C, std::nullopt, PadInput::Y},
    {Action::LookLeft, "look_left", "Look left", Key::J, std::nullopt, PadInput::RightStickLeft},
    {Action::LookRight, "look_right", "Look right", Key::L, std::nullopt, PadInput::RightStickRight},
    {Action::LookUp, "look_up", "Look up", Key::I, std::nullopt, PadInput::RightStickUp},
    {Action::LookDown, "look_down", "Look down", Key::K, std::nullopt, PadInput::RightStickDown},
};

struct KeyInfo {
    Key key;
    const char* name;
};
// These names also go into the saved text, so none may contain a comma or a semicolon, which
// separate fields and entries there. Lookup ignores case.
const KeyInfo keyNames[] = {
    {Key::Escape, "Escape"},
    {Key::Space, "Space"},
    {Key::Return, "Return"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::LeftShift, "Left Shift"},
    {Key::RightShift, "Right Shift"},
    {Key::LeftCtrl, "Left Ctrl"},
    {Key::RightCtrl, "Right Ctrl"},
    {Key::LeftAlt, "Left Alt"},
    {Key::RightAlt, "Right Alt"},
    {Key::Insert, "Insert"},
    {Key::Delete, "Delete"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
};

// The position of a name is its PadInput value, used both ways by padName and padFromName. Some
// names, such as A, are also key names; the saved text tells them apart by their field.
const char* padNames[PadInputCount] = {
    "Left stick left",
    "Left stick right",
    "Left stick up",
    "Left stick down",
    "Right stick left",
    "Right stick right",
    "Right stick up",
    "Right stick down",
    "Left trigger",
    "Right trigger",
    "A",
    "B",
    "X",
    "Y",
    "Left shoulder",
    "Right shoulder",
    "D-pad up",
    "D-pad down",
    "D-pad left",
    "D-pad right",
    "Left stick press",
    "Right stick press",
    "Start",
};

std::string lower(std::string s) {
    // tolower needs a value in the unsigned char range; passing another negative value is
    // undefined behaviour.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int index(Action a) { return static_cast<int>(a); }

// A reading that is not finite counts as no input; 1.4 becomes 1 and -0.2 becomes 0.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

}  // namespace

const char* actionLabel(Action a) { return actions[index(a)].label; }
const char* actionId(Action a) { return actions[index(a)].id; }

const char* keyName(Key k) {
    for (const KeyInfo& i : keyNames)
        if (i.key == k) return i.name;
    return "?";
}

std::optional<Key> keyFromName(const std::string& name) {
    std::string n = lower(name);
    for (const KeyInfo& i : keyNames)
        if (lower(i.name) == n) return i.key;
    return std::nullopt;
}

const char* padName(PadInput p) {
    int i = static_cast<int>(p);
    return i >= 0 && i < PadInputCount ? padNames[i] : "?";
}

std::optional<PadInput> padFromName(const std::string& name) {
    std::string n = lower(name);
    for (int i = 0; i < PadInputCount; ++i)
        if (lower(padNames[i]) == n) return static_cast<PadInput>(i);
    return std::nullopt;
}

const Bindings& Bindings::defaults() {
    static const Bindings d = [] {
        Bindings b;
        for (const ActionInfo& a : actions) {
            b.keys_[index(a.action)] = {a.key1, a.key2};
            b.pads_[index(a.action)] = a.pad;
        }
        return b;
    }();
    return d;
}

std::optional<Key> Bindings::key(Action a, int slot) const {
    if (slot < 0 || slot >= KeySlots) return std::nullopt;
    return keys_[index(a)][slot];
}

std::optional<PadInput> Bindings::pad(Action a) const { return pads_[index(a)]; }

// Empty slots never match, as an empty optional is not equal to a key.
std::optional<Action> Bindings::actionOf(Key k) const {
    for (int a = 0; a < ActionCount; ++a)
        for (const auto& slot : keys_[a])
            if (slot == k) return static_cast<Action>(a);
    return std::nullopt;
}

std::optional<Action> Bindings::actionOf(PadInput p) const {
    for (int a = 0; a < ActionCount; ++a)
        if (pads_[a] == p) return static_cast<Action>(a);
    return std::nullopt;
}

// On success the message is emptied; on refusal it holds the reason and the bindings stay as they
// were. With the defaults, Space for the throttle is refused with "Space is already bound to Hand
// brake".
bool Bindings::bindKey(Action a, int slot, Key k, std::string& message) {
    if (slot < 0 || slot >= KeySlots) {
        message = "No such key slot";
        return false;
    }
    if (k == Key::Escape) {
        message = "Escape stays the way back";
        return false;
    }
    if (auto other = actionOf(k)) {
        // Setting a slot to the key it already holds succeeds. The same key in the action's other
        // slot is refused: with the defaults, W cannot go into the throttle's slot 0 while it is
        // in slot 1.
        if (*other == a && keys_[index(a)][slot] == k) {
            message.clear();
            return true;
        }
        message = std::string(keyName(k)) + " is already bound to " + actionLabel(*other);
        return false;
    }
    keys_[index(a)][slot] = k;
    message.clear();
    return true;
}

bool Bindings::bindPad(Action a, PadInput p, std::string& message) {
    if (auto other = actionOf(p)) {
        if (*other == a) {
            message.clear();
            return true;
        }
        message = std::string(padName(p)) + " is already bound to " + actionLabel(*other);
        return false;
    }
    pads_[index(a)] = p;
    message.clear();
    return true;
}

void Bindings::clearKey(Action a, int slot) {
    if (slot >= 0 && slot < KeySlots) keys_[index(a)][slot].reset();
}

void Bindings::clearPad(Action a) { pads_[index(a)].reset(); }

float Bindings::keyValue(const Input& in, Action a) const {
    for (const auto& k : keys_[index(a)])
        if (k && in.held(*k)) return 1;
    return 0;
}

// The stronger of keys and controller wins: a held key gives 1, and a trigger at 0.4 alone gives
// 0.4.
float Bindings::value(const Input& in, Action a) const {
    float v = keyValue(in, a);
    if (in.gamepad.connected)
        if (const auto& p = pads_[index(a)]) v = std::max(v, clamp01(in.gamepad.rawValue(*p)));
    return v;
}

bool Bindings::keyWentDown(const Input& in, Action a) const {
    for (const auto& k : keys_[index(a)])
        if (k && in.wentDown(*k)) return true;
    return false;
}

// Fills the driving fields from the raw inputs. Opposite directions are subtracted, so 0.8 right
// and 0.3 left steer 0.5. The caller must keep cameraWasDown between calls: changeCamera is true
// only on the call where the input rises above 0.5, not while it is held.
void Bindings::applyToGamepad(Gamepad& g, bool& cameraWasDown) const {
    auto v = [&](Action a) {
        const auto& p = pads_[index(a)];
        return p ? clamp01(g.rawValue(*p)) : 0.f;
    };
    g.leftStick = {v(Action::SteerRight) - v(Action::SteerLeft), 0};
    g.rightTrigger = v(Action::Throttle);
    g.leftTrigger = v(Action::Brake);
    g.handBrake = v(Action::HandBrake) > 0.5f;
    g.rightStick = {v(Action::LookRight) - v(Action::LookLeft), v(Action::LookUp) - v(Action::LookDown)};
    bool camera = v(Action::ChangeCamera) > 0.5f;
    g.changeCamera = camera && !cameraWasDown;
    cameraWasDown = camera;
}

// With two key slots the default hand brake is written as hand_brake=Space,,A; an empty field
// means nothing is bound there.
std::string Bindings::save() const {
    std::string out;
    for (int a = 0; a < ActionCount; ++a) {
        if (a) out += ';';
        out += actions[a].id;
        out += '=';
        for (int s = 0; s < KeySlots; ++s) out += std::string(keys_[a][s] ? keyName(*keys_[a][s]) : "") + ",";
        out += pads_[a] ? padName(*pads_[a]) : "";
    }
    return out;
}

// Starts from the defaults and replaces an action's bindings as a whole or not at all, so an entry
// with a bad field changes nothing in the result.
Bindings Bindings::parse(const std::string& text) {
    Bindings b = defaults();
    Bindings read;  // what the text says, checked for conflicts before it replaces the defaults
    bool any = false;
    std::stringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        std::string id = entry.substr(0, eq);
        int a = -1;
        for (int i = 0; i < ActionCount; ++i)
            if (id == actions[i].id) a = i;
        if (a < 0) continue;
        std::vector<std::string> parts;
        std::stringstream fields(entry.substr(eq + 1));
        std::string f;
        while (std::getline(fields, f, ',')) parts.push_back(f);
        // getline yields no last field after a closing comma, so the empty controller field is
        // added here: Space,, gives two parts and becomes three.
        if (entry.back() == ',') parts.push_back("");
        if (parts.size() != KeySlots + 1) continue;
        std::string message;
        // Changes go into a copy, which is dropped if a field is refused. The action is cleared in
        // it first, so an empty field unbinds.
        Bindings trial = b;
        for (int s = 0; s < KeySlots; ++s) trial.keys_[a][s].reset();
        trial.pads_[a].reset();
        // Another action's default may hold what this one saved: the saved string wins, in order.
        bool ok = true;
        for (int s = 0; s < KeySlots && ok; ++s)
            if (!parts[s].empty()) {
                auto k = keyFromName(parts[s]);
                // Refuses an unknown name, Escape, or a key already read for another action. In
                // throttle=Space,,;hand_brake=Space,,A the throttle takes Space from the hand
                // brake's default, and the hand brake entry is then refused, leaving it with A on
                // the controller and no key.
                ok = k && *k != Key::Escape && (!read.actionOf(*k) || read.actionOf(*k) == Action(a));
                if (ok) {
                    if (auto other = trial.actionOf(*k); other && *other != Action(a)) {
                        for (auto& slot : trial.keys_[index(*other)])
                            if (slot == *k) slot.reset();
                    }
                    trial.keys_[a][s] = *k;
                    read.keys_[a][s] = *k;
                }
            }
        if (ok && !parts[KeySlots].empty()) {
            auto p = padFromName(parts[KeySlots]);
            // The same rule for the controller input, which has a single place per action.
            ok = p && (!read.actionOf(*p) || read.actionOf(*p) == Action(a));
            if (ok) {
                if (auto other = trial.actionOf(*p); other && *other != Action(a)) trial.pads_[index(*other)].reset();
                trial.pads_[a] = *p;
                read.pads_[a] = *p;
            }
        }
        if (ok) {
            b = trial;
            any = true;
        }
    }
    return any ? b : defaults();
}

std::string Bindings::markdownTable() const {
    std::string out = "| action | keys | game controller |\n|---|---|---|\n";
    for (int a = 0; a < ActionCount; ++a) {
        // Two keys are joined, as in Up or W; an action without keys gets an empty cell.
        std::string keys;
        for (const auto& k : keys_[a])
            if (k) keys += (keys.empty() ? "" : " or ") + std::string(keyName(*k));
        out +=
            std::string("| ") + actions[a].label + " | " + keys + " | " + (pads_[a] ? padName(*pads_[a]) : "") + " |\n";
    }
    return out;
}

}  // namespace hw
