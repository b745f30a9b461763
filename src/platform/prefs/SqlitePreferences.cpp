// SQLite-backed preferences: open, check and recover the file, mirror it, write through.
// Linux/desktop only (the web build keeps its preferences in the browser).
#include "platform/prefs/SqlitePreferences.h"

#include <pwd.h>  // Required for: getpwuid()
#include <sqlite3.h>
#include <unistd.h>  // Required for: getuid()

#include <cmath>       // Required for: std::isnan, std::isfinite, std::fabs
#include <cstdint>     // Required for: std::int64_t
#include <cstdlib>     // Required for: std::getenv
#include <filesystem>  // Required for: rename, exists, create_directories
#include <limits>      // Required for: std::numeric_limits

#include "platform/Log.h"
#include "platform/prefs/PrefTextCodec.h"

namespace velmora::engine {

namespace fs = std::filesystem;

namespace {

// The one table of a store file. A file whose schema differs in any way is not ours.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr int kApplicationId = 0x564C4D50;  // "VLMP", marks the file as ours.
constexpr int kSchemaVersion = 1;
// Values of the type column. Strings are stored as BLOBs so any bytes survive; a float is
// a finite REAL.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;
// Another process (a second copy of the game) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 500;
// Set-aside names tried before giving up.
constexpr int kMaxSetAside = 10000;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

StatementPtr prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return StatementPtr(statement);
}

// Corruption and "not a database" mean the file's content is bad; anything else (locks,
// permissions, I/O) says nothing about the content, and the file must be left alone.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string errorText(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

std::string columnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Binds `bytes` as a BLOB of exactly its length. data() is never null, so an empty string
// stays an empty BLOB (a null pointer would bind NULL). The statement must run before
// `bytes` changes.
int bindBytes(sqlite3_stmt* statement, int index, const std::string& bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return SQLITE_TOOBIG;
    return sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                             SQLITE_STATIC);
}

// Runs a statement that yields one value and gives that value as text (empty if no row).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    int rc = SQLITE_OK;
    StatementPtr statement = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    out.clear();
    if (rc == SQLITE_ROW) {
        out = columnBytes(statement.get(), 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A read-only URI for `path` that also works in a folder where SQLite cannot make its
// shared-memory file. Only for loading values; nothing is written through it.
std::string immutableUri(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : absolute.string()) {
        if (c == '%' || c == '?' || c == '#') {
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

// A row of the table as a value; empty when it is one, else why this store cannot read it.
std::string decodeRow(sqlite3_stmt* statement, PrefValue& value) {
    const int typeType = sqlite3_column_type(statement, 1);
    const std::int64_t type = sqlite3_column_int64(statement, 1);
    const int valueType = sqlite3_column_type(statement, 2);
    if (typeType != SQLITE_INTEGER || type < kTypeInt || type > kTypeString)
        return "unknown type '" + PrefTextCodec::escape(columnBytes(statement, 1)) + "'";
    if (type == kTypeInt && valueType == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(statement, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return "int out of range";
        value = static_cast<int>(v);
        return {};
    }
    if (type == kTypeFloat && valueType == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(statement, 2);
        if (!std::isfinite(v)) return "float not finite";
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            return "float out of range";
        const float f = static_cast<float>(v);
        if (static_cast<double>(f) != v) return "float not written from a float";
        value = f;
        return {};
    }
    // A NULL float is how a NaN was once kept: not a number the game can use.
    if (type == kTypeFloat && valueType == SQLITE_NULL) return "float not finite";
    if (type == kTypeString && (valueType == SQLITE_BLOB || valueType == SQLITE_TEXT)) {
        value = columnBytes(statement, 2);
        return {};
    }
    return "value does not match its type";
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path, Sync sync)
    : path_(std::move(path)), sync_(sync) {}

SqlitePreferences::~SqlitePreferences() { closeConnection(); }

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path, Sync sync) {
    std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(path, sync));
    prefs->start();
    return prefs;
}

std::string SqlitePreferences::defaultPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home != nullptr && home[0] != '\0') {
            base = home;
        } else if (const passwd* entry = getpwuid(getuid());
                   entry != nullptr && entry->pw_dir != nullptr) {
            base = entry->pw_dir;
        }
        if (base.empty()) return {};
        base += "/.local/share";
    }
    const fs::path folder = fs::path(base) / "velmora-court-legends";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return (folder / "prefs.sqlite3").string();
}

void SqlitePreferences::start() {
    if (path_.empty()) {
        logWarning("prefs: no store file given; changes this run are kept in memory only");
        return;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    keepStrayJournal();

    const Attempt first = connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const auto logSkipped = [](const Attempt& attempt) {
        for (const std::string& line : attempt.skipped) logWarning(line);
    };
    if (first.outcome == Outcome::Damaged) {
        closeConnection();
        mirror().deleteAll();
        std::string error;
        if (!setAside(error)) {
            logError("prefs: store file '" + path_ + "' is damaged (" + first.reason +
                     ") and could not be set aside (" + error +
                     "); changes this run are kept in memory only");
            return;
        }
        const Attempt fresh = connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (fresh.outcome != Outcome::Ok || fresh.readOnly) {
            closeConnection();
            mirror().deleteAll();
            logError("prefs: store file '" + path_ + "' was damaged (" + first.reason +
                     ") and set aside as '" + setAsidePath_ +
                     "', but no fresh one could be made (" + fresh.reason +
                     "); changes this run are kept in memory only");
            return;
        }
        logWarning("prefs: store file '" + path_ + "' was damaged (" + first.reason +
                   "); set aside as '" + setAsidePath_ + "', starting fresh");
        return;
    }
    if (first.outcome == Outcome::Unusable) {
        closeConnection();
        mirror().deleteAll();
        // A file we may read but not write (say, in a read-only folder): show what it holds.
        bool loaded = false;
        if (fs::is_regular_file(path_, ec)) {
            const Attempt readOnly =
                connect(immutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            loaded = readOnly.outcome == Outcome::Ok;
            if (loaded) logSkipped(readOnly);
            closeConnection();
            if (!loaded) mirror().deleteAll();
        }
        logError("prefs: cannot write store file '" + path_ + "' (" + first.reason + ")" +
                 (loaded ? "; its values were read" : "") +
                 "; changes this run are kept in memory only");
        return;
    }
    logSkipped(first);
    if (first.readOnly) {
        closeConnection();
        logError("prefs: store file '" + path_ +
                 "' is read-only; changes this run are kept in memory only");
    }
}

void SqlitePreferences::keepStrayJournal() {
    // SQLite deletes a journal whose database is missing or empty the moment it opens the
    // file; what the journal held may be the player's last writes, so it is moved aside for
    // a look later and the loss is said out loud.
    std::error_code ec;
    const std::string journal = path_ + "-wal";
    if (!fs::is_regular_file(fs::symlink_status(journal, ec))) return;
    const bool noDatabase = !fs::exists(fs::symlink_status(path_, ec));
    if (!noDatabase && (!fs::is_regular_file(path_, ec) || fs::file_size(path_, ec) != 0)) return;
    std::string target;
    for (int n = 1; n <= kMaxSetAside && target.empty(); ++n) {
        const std::string candidate = journal + ".stray-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec))) target = candidate;
    }
    if (!target.empty()) fs::rename(journal, target, ec);
    const std::string what = noDatabase ? "without its database file" : "beside an empty database";
    if (target.empty() || ec) {
        logWarning("prefs: journal '" + journal + "' was found " + what +
                   " and cannot be moved aside; its writes are lost");
        return;
    }
    logWarning("prefs: journal '" + journal + "' was found " + what +
               "; its writes cannot be replayed, kept as '" + target + "'");
}

SqlitePreferences::Attempt SqlitePreferences::connect(const std::string& name, int flags) {
    const auto failure = [this](int rc, const std::string& what) {
        Attempt attempt;
        attempt.outcome = isDamage(rc) ? Outcome::Damaged : Outcome::Unusable;
        attempt.reason = what + ": " + errorText(db_, rc);
        return attempt;
    };
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a journal into it or delete
    // the journal: a damaged file is set aside with its journal as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

    // Nothing is changed in the file before it is known to be ours (or empty): a foreign
    // file is set aside exactly as it was found.
    std::string text;
    // quick_check reads every page: a torn or overwritten file shows up here, not mid-game.
    rc = queryText(db_, "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) return failure(rc, "check");
    if (text != "ok") {
        Attempt attempt;
        attempt.outcome = Outcome::Damaged;
        attempt.reason = "check: " + text;
        return attempt;
    }
    Attempt result = prepareSchema();
    if (result.outcome != Outcome::Ok) return result;
    if (!readOnly) {
        // A read-only connection keeps the journal the file has and never commits.
        rc = queryText(db_, "PRAGMA journal_mode=WAL", text);
        if (rc != SQLITE_OK) return failure(rc, "journal");
        rc = sqlite3_exec(
            db_, sync_ == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "sync mode");
    }
    if (result.hasTable) result = loadMirror();
    if (result.outcome == Outcome::Ok && !readOnly) {
        std::vector<std::string> skipped = std::move(result.skipped);
        result = prepareWrites();
        result.skipped = std::move(skipped);
    }
    // Ours: the last close may checkpoint and remove the journal again.
    if (result.outcome == Outcome::Ok)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.readOnly = readOnly;
    return result;
}

SqlitePreferences::Attempt SqlitePreferences::prepareSchema() {
    Attempt attempt;
    const auto failure = [this, &attempt](int rc, const std::string& what) {
        attempt.outcome = isDamage(rc) ? Outcome::Damaged : Outcome::Unusable;
        attempt.reason = what + ": " + errorText(db_, rc);
        return attempt;
    };
    std::string applicationId;
    std::string version;
    int rc = queryText(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = queryText(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return failure(rc, "schema");

    StatementPtr objects = prepare(db_, "SELECT type, name, sql FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return failure(rc, "schema");
    int count = 0;
    bool ourTable = false;
    bool tableNamedPrefs = false;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        ++count;
        const std::string type = columnBytes(objects.get(), 0);
        const std::string name = columnBytes(objects.get(), 1);
        const std::string sql = columnBytes(objects.get(), 2);
        if (name == "prefs") tableNamedPrefs = true;
        if (type == "table" && name == "prefs" && sql == kCreateTable) ourTable = true;
    }
    if (rc != SQLITE_DONE) return failure(rc, "schema");
    objects.reset();

    if (count == 0 && applicationId == "0" && version == "0") {
        // A new (or empty) file: make it a store. One transaction, so a kill leaves either
        // an empty file or a complete schema.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            attempt.hasTable = false;  // nothing to load, nothing we may create
            return attempt;
        }
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                   "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                   "; COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "create");
        return attempt;
    }
    if (count == 1 && ourTable && applicationId == std::to_string(kApplicationId) &&
        version == std::to_string(kSchemaVersion))
        return attempt;
    attempt.outcome = Outcome::Damaged;
    attempt.reason = tableNamedPrefs ? "not a preference store: unexpected schema"
                                     : "not a preference store: no preference table";
    return attempt;
}

SqlitePreferences::Attempt SqlitePreferences::loadMirror() {
    Attempt attempt;
    int rc = SQLITE_OK;
    StatementPtr rows = prepare(db_, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) {
        attempt.outcome = isDamage(rc) ? Outcome::Damaged : Outcome::Unusable;
        attempt.reason = "load: " + errorText(db_, rc);
        return attempt;
    }
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // One row the game cannot read costs that key only: it is left in the file as it
        // is (a later write of the key replaces it) and every other key loads.
        const int keyType = sqlite3_column_type(rows.get(), 0);
        const std::string key = columnBytes(rows.get(), 0);
        PrefValue value;
        std::string why = keyType == SQLITE_BLOB || keyType == SQLITE_TEXT
                              ? decodeRow(rows.get(), value)
                              : "key is not bytes";
        if (!why.empty()) {
            attempt.skipped.push_back("prefs: store file '" + path_ + "': key '" +
                                      PrefTextCodec::escape(key) + "' cannot be read (" + why +
                                      "); it is ignored and left in the file");
            continue;
        }
        mirror().set(key, std::move(value));
    }
    if (rc != SQLITE_DONE) {
        attempt.outcome = isDamage(rc) ? Outcome::Damaged : Outcome::Unusable;
        attempt.reason = "load: " + errorText(db_, rc);
    }
    return attempt;
}

SqlitePreferences::Attempt SqlitePreferences::prepareWrites() {
    Attempt attempt;
    const struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {
        {"INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
         &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &deleteOne_},
        {"DELETE FROM prefs", &deleteEvery_},
    };
    for (const auto& s : statements) {
        const int rc =
            sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (rc != SQLITE_OK) {
            attempt.outcome = isDamage(rc) ? Outcome::Damaged : Outcome::Unusable;
            attempt.reason = "prepare: " + errorText(db_, rc);
            return attempt;
        }
    }
    return attempt;
}

bool SqlitePreferences::setAside(std::string& error) {
    std::error_code ec;
    std::string target;
    for (int n = 1; n <= kMaxSetAside && target.empty(); ++n) {
        const std::string candidate = path_ + ".damaged-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec))) target = candidate;
    }
    if (target.empty()) {
        error = "no free name";
        return false;
    }
    fs::rename(path_, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    setAsidePath_ = target;
    // The damaged file's journals go with it: left behind, SQLite would replay them into
    // the fresh file. The shared-memory index is rebuilt from nothing.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = path_ + suffix;
        if (!fs::exists(fs::symlink_status(journal, ec))) continue;
        fs::rename(journal, target + suffix, ec);
        if (ec) fs::remove(journal, ec);
        if (ec) {
            error = "cannot move '" + journal + "': " + ec.message();
            return false;
        }
    }
    fs::remove(path_ + "-shm", ec);
    return true;
}

void SqlitePreferences::closeConnection() {
    for (sqlite3_stmt** statement : {&upsert_, &deleteOne_, &deleteEvery_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferences::commit(sqlite3_stmt* statement, int bindRc) {
    const int rc = bindRc == SQLITE_OK ? sqlite3_step(statement) : bindRc;
    const std::string error = bindRc == SQLITE_OK ? errorText(db_, rc) : sqlite3_errstr(rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return;
    // From here on the file keeps the state of the last good write and the run goes on
    // from memory; later writes do not touch the file, so it never holds a mix.
    logError("prefs: could not write store file '" + path_ + "' (" + error +
             "); changes from now on are kept in memory only");
    closeConnection();
}

void SqlitePreferences::persist(const std::string& key, const PrefValue& value) {
    if (db_ == nullptr) return;  // running from memory
    int rc = bindBytes(upsert_, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kTypeInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kTypeFloat);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));  // finite
    } else {
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kTypeString);
        if (rc == SQLITE_OK) rc = bindBytes(upsert_, 3, std::get<std::string>(value));
    }
    commit(upsert_, rc);
}

void SqlitePreferences::erase(const std::string& key) {
    if (db_ != nullptr) commit(deleteOne_, bindBytes(deleteOne_, 1, key));
}

void SqlitePreferences::eraseAll(bool mirrorHadKeys) {
    // The file holds what the mirror held: an empty one needs no transaction.
    if (mirrorHadKeys && db_ != nullptr) commit(deleteEvery_, SQLITE_OK);
}

}  // namespace velmora::engine
