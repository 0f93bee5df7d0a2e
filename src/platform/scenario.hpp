#pragma once
// Scenario scripts: a small line-based language that drives a scene headless and checks what
// happens. One command a line; "# " or "//" starts a comment line; text with spaces is written
// in double quotes. Layers add their own commands with addCommand.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.hpp"

namespace hw {

class Scenario {
public:
    struct Line {
        std::string file;
        int number = 0;
        std::vector<std::string> words;
        std::string where() const { return file + ":" + std::to_string(number); }
    };
    // A wrong script (unknown command, missing object): the run stops.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    using Handler = std::function<void(Scenario&, const Line&)>;

    // `startScene` is loaded before the first command that needs a scene.
    Scenario(Engine& engine, std::string startScene);

    void addCommand(const std::string& name, Handler handler);
    // A further kind of "expect WHAT ...": the handler gets the whole line.
    void addExpect(const std::string& what, Handler handler);
    // Runs a script; 0 when every expect held and the script ran to its end.
    int run(const std::filesystem::path& file);

    // ---- for command handlers ----
    Engine& engine() { return engine_; }
    // Runs another command as if the script said it on that line.
    void perform(const Line& line) { execute(line); }
    void ensureScene();
    void advanceFrames(long frames);
    double frameDelta() const { return dt_; }
    // "/Root/Child", "#id" or "@Name" (exactly one object of that name).
    SceneObject& object(const Line& line, const std::string& path);
    // The one behaviour of that class (on `on`, when given).
    Component& component(const Line& line, const std::string& className, SceneObject* on = nullptr);
    [[noreturn]] void error(const Line& line, const std::string& message);
    // Records an expect; prints a failure with file, line, expected and found.
    void check(const Line& line, bool ok, const std::string& expected, const std::string& found);
    static double number(const Line& line, const std::string& word);
    // A number that must fit an int (any fraction is dropped).
    static int integer(const Line& line, const std::string& word);
    // How many frames `seconds` of the frame delta take; an error past a billion.
    long framesFor(const Line& line, double seconds) const;
    static bool flag(const Line& line, const std::string& word);  // true/false, on/off
    static void arity(const Line& line, std::size_t min, std::size_t max);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    void addBuiltins();
    void execute(const Line& line);

    Engine& engine_;
    std::string startScene_;
    bool sceneStarted_ = false;
    double dt_ = 1.0 / 60.0;
    std::map<std::string, Handler> commands_;
    std::map<std::string, Handler> expects_;
    int passed_ = 0, failed_ = 0;
};

// Splits a script line into words; double quotes keep spaces, \" and \\ escape.
std::vector<std::string> splitScenarioLine(const std::string& text, bool* unterminated = nullptr);

}  // namespace hw
