/*
 * Runs a text script against the engine: each line is split into words, and the first word picks a
 * handler. run reads and checks the complete file first, then executes the lines in order on one
 * Scenario, whose handlers share the engine, the frame delta, the scene flag and the pass and fail
 * counts. The start scene is loaded lazily, by the first command that needs one. Mistakes in a
 * script throw Error and end the run, while an expectation that does not hold is only counted, so
 * later lines still execute.
 */
#include "platform/scenario.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "platform/ui.hpp"

namespace hw {

// A quote opens a quoted word only at the start of a word: a"b c" gives a"b and c", while "a b"c
// gives a b and then c. Inside quotes a backslash takes the next character as it is, so \" is a
// quote and \n is just n. "" gives an empty word, which is how a script writes an empty string.
std::vector<std::string> splitScenarioLine(const std::string& text, bool* unterminated) {
    std::vector<std::string> words;
    std::size_t i = 0;
    if (unterminated) *unterminated = false;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Trailing white space ends here; without this exit it would add an empty word and upset
        // the word counts.
        if (i >= text.size()) break;
        std::string word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '\\' && i < text.size()) {
                    word += text[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed && unterminated) *unterminated = true;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The built-ins are registered first, so an addCommand made later under the same name replaces the
// built-in one. The start scene is only remembered here; ensureScene loads it.
Scenario::Scenario(Engine& engine, std::string startScene) : engine_(engine), startScene_(std::move(startScene)) {
    addBuiltins();
}

void Scenario::addCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

// These are looked up after the built-in expectations, so a handler registered as "text" or "save"
// would not be reached. The handler gets the complete line, with its own name in words[1], and has
// to check the word count itself.
void Scenario::addExpect(const std::string& what, Handler handler) { expects_[what] = std::move(handler); }

// Always throws. Callers depend on that: they use a pointer right after testing it for null and
// reporting the failure here.
void Scenario::error(const Line& line, const std::string& message) { throw Error(line.where() + ": " + message); }

// A failed expectation does not throw, so one run reports the later ones too; run turns a count
// above zero into exit code 1.
void Scenario::check(const Line& line, bool ok, const std::string& expected, const std::string& found) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    std::printf("%s: FAILED: expected %s, found %s\n", line.where().c_str(), expected.c_str(), found.c_str());
}

double Scenario::number(const Line& line, const std::string& word) {
    double v = 0;
    if (!Codec<double>::parse(word, v)) throw Error(line.where() + ": '" + word + "' is not a number");
    return v;
}

// The fraction is cut off, so 3.7 gives 3. The bounds are one beyond the int range and exclusive
// because of that: 2147483647.5 still fits, 2147483648 does not. The test is written as a negation
// so that NaN, which fails both comparisons, is refused before the cast, where it would be
// undefined.
int Scenario::integer(const Line& line, const std::string& word) {
    double v = number(line, word);
    if (!(v > double(std::numeric_limits<int>::min()) - 1 && v < double(std::numeric_limits<int>::max()) + 1))
        throw Error(line.where() + ": '" + word + "' is out of the range of a whole number");
    return static_cast<int>(v);
}

// Rounds up, so at least the asked time passes: with a delta of 0.1, 0.25 s is 2.5 frames and
// becomes 3. The 1e-9 keeps a quotient that lands a hair above a whole number from costing an
// extra frame. For 0 s the result of ceil is not above zero, and no frame is run.
long Scenario::framesFor(const Line& line, double seconds) const {
    double frames = std::ceil(seconds / dt_ - 1e-9);
    // Negated so that NaN is refused too; it also keeps the cast to long in range.
    if (!(frames <= 1e9)) throw Error(line.where() + ": " + formatFloat(seconds) + " s is more than a billion frames");
    return frames > 0 ? static_cast<long>(frames) : 0;
}

bool Scenario::flag(const Line& line, const std::string& word) {
    if (word == "true" || word == "on") return true;
    if (word == "false" || word == "off") return false;
    throw Error(line.where() + ": expected true/false or on/off, found '" + word + "'");
}

// The limits leave out the command word but count everything after it, so "expect text PATH WORDS"
// has 3. The line must hold at least one word, or the unsigned subtraction would wrap; execute
// refuses empty lines before a handler runs.
void Scenario::arity(const Line& line, std::size_t min, std::size_t max) {
    std::size_t n = line.words.size() - 1;
    if (n < min || n > max)
        throw Error(line.where() + ": '" + line.words[0] + "' takes " +
                    (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                    " words, found " + std::to_string(n));
}

void Scenario::ensureScene() {
    if (sceneStarted_) return;
    // Set before the load, so a load that throws is not tried again by a later call.
    sceneStarted_ = true;
    engine_.loadSceneNow(startScene_);
}

// Loads the scene even for 0 frames. A fatal error ends the script at the frame that caused it,
// and a quit request drops the remaining frames; run then sees the same request and stops taking
// lines.
void Scenario::advanceFrames(long frames) {
    ensureScene();
    for (long i = 0; i < frames; ++i) {
        engine_.frame(dt_);
        if (!engine_.fatalError().empty()) throw Error(engine_.fatalError());
        if (engine_.device().quitRequested) return;
    }
}

// A lone # or @ fails the length tests and ends up in the "not a path" error. A name shared by
// several objects is refused rather than settled by order, so a script cannot act on an arbitrary
// one of them.
SceneObject& Scenario::object(const Line& line, const std::string& path) {
    ensureScene();
    Scene& s = engine_.scene();
    SceneObject* found = nullptr;
    if (path.size() > 1 && path[0] == '#') {
        found = s.findId(path.substr(1));
    } else if (path.size() > 1 && path[0] == '@') {
        auto all = s.findAllNamed(path.substr(1));
        if (all.size() > 1)
            error(line, "there are " + std::to_string(all.size()) + " objects named '" + path.substr(1) + "'");
        if (!all.empty()) found = all.front();
    } else if (!path.empty() && path[0] == '/') {
        found = s.findPath(path);
    } else {
        error(line, "'" + path + "' is not a path (write /Root/Child, #id or @Name)");
    }
    if (!found) error(line, "no object '" + path + "' in scene '" + s.name() + "'");
    return *found;
}

// A single match is returned even when it is inactive or disabled. With several, exactly one must
// be active and enabled: of three with one live, that one is taken; with none or two live, the
// line has to name the object.
Component& Scenario::component(const Line& line, const std::string& className, SceneObject* on) {
    ensureScene();
    std::vector<Component*> found;
    auto collect = [&](SceneObject& o) {
        for (auto& c : o.components())
            if (c->className() == className) found.push_back(c.get());
    };
    if (on)
        collect(*on);
    else
        engine_.scene().forEach(collect);
    if (found.size() > 1) {
        std::vector<Component*> live;
        for (auto* c : found)
            if (c->isActiveAndEnabled()) live.push_back(c);
        if (live.size() == 1) return *live.front();
        error(line, "there are " + std::to_string(found.size()) + " " + className + " behaviours; name the object");
    }
    if (found.empty()) error(line, "no " + className + (on ? " on '" + on->path() + "'" : " in the scene"));
    return *found.front();
}

namespace {

// "CLASS.NAME" -> {CLASS, NAME}
std::pair<std::string, std::string> splitMember(const Scenario::Line& line, const std::string& word) {
    // Splits at the first dot, so A.b.c gives A and b.c. A dot at either end would leave one half
    // empty and is refused.
    auto dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
        throw Scenario::Error(line.where() + ": expected CLASS.NAME, found '" + word + "'");
    return {word.substr(0, dot), word.substr(dot + 1)};
}

// Tells an optional leading object path from a CLASS.NAME word; whether the path is well formed is
// left to object().
bool isPath(const std::string& w) { return !w.empty() && (w[0] == '/' || w[0] == '#' || w[0] == '@'); }

// Equal text passes at once, which covers words and strings. Otherwise both sides must parse as
// numbers: 1 matches 1.0, and 0.30001 matches 0.3 within 1e-4, but True does not match true.
bool sameValue(const std::string& found, const std::string& expected, double tol) {
    if (found == expected) return true;
    double a = 0, b = 0;
    if (Codec<double>::parse(found, a) && Codec<double>::parse(expected, b)) return std::fabs(a - b) <= tol;
    return false;
}

Key keyNamed(const Scenario::Line& line, const std::string& name) {
    static const std::map<std::string, Key> keys = {
        {"escape", Key::Escape}, {"space", Key::Space}, {"return", Key::Return}, {"c", Key::C}, {"up", Key::Up},
        {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right},   {"w", Key::W}, {"a", Key::A},
        {"s", Key::S},           {"d", Key::D},         {"h", Key::H},           {"p", Key::P}};
    // The table wins over keyFromName, so these names keep their meaning here whatever the other
    // lookup says.
    auto it = keys.find(name);
    if (it != keys.end()) return it->second;
    if (auto k = keyFromName(name)) return *k;  // the keys a binding may take, by name
    throw Scenario::Error(line.where() + ": unknown key '" + name + "'");
}

// Finds the object and then its component of type T; kind is only the word used in the error
// message.
template <class T>
T& widget(Scenario& sc, const Scenario::Line& line, const std::string& path, const char* kind) {
    SceneObject& o = sc.object(line, path);
    T* w = o.getComponent<T>();
    if (!w) sc.error(line, "'" + o.path() + "' has no " + kind);
    return *w;
}

}  // namespace

// The handlers hold no Scenario of their own and work on the one passed in. Each checks its word
// count before it indexes further words, and that order must be kept: the words are read without
// bounds checks.
void Scenario::addBuiltins() {
    // Does not load the scene, so save lines at the top of a script are in the store before the
    // start scene loads and can be seen by it.
    addCommand("save", [](Scenario& sc, const Line& l) {
        arity(l, 3, 3);
        auto& store = sc.engine().saves();
        const std::string &type = l.words[1], &key = l.words[2], &value = l.words[3];
        if (type == "int")
            store.setInt(key, integer(l, value));
        else if (type == "float")
            store.setFloat(key, static_cast<float>(number(l, value)));
        else if (type == "string")
            store.setString(key, value);
        else
            sc.error(l, "save takes int, float or string");
    });
    addCommand("scene", [](Scenario& sc, const Line& l) {
        arity(l, 1, 1);
        // Marks the scene as started first, so a script that opens with this command never loads
        // the start scene.
        sc.sceneStarted_ = true;
        try {
            sc.engine().loadSceneNow(l.words[1]);
        } catch (const SceneError& e) {
            sc.error(l, e.what());
        }
    });
    addCommand("frames", [](Scenario& sc, const Line& l) {
        arity(l, 1, 1);
        double n = number(l, l.words[1]);
        // NaN is unequal to its own floor and is refused here with the fractions; infinity fails
        // the upper limit.
        if (n < 0 || n != std::floor(n) || n > 1e9) sc.error(l, "frames takes a whole number up to a billion");
        sc.advanceFrames(static_cast<long>(n));
    });
    addCommand("seconds", [](Scenario& sc, const Line& l) {
        arity(l, 1, 1);
        double s = number(l, l.words[1]);
        if (s < 0) sc.error(l, "seconds takes a positive number");
        sc.advanceFrames(sc.framesFor(l, s));
    });
    // Holds for the lines after it, both as the delta of each frame and as the divisor for
    // seconds: after "dt 0.5", "seconds 2" runs 4 frames.
    addCommand("dt", [](Scenario& sc, const Line& l) {
        arity(l, 1, 1);
        double d = number(l, l.words[1]);
        if (!(d > 0 && d <= 10)) sc.error(l, "dt takes a frame delta above 0 and at most 10 seconds");
        sc.dt_ = d;
    });
    // Builds the three button commands from one body. The captured pointer is to a string literal,
    // so it outlives the handler.
    auto button = [](const char* what) {
        return [what](Scenario& sc, const Line& l) {
            arity(l, 1, 1);
            auto& b = widget<Button>(sc, l, l.words[1], "button");
            std::string w = what;
            // Releasing is allowed on a button that cannot be pressed, so a script can still let
            // go of one that was hidden or disabled while held down.
            if (w != "up" && !b.pressable())
                sc.error(l, "button '" + b.object().path() + "' cannot be pressed (hidden or not interactable)");
            if (w == "press") b.click();
            if (w == "down") b.press();
            if (w == "up") b.release();
        };
    };
    addCommand("press", button("press"));
    addCommand("down", button("down"));
    addCommand("up", button("up"));
    addCommand("toggle", [](Scenario& sc, const Line& l) {
        arity(l, 2, 2);
        auto& t = widget<Toggle>(sc, l, l.words[1], "toggle");
        if (!t.isActiveAndEnabled()) sc.error(l, "toggle '" + t.object().path() + "' is hidden");
        t.setIsOn(flag(l, l.words[2]));
    });
    addCommand("slider", [](Scenario& sc, const Line& l) {
        arity(l, 2, 2);
        widget<Slider>(sc, l, l.words[1], "slider").setValue(static_cast<float>(number(l, l.words[2])));
    });
    addCommand("key", [](Scenario& sc, const Line& l) {
        arity(l, 2, 2);
        Key k = keyNamed(l, l.words[1]);
        if (l.words[2] == "down")
            sc.engine().input().press(k);
        else if (l.words[2] == "up")
            sc.engine().input().release(k);
        else
            sc.error(l, "key takes down or up");
    });
    addCommand("call", [](Scenario& sc, const Line& l) {
        arity(l, 1, 3);
        std::size_t at = 1;
        SceneObject* on = isPath(l.words[1]) ? &sc.object(l, l.words[at++]) : nullptr;
        // "call /Root/A" passes the word count but leaves nothing after the path, so the index is
        // tested before the member is read.
        if (at >= l.words.size()) sc.error(l, "call needs CLASS.OP");
        auto [cls, op] = splitMember(l, l.words[at++]);
        Component& c = sc.component(l, cls, on);
        const OpInfo* info = sc.engine().factory().opsOf(c).findOp(op);
        if (!info) sc.error(l, cls + " has no operation '" + op + "'");
        OpArg arg;
        if (at < l.words.size()) {
            double v = number(l, l.words[at]);
            // Only an Int operation goes through the whole-number range check, so a float argument
            // may exceed the int range. The argument is filled in every form: 2.5 for an Int
            // operation gives 2, 2.5 and true.
            int i = info->takes == OpArg::Int ? integer(l, l.words[at]) : 0;
            arg = {info->takes == OpArg::None ? OpArg::None : info->takes, i, static_cast<float>(v), v != 0};
        } else if (info->takes != OpArg::None) {
            sc.error(l, cls + "." + op + " takes an argument");
        }
        sc.engine().callOp(c, op, arg);
        // Checked right away, so a fatal error raised by the operation ends the script at this
        // line and not at the next frame.
        if (!sc.engine().fatalError().empty()) throw Error(sc.engine().fatalError());
    });
    addCommand("set", [](Scenario& sc, const Line& l) {
        arity(l, 2, 3);
        std::size_t at = 1;
        // Here the path is told by the word count (4 with the command itself), unlike in call, so
        // a value beginning with / is not mistaken for a path.
        SceneObject* on = l.words.size() == 4 ? &sc.object(l, l.words[at++]) : nullptr;
        auto [cls, field] = splitMember(l, l.words[at++]);
        Component& c = sc.component(l, cls, on);
        Schema s;
        c.describe(s);
        FieldAccess* f = s.findField(field);
        if (!f) sc.error(l, cls + " has no field '" + field + "'");
        if (!f->assign(l.words[at])) sc.error(l, "'" + l.words[at] + "' does not fit " + cls + "." + field);
    });
    addCommand("print", [](Scenario& sc, const Line& l) {
        arity(l, 1, 2);
        if (isPath(l.words[1])) {
            SceneObject& o = sc.object(l, l.words[1]);
            std::string comps;
            for (auto& c : o.components()) comps += " " + c->className();
            auto p = o.position();
            std::printf("%s: %s active=%s tag=%s position=%g %g %g children=%zu components:%s\n", l.where().c_str(),
                        o.path().c_str(), o.activeInHierarchy() ? "true" : "false", o.tag().c_str(), p.x, p.y, p.z,
                        o.childCount(), comps.c_str());
            if (auto* t = o.getComponent<Text>()) std::printf("  text: \"%s\"\n", t->text.c_str());
            return;
        }
        auto [cls, field] = splitMember(l, l.words[1]);
        Component& c = sc.component(l, cls);
        Schema s;
        c.describe(s);
        FieldAccess* f = s.findField(field);
        if (!f) sc.error(l, cls + " has no field '" + field + "'");
        std::printf("%s: %s.%s = %s\n", l.where().c_str(), cls.c_str(), field.c_str(), f->text().c_str());
    });
    // A wrong value goes to check and is counted; a bad path, an unknown field or a misspelt kind
    // throws and ends the run.
    addCommand("expect", [](Scenario& sc, const Line& l) {
        if (l.words.size() < 2) sc.error(l, "expect what?");
        const std::string& what = l.words[1];
        const auto& w = l.words;
        if (what == "active") {
            arity(l, 3, 3);
            bool want = flag(l, w[3]);
            bool is = sc.object(l, w[2]).activeInHierarchy();
            sc.check(l, is == want, w[2] + (want ? " active" : " inactive"), is ? "active" : "inactive");
        } else if (what == "text") {
            arity(l, 3, 3);
            auto& t = widget<Text>(sc, l, w[2], "text");
            sc.check(l, t.text == w[3], "text \"" + w[3] + "\"", "\"" + t.text + "\"");
        } else if (what == "slider") {
            arity(l, 3, 4);
            auto& s = widget<Slider>(sc, l, w[2], "slider");
            // The size includes "expect" and "slider", so a fifth word is the optional tolerance.
            double tol = w.size() > 4 ? number(l, w[4]) : 1e-4;
            sc.check(l, std::fabs(s.value() - number(l, w[3])) <= tol, "slider " + w[3], formatFloat(s.value()));
        } else if (what == "interactable") {
            arity(l, 3, 3);
            bool want = flag(l, w[3]);
            bool is = widget<Button>(sc, l, w[2], "button").interactable;
            sc.check(l, is == want, std::string(want ? "" : "not ") + "interactable",
                     is ? "interactable" : "not interactable");
        } else if (what == "save") {
            arity(l, 4, 4);
            auto& store = sc.engine().saves();
            std::string found;
            bool ok = false;
            if (w[2] == "int") {
                // getInt gives 0 for a key that is absent or holds another type, so expecting 0
                // also passes for a missing key. The string form behaves the same way with an
                // empty string.
                found = std::to_string(store.getInt(w[3]));
                ok = store.getInt(w[3]) == integer(l, w[4]);
            } else if (w[2] == "float") {
                // NaN as the fallback makes an absent key, or one of another type, distinct from a
                // stored 0: it prints as (absent), and the comparison below is false for it.
                float v = store.getFloat(w[3], NAN);
                found = std::isnan(v) ? "(absent)" : formatFloat(v);
                ok = std::fabs(v - number(l, w[4])) <= 1e-4;
            } else if (w[2] == "string") {
                found = "\"" + store.getString(w[3]) + "\"";
                ok = store.getString(w[3]) == w[4];
            } else {
                sc.error(l, "expect save takes int, float or string");
            }
            sc.check(l, ok, w[3] + " = " + w[4], found);
        } else if (what == "field") {
            arity(l, 3, 5);
            std::size_t at = 2;
            SceneObject* on = isPath(w[2]) ? &sc.object(l, w[at++]) : nullptr;
            // A member and a value must both remain. In "expect field /Root/A C.f 3 0.5" the path
            // moves at to 3, the value is w[4] and the tolerance w[5].
            if (at + 1 >= w.size()) sc.error(l, "expect field needs CLASS.FIELD VALUE");
            auto [cls, field] = splitMember(l, w[at++]);
            Component& c = sc.component(l, cls, on);
            Schema s;
            c.describe(s);
            FieldAccess* f = s.findField(field);
            if (!f) sc.error(l, cls + " has no field '" + field + "'");
            const std::string& want = w[at++];
            double tol = at < w.size() ? number(l, w[at]) : 1e-4;
            std::string found = f->text();
            sc.check(l, sameValue(found, want, tol), cls + "." + field + " = " + want, found);
        } else if (what == "scene") {
            arity(l, 2, 2);
            // Needed because the scene is read straight from the engine here, without object() or
            // component(), which would have loaded it.
            sc.ensureScene();
            sc.check(l, sc.engine().scene().name() == w[2], "scene " + w[2], sc.engine().scene().name());
        } else if (what == "timescale") {
            arity(l, 2, 2);
            float ts = sc.engine().timeScale();
            sc.check(l, std::fabs(ts - number(l, w[2])) <= 1e-6, "time scale " + w[2], formatFloat(ts));
        } else if (what == "log") {
            arity(l, 2, 2);
            sc.check(l, sc.engine().log().contains(w[2]), "a debug line \"" + w[2] + "\"", "none");
        } else if (auto it = sc.expects_.find(what); it != sc.expects_.end()) {
            it->second(sc, l);
        } else {
            sc.error(l, "unknown expect '" + what + "'");
        }
    });
}

// run has already refused empty lines and unknown commands; the same rules are kept here for a
// line handed in directly.
void Scenario::execute(const Line& line) {
    if (line.words.empty()) error(line, "an empty command");
    auto it = commands_.find(line.words[0]);
    if (it == commands_.end()) error(line, "unknown command '" + line.words[0] + "'");
    it->second(*this, line);
}

// Works in two passes: every line is parsed and its command word looked up before the first one
// executes, so a typo at the end is reported before anything has run. Those early exits print no
// summary. Returns 0 only when the script completed or quit without a failed expectation.
int Scenario::run(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the scenario file\n", file.string().c_str());
        return 1;
    }
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        std::string_view t = std::string_view(text).substr(first);
        // A # starts a comment only when alone or followed by a space or !, so a line starting
        // with #id is treated as a command and refused as unknown.
        if (t.rfind("//", 0) == 0 || t == "#" || t.rfind("# ", 0) == 0 || t.rfind("#!", 0) == 0) continue;
        bool open = false;
        Line line{file.string(), number, splitScenarioLine(text, &open)};
        if (open) {
            std::fprintf(stderr, "%s: a quote is not closed\n", line.where().c_str());
            return 1;
        }
        if (line.words.empty()) continue;  // only white space of other kinds (form feeds, vertical tabs)
        if (!commands_.count(line.words[0])) {
            std::fprintf(stderr, "%s: unknown command '%s'\n", line.where().c_str(), line.words[0].c_str());
            return 1;
        }
        lines.push_back(std::move(line));
    }
    try {
        for (auto& l : lines) {
            execute(l);
            // A quit request ends the script normally: the remaining lines, expectations included,
            // are skipped and not counted as failures.
            if (engine_.device().quitRequested) break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_.shutdown();
        // The error that stopped the script counts as one more failure: 5 passed and 1 failed
        // before it prints 5 passed, 2 failed.
        std::printf("expects: %d passed, %d failed\n", passed_, failed_ + 1);
        return 1;
    }
    // The end of a script is the player quitting: the scene is destroyed with its callbacks.
    engine_.shutdown();
    std::printf("expects: %d passed, %d failed\n", passed_, failed_);
    return failed_ == 0 ? 0 : 1;
}

}  // namespace hw
