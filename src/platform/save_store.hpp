#pragma once
// The persistent key-value store: ints, floats and strings under string keys in SQLite.
// Reads come from an in-memory copy; every write is committed before it returns.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace hw {

class SaveStore {
public:
    // ":memory:" keeps nothing between runs (tests, scenarios).
    explicit SaveStore(const std::string& path = ":memory:");
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    int getInt(const std::string& key) const;
    float getFloat(const std::string& key, float fallback) const;
    std::string getString(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    using Value = std::variant<int, float, std::string>;
    std::optional<Value> raw(const std::string& key) const;
    // Every key and value (a replay carries the save as its run found it).
    const std::unordered_map<std::string, Value>& all() const { return values_; }

    // Set when the file could not be used as it was: where the damaged file was moved, or why
    // the store runs from memory only.
    const std::string& problem() const { return problem_; }
    static std::filesystem::path defaultPath();
    // Called after each write committed to a file (never for ":memory:"): the browser build
    // copies the save folder into the page's storage then.
    static inline std::function<void()> committed;

private:
    bool open(const std::string& path);
    bool loadAll();
    void closeDb();
    void write(const std::string& key, const Value& value);
    bool store(const std::string& key, const Value& value);
    bool moveAside(std::string& aside);
    bool storeAll();
    bool rebuild();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    std::string problem_;
    bool damaged_ = false;
    bool writeFailed_ = false;
    bool behind_ = false;  // the file lacks a write that failed
};

}  // namespace hw
