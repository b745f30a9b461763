#pragma once
// Preferences kept in one SQLite file (desktop and headless runs). Reads come from the
// mirror (MirroredPreferences) loaded at open; every write updates the mirror and then
// commits its own transaction to the file (WAL journal), so a killed process loses at most
// the write that was in progress and the file always opens with a consistent state.
// Failures never reach the game: a damaged or foreign file is renamed aside and the store
// starts empty; a file that cannot be opened or written is reported with one log line and
// the store carries on from memory for the rest of the run.
// Main thread only; each object owns its own connection.

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/MirroredPreferences.h"
#include "platform/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::engine {

class SqlitePreferences final : public MirroredPreferences {
public:
    // How hard each commit pushes to the disk.
    enum class Sync {
        // The commit is handed to the operating system before the write returns: survives a
        // killed process; a power cut may undo the last few writes but never corrupts.
        Normal,
        // Also flushes the journal to the device on every write: survives a power cut too,
        // at the price of one fsync per write.
        Full,
    };

    // Opens or creates the store file at `path` (UTF-8 file name). Never fails: on a damaged
    // or foreign file it renames the file to PATH.damaged-<n> (lowest free n) and starts
    // empty; when the file cannot be used at all it runs from memory. Either way it logs one
    // line. A single row it cannot read (a foreign type, a value that does not match its
    // type, a float that is not finite) costs that key only: one log line names it, and the
    // row stays in the file until the game writes that key again. A "-wal" journal found
    // without its database is moved to PATH-wal.stray-<n> with one log line, since opening
    // would delete it. An empty `path` gives a memory-only store.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path,
                                                   Sync sync = Sync::Normal);

    // The store file of this user: $XDG_DATA_HOME (when absolute) or ~/.local/share, then
    // velmora-court-legends/prefs.sqlite3. Creates the folder (a failure is left for open()
    // to report). Empty when no home folder can be found.
    static std::string defaultPath();

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // The file this store was opened on.
    const std::string& path() const { return path_; }
    // True while writes still reach the file; false once the store runs from memory.
    bool writesToDisk() const { return db_ != nullptr; }
    // Where a damaged file found at open was moved; empty when none was.
    const std::string& setAsidePath() const { return setAsidePath_; }

private:
    enum class Outcome { Ok, Damaged, Unusable };
    struct Attempt {
        Outcome outcome = Outcome::Ok;
        std::string reason;
        bool readOnly = false;
        bool hasTable = true;
        // One log line per row that was not loaded, logged once the open has settled.
        std::vector<std::string> skipped;
    };

    SqlitePreferences(std::string path, Sync sync);
    void start();
    // Moves aside a "-wal" journal left without its database, with one log line.
    void keepStrayJournal();
    Attempt connect(const std::string& name, int flags);
    Attempt prepareSchema();
    Attempt loadMirror();
    Attempt prepareWrites();
    bool setAside(std::string& error);
    void closeConnection();
    // A change the mirror already holds, committed to the file while it is still written.
    void persist(const std::string& key, const PrefValue& value) override;
    void erase(const std::string& key) override;
    void eraseAll(bool mirrorHadKeys) override;
    // Runs a bound write (its own transaction); on failure logs once and drops the
    // connection. `bindRc` is the result of binding its parameters.
    void commit(sqlite3_stmt* statement, int bindRc);

    std::string path_;
    Sync sync_ = Sync::Normal;
    std::string setAsidePath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteEvery_ = nullptr;
};

}  // namespace velmora::engine
