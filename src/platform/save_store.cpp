#include "platform/save_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace hw {

namespace fs = std::filesystem;

namespace {
enum Type { IntType = 0, FloatType = 1, StringType = 2 };

const char* const StoreTable = "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Only a store table exactly as we make it takes every write: one with other columns, checks,
// indexes or triggers (or a view in its place) could refuse or undo a write after the game was
// told it was saved. A new file has no table yet; other tables are left alone.
bool isOurShape(sqlite3* db) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &q, nullptr) != SQLITE_OK)
        return false;
    auto text = [&](int i) {
        auto* t = sqlite3_column_text(q, i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    bool ok = true;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(q)) == SQLITE_ROW) {
        std::string type = text(0), name = text(1), table = text(2);
        if (type == "trigger") ok = false;
        if (sqlite3_stricmp(name.c_str(), "store") == 0)
            ok = type == "table" && text(3) == StoreTable;
        else if (sqlite3_stricmp(table.c_str(), "store") == 0)
            ok = name == "sqlite_autoindex_store_1";
    }
    sqlite3_finalize(q);
    return ok && rc == SQLITE_DONE;
}

// Errors of the moment (locks, permissions, a full disk) say nothing about the file's content:
// it is left where it is. Every other error is the content's, and the file is kept aside.
bool passing(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

std::string timestamp() {
    auto now = std::chrono::system_clock::now();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}
}  // namespace

fs::path SaveStore::defaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::current_path();
    }
    return base / "haulworks" / "save.db";
}

SaveStore::SaveStore(const std::string& path) : path_(path) {
    if (open(path) && loadAll()) return;
    closeDb();
    values_.clear();
    if (path != ":memory:" && fs::exists(path) && damaged_) {
        // The file is there but is not a store we can read: keep it aside and start empty.
        std::string aside;
        if (moveAside(aside)) {
            problem_ = "the save file " + path + " was damaged; it was kept as " + aside +
                       " and the game starts with empty progress";
            damaged_ = false;
            if (open(path) && loadAll()) return;
            closeDb();
            values_.clear();
        }
    }
    if (problem_.empty()) problem_ = "the save file " + path + " cannot be used";
    problem_ += "; progress is kept for this run only";
    open(":memory:");
}

bool SaveStore::moveAside(std::string& aside) {
    aside = path_ + ".damaged-" + timestamp();
    for (int n = 2; fs::exists(aside); ++n) aside = path_ + ".damaged-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    // A journal left beside the new file would be read into it: it goes with the damaged one.
    for (const char* extra : {"-wal", "-shm", "-journal"})
        if (!ec && fs::exists(path_ + extra)) fs::rename(path_ + extra, aside + extra, ec);
    if (ec) problem_ = "the save file " + path_ + " is damaged and could not be moved aside (" + ec.message() + ")";
    return !ec;
}

SaveStore::~SaveStore() { closeDb(); }

void SaveStore::closeDb() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SaveStore::open(const std::string& path) {
    if (path != ":memory:") {
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        problem_ = "the save file " + path + " cannot be opened (" + std::string(sqlite3_errmsg(db_)) + ")";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Checked before anything is written, so a damaged file is kept aside exactly as it was.
    sqlite3_stmt* check = nullptr;
    bool checked = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW;
    bool sound = checked && sqlite3_column_text(check, 0) &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!checked && passing(sqlite3_errcode(db_))) {
        problem_ = "the save file " + path + " cannot be used (" + sqlite3_errmsg(db_) + ")";
        return false;
    }
    if (!checked || !sound || !isOurShape(db_)) {
        damaged_ = true;
        return false;
    }
    // Each write is its own transaction; FULL sync makes it survive a crash or a power cut.
    std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") +
                        "CREATE TABLE IF NOT EXISTS" + (StoreTable + std::strlen("CREATE TABLE")) + ";";
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        damaged_ = !passing(sqlite3_errcode(db_));
        if (!damaged_) problem_ = "the save file " + path + " cannot be used (" + sqlite3_errmsg(db_) + ")";
        return false;
    }
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO store (key, type, value) VALUES (?, ?, ?)", -1, &upsert_,
                              nullptr) == SQLITE_OK;
}

bool SaveStore::loadAll() {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM store", -1, &all, nullptr) != SQLITE_OK) {
        damaged_ = true;
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        auto* keyText = sqlite3_column_text(all, 0);
        if (!keyText) continue;
        std::string key = reinterpret_cast<const char*>(keyText);
        switch (sqlite3_column_int(all, 1)) {
            case IntType:
                values_[key] = static_cast<int>(sqlite3_column_int64(all, 2));
                break;
            case FloatType:
                values_[key] = static_cast<float>(sqlite3_column_double(all, 2));
                break;
            case StringType: {
                auto* text = sqlite3_column_text(all, 2);
                values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
                break;
            }
            default:
                break;  // a type we do not know reads as absent
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) damaged_ = true;
    return rc == SQLITE_DONE;
}

std::optional<SaveStore::Value> SaveStore::raw(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int SaveStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float SaveStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string SaveStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : "";
}

void SaveStore::setInt(const std::string& key, int value) { write(key, value); }
void SaveStore::setFloat(const std::string& key, float value) { write(key, value); }
void SaveStore::setString(const std::string& key, const std::string& value) { write(key, value); }

bool SaveStore::store(const std::string& key, const Value& value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, IntType);
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, FloatType);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        sqlite3_bind_int(upsert_, 2, StringType);
        sqlite3_bind_text(upsert_, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
    }
    return sqlite3_step(upsert_) == SQLITE_DONE;
}

// Everything saved so far, in one transaction.
bool SaveStore::storeAll() {
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (auto& [key, value] : values_) ok = ok && store(key, value);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// A file that turns out damaged under a write is kept aside, and everything saved so far goes
// to a new file.
bool SaveStore::rebuild() {
    closeDb();
    std::string aside;
    if (!moveAside(aside) || !open(path_) || !storeAll()) {
        closeDb();
        return false;
    }
    problem_ = "the save file " + path_ + " was damaged while in use; it was kept as " + aside +
               " and what was saved is in a new file";
    std::fprintf(stderr, "haulworks: %s\n", problem_.c_str());
    return true;
}

void SaveStore::write(const std::string& key, const Value& value) {
    values_[key] = value;
    if (!upsert_) return;
    // After a failed write the next one writes everything, so the file catches up.
    bool toFile = path_ != ":memory:" && committed;
    if (behind_ ? storeAll() : store(key, value)) {
        behind_ = false;
        if (toFile) committed();
        return;
    }
    if (path_ != ":memory:" && !passing(sqlite3_errcode(db_)) && rebuild()) {
        if (toFile) committed();
        return;
    }
    behind_ = true;
    if (writeFailed_) return;
    writeFailed_ = true;
    problem_ = db_ ? "a save could not be written (" + std::string(sqlite3_errmsg(db_)) +
                         "); the next save tries again with everything"
                   : problem_ + "; progress is kept for this run only";
    std::fprintf(stderr, "haulworks: %s\n", problem_.c_str());
}

}  // namespace hw
