#pragma once
// Which keys and game-controller inputs drive the truck and turn the camera. Each action takes up
// to two keys and one controller input; one key or controller input serves one action only. The
// player changes them in the settings (BindingsPanel); they are saved as one string of the save
// store and read back when the game starts.

#include <array>
#include <optional>
#include <string>

#include "platform/input.hpp"

namespace hw {

enum class Action {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    HandBrake,
    ChangeCamera,
    LookLeft,
    LookRight,
    LookUp,
    LookDown
};
inline constexpr int ActionCount = 10;

const char* actionLabel(Action a);  // "Throttle", "Brake and reverse", ...
const char* actionId(Action a);     // "throttle", "brake", ... as saved
// As the window names keys ("Up", "W", "Space", "Left Shift"); scenario names are these, any case.
const char* keyName(Key k);
std::optional<Key> keyFromName(const std::string& name);
const char* padName(PadInput p);  // "Right trigger", "A", "Left stick left", ...
std::optional<PadInput> padFromName(const std::string& name);

class Bindings {
public:
    static constexpr int KeySlots = 2;
    static const Bindings& defaults();

    std::optional<Key> key(Action a, int slot) const;
    std::optional<PadInput> pad(Action a) const;
    // The action that has this key or controller input, if any.
    std::optional<Action> actionOf(Key k) const;
    std::optional<Action> actionOf(PadInput p) const;

    // Binds, or refuses with `message` naming the action that has it already. Escape is never
    // bound: it stays the way back.
    bool bindKey(Action a, int slot, Key k, std::string& message);
    bool bindPad(Action a, PadInput p, std::string& message);
    void clearKey(Action a, int slot);
    void clearPad(Action a);

    // How strongly the bound keys and controller input ask for the action, 0..1.
    float value(const Input& in, Action a) const;
    float keyValue(const Input& in, Action a) const;  // the keys alone, 0 or 1
    bool keyWentDown(const Input& in, Action a) const;
    // The gamepad's driving and camera fields from its raw inputs, as bound; `cameraWasDown`
    // carries the change-camera input between frames for its one-frame press.
    void applyToGamepad(Gamepad& g, bool& cameraWasDown) const;

    // "throttle=Up,W,Right trigger;brake=..." ; parse takes what it can and keeps the defaults for
    // the rest, so a damaged or old string never leaves an action unbound by accident.
    std::string save() const;
    static Bindings parse(const std::string& text);
    // The controls table of docs/controls.md: one row per action, as bound here.
    std::string markdownTable() const;

    bool operator==(const Bindings&) const = default;

private:
    std::array<std::array<std::optional<Key>, KeySlots>, ActionCount> keys_{};
    std::array<std::optional<PadInput>, ActionCount> pads_{};
};

// The save store's key for the bindings string.
inline constexpr const char* BindingsSaveKey = "ControlBindings";

}  // namespace hw
