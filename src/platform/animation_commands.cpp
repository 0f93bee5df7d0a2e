/*
 * Lets scenario scripts set a controller's parameters and check controllers and tweens. Each
 * handler checks its word count, finds the component on the object named by the path, and then
 * either sets a value or passes a comparison to check. Setting and expecting a parameter share one
 * word parser, so both settle its type in the same way.
 */
#include "platform/animation.hpp"
#include "platform/scenario.hpp"
#include "platform/tween.hpp"

namespace hw {

namespace {

using Line = Scenario::Line;

template <class T>
T& componentOn(Scenario& sc, const Line& l, const std::string& path, const char* kind) {
    SceneObject& o = sc.object(l, path);
    T* c = o.getComponent<T>();
    // The dereference below depends on error not returning.
    if (!c) sc.error(l, "'" + o.path() + "' has no " + kind);
    return *c;
}

// A word as a parameter value: true/false for a bool, a whole number for an int. A parameter
// the controller does not know yet takes its type from the word.
bool parameterValue(Scenario& sc, const Line& l, const Animator& a, const std::string& name, const std::string& word,
                    bool& isInt, int& value) {
    // isInt is filled in only when the name is known, so the next line has to settle it otherwise:
    // "true" makes a bool, "7" an int.
    bool known = a.hasParameter(name, &isInt);
    if (!known) isInt = word != "true" && word != "false";
    if (!isInt) {
        bool b = false;
        if (!Codec<bool>::parse(word, b)) sc.error(l, "parameter '" + name + "' is true/false, found '" + word + "'");
        value = b ? 1 : 0;
        // The result tells whether the name was known, not whether the word was valid; a bad word
        // has already gone to error.
        return known;
    }
    if (!Codec<int>::parse(word, value))
        sc.error(l, "parameter '" + name + "' is a whole number, found '" + word + "'");
    return known;
}

std::string shown(bool isInt, int value) { return isInt ? std::to_string(value) : (value ? "true" : "false"); }

}  // namespace

void addAnimationCommands(Scenario& scenario) {
    scenario.addCommand("param", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 3, 3);
        auto& a = componentOn<Animator>(sc, l, l.words[1], "Animator");
        bool isInt = false;
        int value = 0;
        // The result is ignored because setting an unknown name creates it.
        parameterValue(sc, l, a, l.words[2], l.words[3], isInt, value);
        if (isInt)
            a.setInteger(l.words[2], value);
        else
            a.setBool(l.words[2], value != 0);
    });
    scenario.addExpect("param", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 4, 4);
        // In an expect line the path is word 2, one later than in the plain command.
        auto& a = componentOn<Animator>(sc, l, l.words[2], "Animator");
        const std::string& name = l.words[3];
        bool isInt = false;
        int want = 0;
        bool known = parameterValue(sc, l, a, name, l.words[4], isInt, want);
        // An unknown name reads as false or 0, so expecting that value passes. The missing
        // parameter is mentioned only in the text for the actual value.
        int is = isInt ? a.getInteger(name) : a.getBool(name);
        sc.check(l, is == want, name + " = " + l.words[4], known ? shown(isInt, is) : "(no such parameter)");
    });
    scenario.addExpect("animating", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 3, 3);
        bool want = Scenario::flag(l, l.words[3]);
        // This is the component's own flag, so a controller on an inactive object can still count
        // as enabled.
        bool is = componentOn<Animator>(sc, l, l.words[2], "Animator").enabled();
        sc.check(l, is == want, std::string("animator ") + (want ? "enabled" : "disabled"),
                 is ? "enabled" : "disabled");
    });
    scenario.addExpect("animstate", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 3, 3);
        // The state is chosen in advance, so a parameter set just before this line shows here only
        // after an animation step has run. Loading refuses unnamed states, so an empty name means
        // that none is playing.
        std::string is = componentOn<Animator>(sc, l, l.words[2], "Animator").currentState();
        if (is.empty()) is = "none";
        sc.check(l, is == l.words[3], "state " + l.words[3], is);
    });
    scenario.addExpect("tweening", [](Scenario& sc, const Line& l) {
        Scenario::arity(l, 3, 3);
        bool want = Scenario::flag(l, l.words[3]);
        bool is = componentOn<Tween>(sc, l, l.words[2], "Tween").isPlaying();
        sc.check(l, is == want, want ? "a tween playing" : "no tween playing", is ? "playing" : "not playing");
    });
}

}  // namespace hw
