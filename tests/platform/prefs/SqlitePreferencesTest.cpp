// The SQLite store on its own: writes reach the file at once and survive a reopen; damaged
// or foreign files are set aside; unusable locations, read-only folders and a full disk
// leave the game running from memory with one log line; the default file location.
#include <grp.h>  // Required for: setgroups
#include <gtest/gtest.h>
#include <signal.h>  // Required for: signal, SIGXFSZ
#include <sqlite3.h>
#include <sys/resource.h>  // Required for: setrlimit
#include <sys/stat.h>      // Required for: chmod
#include <sys/wait.h>      // Required for: waitpid
#include <unistd.h>        // Required for: fork, pipe, setuid

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferences.h"

namespace velmora::engine {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::sameSnapshot;
using testing_support::ScratchFolder;
using testing_support::writeFile;
using Snapshot = std::vector<std::pair<std::string, PrefValue>>;

// Runs SQL on the file through a connection of its own (not the store's).
void rawExec(const std::string& path, const std::string& sql) {
    // sqlite3_open creates a missing file, which lets the damage cases build a foreign database
    // from nothing. The ASSERT returns from this helper only, so the caller carries on after a
    // failed open unless it checks for a fatal failure.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Number of rows another connection sees in the store's table right now.
int rawRowCount(const std::string& path) {
    sqlite3* db = nullptr;
    // -1 remains when the open, the prepare or the step fails, so a missing file or table is told
    // apart from an empty table, which gives 0.
    int count = -1;
    // Read-only mode does not create a missing file, so counting cannot bring about the state it
    // is meant to check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        // The statement has to be finalized before the close: sqlite3_close refuses with
        // SQLITE_BUSY while one is outstanding. Finalizing the null left by a failed prepare does
        // nothing.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// Common fixture. googletest builds a new object for each test, so the folder and the captured log
// lines do not carry over from one test to the next.
class SqlitePreferencesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without its
    // scratch folder.
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    // The tests derive the neighbouring names from this one by suffix: "-wal" for the journal,
    // ".damaged-N" and "-wal.stray-N" for files moved out of the way.
    std::string path() const { return folder_.file("prefs.sqlite3"); }

    ScratchFolder folder_;
    LogSink log_;
    // Built from log_, so it must be declared after it; destruction runs in reverse order and ends
    // the redirection while log_ still exists.
    ScopedLogSink scopedLog_{log_};
};

// Rows are counted through a second connection while the store is still open, so a write held back
// in a transaction or until close would show the old count. The expected counts run 0, 1, 3, 2, 0.
TEST_F(SqlitePreferencesTest, EveryWriteIsInTheFileBeforeItReturns) {
    auto prefs = SqlitePreferences::open(path());
    EXPECT_EQ(prefs->path(), path());
    // 0 rather than -1 shows that opening alone has already created the table.
    EXPECT_EQ(rawRowCount(path()), 0);
    prefs->setInt("totalcoins", 25);
    EXPECT_EQ(rawRowCount(path()), 1);
    prefs->setFloat("powerPercent", 60.0f);
    prefs->setString("saveName", "Player");
    EXPECT_EQ(rawRowCount(path()), 3);
    prefs->deleteKey("powerPercent");
    EXPECT_EQ(rawRowCount(path()), 2);
    prefs->deleteAll();
    EXPECT_EQ(rawRowCount(path()), 0);
    EXPECT_TRUE(log_.lines().empty());
}

// The inner scope destroys the first store, so the second one can get its values from the file
// only. totalcoins is written twice and totalXp changes from int to float; each must come back as
// one entry holding the last value.
TEST_F(SqlitePreferencesTest, ReopenSeesTheLastValueOfEveryKey) {
    {
        auto prefs = SqlitePreferences::open(path());
        prefs->setInt("totalcoins", 25);
        prefs->setInt("totalcoins", 50);
        prefs->setInt("totalXp", 10);
        prefs->setFloat("totalXp", 0.5f);  // type change
        prefs->setString("saveName", "Ana");
        prefs->setString("gone", "x");
        prefs->deleteKey("gone");
    }
    auto prefs = SqlitePreferences::open(path());
    const Snapshot expected = {
        {"saveName", std::string("Ana")}, {"totalXp", 0.5f}, {"totalcoins", 50}};
    EXPECT_TRUE(sameSnapshot(prefs->snapshot(), expected));
    EXPECT_TRUE(prefs->setAsidePath().empty());
    EXPECT_TRUE(log_.lines().empty());
}

// ---- damaged and foreign files ----------------------------------------------------------

struct DamageCase {
    // Becomes the last part of the test name, so it must be unique in its list and made of
    // letters, digits or underscores.
    const char* name;
    // Leaves a bad file at `path`.
    std::function<void(const std::string& path)> make;
};

// The store is destroyed on return, so callers change the file's bytes with no connection open on
// it. Keys run from k0 to k(count-1), each with a value of valueSize letters.
void makeStoreWithValues(const std::string& path, int count, std::size_t valueSize) {
    auto prefs = SqlitePreferences::open(path);
    for (int i = 0; i < count; ++i)
        prefs->setString("k" + std::to_string(i), std::string(valueSize, 'v'));
}

std::vector<DamageCase> damageCases() {
    return {
        {"RandomBytes",
         [](const std::string& path) {
             // The fixed seed gives the same bytes on every run, as the standard defines the
             // output of mt19937. 8192 bytes are two blocks of 4096.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random() & 0xff);
             writeFile(path, bytes);
             // Gives the set-aside step a journal to move along with the database file.
             writeFile(path + "-wal", "not a journal either");
         }},
        {"TextFile",
         [](const std::string& path) { writeFile(path, "saveName=Ana\ntotalcoins=25\n"); }},
        {"ForeignDatabase",
         [](const std::string& path) {
             // A sound SQLite database: nothing is wrong with its format, and its schema is the
             // one sign that it is not a preferences store.
             rawExec(path,
                     "CREATE TABLE highscores(name TEXT, score INTEGER);"
                     "INSERT INTO highscores VALUES('Ana', 25);");
         }},
        {"PrefsTableOfAnotherLayout",
         [](const std::string& path) {
             // The table name matches, but there are two columns where the store has key, type and
             // value. A check of the name alone would accept this file.
             rawExec(path,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                     "INSERT INTO prefs VALUES('sound', '1');");
         }},
        {"StoreWithAnExtraTable",
         [](const std::string& path) {
             // The store's own table stays intact here, so the added table is the sole reason to
             // reject the file.
             makeStoreWithValues(path, 1, 4);
             rawExec(path, "CREATE TABLE extra(x);");
         }},
        {"StoreWithAnOverwrittenPage",
         [](const std::string& path) {
             // 200 values of 500 bytes are 100000 bytes of payload, well past the 12288 that the
             // size check below asks for, so the table spans many pages.
             makeStoreWithValues(path, 200, 500);
             std::string bytes = readFile(path);
             // A failure here leaves this lambda only; the test looks at HasFatalFailure
             // afterwards to stop as well.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Page 2 is the table's root page.
             for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xAB);
             writeFile(path, bytes);
         }},
        {"StoreWithALiveJournalAndAnOverwrittenPage",
         [](const std::string& path) {
             makeStoreWithValues(path, 200, 500);
             // A run that ended without closing leaves its last writes in the journal.
             const pid_t pid = fork();
             // The child opens a connection of its own. The one from makeStoreWithValues is closed
             // before the fork, as an SQLite connection must not be carried into a child process.
             if (pid == 0) {
                 auto prefs = SqlitePreferences::open(path);
                 prefs->setString("k0", "newer");
                 _exit(0);  // no close: the journal stays as a killed run leaves it
             }
             int status = 0;
             // Waiting ends the child's hold on the file, locks included, before its bytes are
             // patched.
             ASSERT_EQ(waitpid(pid, &status, 0), pid);
             // Proves that the journal really holds something; without that the case would only
             // repeat the previous one.
             ASSERT_GT(fs::file_size(path + "-wal"), 0u);
             std::string bytes = readFile(path);
             // A page of the middle of the table, which the journal does not replace.
             const std::size_t page = bytes.size() / 4096 / 2;
             // With a file of 122880 bytes there are 30 pages, page is 15, and bytes 61440 to
             // 65535 are overwritten. Only the main file is rewritten, so the journal stays valid
             // beside a broken database.
             for (std::size_t i = page * 4096; i < (page + 1) * 4096; ++i)
                 bytes[i] = static_cast<char>(0x5A);
             writeFile(path, bytes);
         }},
        {"TruncatedStore",
         [](const std::string& path) {
             makeStoreWithValues(path, 200, 500);
             std::string bytes = readFile(path);
             // The first half keeps the file header, so the start still looks like a database
             // while the pages after the cut are gone.
             writeFile(path, bytes.substr(0, bytes.size() / 2));
         }},
    };
}

// googletest finds this overload by argument lookup and prints the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public SqlitePreferencesTest,
                        public ::testing::WithParamInterface<DamageCase> {};

// Builds one kind of bad file, opens a store on it and expects an empty, writable store with the
// bad file moved to ".damaged-1". A second open then checks that the replacement is accepted as a
// normal store.
TEST_P(DamagedFileTest, IsSetAsideAndTheStoreStartsFresh) {
    GetParam().make(path());
    if (HasFatalFailure()) return;
    // Both files are read before the open, because the open moves them away from these names.
    const std::string original = readFile(path());
    const std::string originalWal = fs::exists(path() + "-wal") ? readFile(path() + "-wal") : "";
    // Some cases run a store while making the damage; clearing here makes the line count below
    // cover the open under test alone.
    log_.clear();
    const std::string aside = path() + ".damaged-1";
    {
        auto prefs = SqlitePreferences::open(path());
        EXPECT_TRUE(prefs->writesToDisk());
        EXPECT_TRUE(prefs->snapshot().empty());
        EXPECT_EQ(prefs->setAsidePath(), aside);
        const auto lines = log_.lines();
        // Fatal, because the next checks index lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("'" + path() + "'"), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("'" + aside + "'"), std::string::npos) << lines[0].text;
        prefs->setInt("forTutorial", 2);
    }
    // The damaged bytes are kept as they were, journal included, for a look later.
    EXPECT_TRUE(readFile(aside) == original) << "set-aside file differs from the damaged one";
    // The journal takes the new base name plus "-wal". SQLite finds a journal by that rule, so the
    // set-aside pair still belongs together.
    EXPECT_TRUE(readFile(aside + "-wal") == originalWal) << "journal not moved with the file";
    log_.clear();
    // The first store is closed by now. Finding just forTutorial shows that the new file was
    // saved, and an empty log shows that it is not taken for damaged itself.
    auto prefs = SqlitePreferences::open(path());
    EXPECT_TRUE(sameSnapshot(prefs->snapshot(), {{"forTutorial", 2}}));
    EXPECT_TRUE(prefs->setAsidePath().empty());
    EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- single rows the game cannot read ----------------------------------------------------

struct BadRowCase {
    const char* name;
    // The row as SQL values: key, type, value.
    const char* row;
    // The key as the log line shows it.
    const char* loggedKey;
    // Whether a later write of that key (as the game writes keys) lands on the same row.
    bool sameKeyAsAGameWrite;
};

void PrintTo(const BadRowCase& c, std::ostream* out) { *out << c.name; }

// Each row is pasted into VALUES(...), so it lists key, type and value in that order. Type 1 marks
// an int, 2 a float and 3 a string; 9 is none of them. Game keys are stored as blobs, so x'6b31'
// is the key k1, while the plain numbers 5 and 2.5 are keys that no game write can match.
std::vector<BadRowCase> badRowCases() {
    // The numbers sit just outside what a type can hold. 4294967296 is 2^32, too big for a 32-bit
    // int; 9e999 overflows to infinity; 1e300 is finite as a double but beyond the largest float,
    // about 3.4e38. 0.1 as a double differs from the float nearest to 0.1 widened to double, so no
    // float was its source. In the control-byte key the percent sign is escaped too, as %25, which
    // keeps the logged form unambiguous.
    return {
        {"UnknownType", "x'6b31', 9, 1", "k1", true},
        {"TypeIsText", "x'6b32', 'int', 1", "k2", true},
        {"IntHeldAsReal", "x'6b34', 1, 2.5", "k4", true},
        {"IntOutOfRange", "x'6b35', 1, 4294967296", "k5", true},
        {"IntHeldAsText", "x'6b36', 1, '12'", "k6", true},
        {"FloatHeldAsText", "x'6b37', 2, 'abc'", "k7", true},
        {"FloatNull", "x'6b38', 2, NULL", "k8", true},
        {"FloatInfinite", "x'6b39', 2, 9e999", "k9", true},
        {"FloatMinusInfinite", "x'6b3130', 2, -9e999", "k10", true},
        {"FloatOutOfFloatRange", "x'6b3131', 2, 1e300", "k11", true},
        {"FloatNotWrittenFromAFloat", "x'6b3132', 2, 0.1", "k12", true},
        {"StringHeldAsInt", "x'6b3133', 3, 5", "k13", true},
        {"KeyWithControlBytes", "x'6200010a25', 9, 1", "b%00%01%0A%25", true},
        {"KeyIsAnInt", "5, 1, 1", "5", false},
        {"KeyIsAReal", "2.5, 1, 1", "2.5", false},
    };
}

class BadRowTest : public SqlitePreferencesTest,
                   public ::testing::WithParamInterface<BadRowCase> {};

// Adds one unreadable row beside three good ones and opens the store three times: to see it
// skipped, to see it still there after other writes, and, for keys the game can write, to see that
// a new value has replaced it.
TEST_P(BadRowTest, CostsThatKeyOnlyAndStaysInTheFile) {
    const Snapshot good = {
        {"powerPercent", 70.0f}, {"saveName", std::string("Ana")}, {"totalcoins", 25}};
    {
        auto prefs = SqlitePreferences::open(path());
        prefs->setString("saveName", "Ana");
        prefs->setFloat("powerPercent", 70.0f);
        prefs->setInt("totalcoins", 25);
    }
    rawExec(path(), std::string("INSERT INTO prefs VALUES(") + GetParam().row + ");");
    // Makes sure the table accepted the row; had the insert been refused, there would be nothing
    // bad to skip.
    ASSERT_EQ(rawRowCount(path()), 4);
    log_.clear();
    // The quotes belong to the search text, so that k1 does not match inside k10.
    const std::string named = "'" + std::string(GetParam().loggedKey) + "'";
    {
        auto prefs = SqlitePreferences::open(path());
        EXPECT_TRUE(prefs->writesToDisk());
        EXPECT_TRUE(prefs->setAsidePath().empty());
        EXPECT_TRUE(sameSnapshot(prefs->snapshot(), good));
        const auto lines = log_.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find(named), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("'" + path() + "'"), std::string::npos) << lines[0].text;
        // Other writes leave the row alone.
        prefs->setInt("totalcoins", 30);
        prefs->deleteKey("saveName");
    }
    // One bad row must not be treated as a damaged file.
    EXPECT_FALSE(fs::exists(path() + ".damaged-1"));
    // Four rows less saveName make three; totalcoins was updated in place. The bad row is among
    // the three, although the snapshot does not show it.
    EXPECT_EQ(rawRowCount(path()), 3) << "the unreadable row was dropped";
    log_.clear();
    {
        // Still there, still skipped, still the only complaint.
        auto prefs = SqlitePreferences::open(path());
        EXPECT_TRUE(sameSnapshot(prefs->snapshot(), {{"powerPercent", 70.0f}, {"totalcoins", 30}}));
        ASSERT_EQ(log_.texts().size(), 1u);
        EXPECT_NE(log_.texts()[0].find(named), std::string::npos);
        // The key with control bytes cannot be taken from loggedKey, which holds its escaped form.
        // It is spelled out with an explicit length of 5, since the zero byte would end a C string
        // after the b.
        if (GetParam().sameKeyAsAGameWrite) {
            // The game writing that key replaces the row: the next open is clean.
            prefs->setInt(GetParam().loggedKey[0] == 'b' ? std::string("b\0\1\n%", 5)
                                                         : std::string(GetParam().loggedKey),
                          8);
        }
    }
    if (!GetParam().sameKeyAsAGameWrite) return;
    log_.clear();
    auto prefs = SqlitePreferences::open(path());
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log_.lines().empty()) << log_.texts().front();
    EXPECT_EQ(prefs->snapshot().size(), 3u);
    // powerPercent, totalcoins and the rewritten key: three in memory and three in the file, so
    // the write replaced the bad row instead of adding another beside it.
    EXPECT_EQ(rawRowCount(path()), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadRowTest, ::testing::ValuesIn(badRowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts all the bad rows into one file with 20 good ones, to show that the loader goes on after a
// bad row and reports each of them separately.
TEST_F(SqlitePreferencesTest, EveryBadRowIsNamedAndEveryGoodOneLoads) {
    {
        auto prefs = SqlitePreferences::open(path());
        for (int i = 0; i < 20; ++i) prefs->setInt("good" + std::to_string(i), i);
    }
    std::string sql;
    for (const BadRowCase& c : badRowCases())
        sql += std::string("INSERT INTO prefs VALUES(") + c.row + ");";
    rawExec(path(), sql);
    log_.clear();
    auto prefs = SqlitePreferences::open(path());
    EXPECT_TRUE(prefs->setAsidePath().empty());
    ASSERT_EQ(prefs->snapshot().size(), 20u);
    // The fallback -1 is outside the stored range 0 to 19, so a missing key cannot pass as a
    // stored value, not even for good0.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(prefs->getInt("good" + std::to_string(i), -1), i);
    const auto texts = log_.texts();
    ASSERT_EQ(texts.size(), badRowCases().size());
    for (const BadRowCase& c : badRowCases()) {
        const std::string named = "'" + std::string(c.loggedKey) + "'";
        int lines = 0;
        // The comparison adds 1 for a line that names the key and 0 otherwise. The quotes in named
        // matter here: '5' is not found in '2.5', nor 'k1' in 'k12'.
        for (const std::string& text : texts) lines += text.find(named) != std::string::npos;
        EXPECT_EQ(lines, 1) << c.name;
    }
}

// ---- a journal without its database ------------------------------------------------------

TEST_F(SqlitePreferencesTest, AJournalWithoutItsDatabaseIsReportedAndKept) {
    const struct {
        const char* name;
        bool emptyDatabase;
    } cases[] = {{"no database file", false}, {"empty database file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a file that does not exist is no error, so the first round needs no special
        // case. Clearing the old stray file lets the second round use number 1 again.
        fs::remove(path());
        fs::remove(path() + "-wal.stray-1");
        if (c.emptyDatabase) writeFile(path(), "");
        // No valid journal, just a text to recognise later. It has to be moved before the new
        // store needs the same -wal name for its own journal.
        writeFile(path() + "-wal", "the last writes of a lost file");
        log_.clear();
        {
            auto prefs = SqlitePreferences::open(path());
            EXPECT_TRUE(prefs->writesToDisk());
            EXPECT_TRUE(prefs->snapshot().empty());
            const auto lines = log_.lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, LogLevel::Warning);
            EXPECT_NE(lines[0].text.find("'" + path() + "-wal'"), std::string::npos)
                << lines[0].text;
            prefs->setInt("sound", 1);
        }
        // Read after the new store has written and closed, so its own journal did not overwrite
        // the kept one.
        EXPECT_EQ(readFile(path() + "-wal.stray-1"), "the last writes of a lost file");
        log_.clear();
        auto prefs = SqlitePreferences::open(path());
        EXPECT_TRUE(sameSnapshot(prefs->snapshot(), {{"sound", 1}}));
        EXPECT_TRUE(log_.lines().empty());
    }
}

// SQLite accepts a file of zero bytes as an empty database, so there is nothing to rescue and no
// reason for a warning.
TEST_F(SqlitePreferencesTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    writeFile(path(), "");
    auto prefs = SqlitePreferences::open(path());
    EXPECT_TRUE(prefs->writesToDisk());
    EXPECT_TRUE(prefs->setAsidePath().empty());
    EXPECT_TRUE(log_.lines().empty());
    prefs->setInt("sound", 1);
    EXPECT_EQ(rawRowCount(path()), 1);
}

// Number 1 is taken from the start, so the first damage goes to 2 and the second to 3. Each open
// must look for a free number instead of replacing what is there.
TEST_F(SqlitePreferencesTest, EarlierSetAsideFilesAreNeverOverwritten) {
    writeFile(path() + ".damaged-1", "kept from an earlier run");
    writeFile(path(), "first damage");
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the next line overwrites it.
    SqlitePreferences::open(path())->setInt("a", 1);
    writeFile(path(), "second damage");
    auto prefs = SqlitePreferences::open(path());
    EXPECT_EQ(prefs->setAsidePath(), path() + ".damaged-3");
    EXPECT_EQ(readFile(path() + ".damaged-1"), "kept from an earlier run");
    EXPECT_EQ(readFile(path() + ".damaged-2"), "first damage");
    EXPECT_EQ(readFile(path() + ".damaged-3"), "second damage");
    EXPECT_EQ(log_.lines().size(), 2u);
}

// ---- locations that cannot be written ---------------------------------------------------

struct UnusableCase {
    const char* name;
    // The store path to open, made inside `folder`.
    std::function<std::string(const ScratchFolder& folder)> make;
};

void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

class UnusableLocationTest : public SqlitePreferencesTest,
                             public ::testing::WithParamInterface<UnusableCase> {};

// Every operation must work from memory, and the open plus all the later changes may log one line
// in total, not one for each failed write.
TEST_P(UnusableLocationTest, RunsFromMemoryWithOneLogLine) {
    const std::string target = GetParam().make(folder_);
    auto prefs = SqlitePreferences::open(target);
    EXPECT_FALSE(prefs->writesToDisk());
    // Matters most for the folder at the store's path: it is not a damaged store and must not be
    // moved.
    EXPECT_TRUE(prefs->setAsidePath().empty());
    for (int i = 0; i < 10; ++i) prefs->setInt("totalcoins", 25 * i);
    prefs->setString("saveName", "Player");
    prefs->setFloat("powerPercent", 50.0f);
    prefs->deleteKey("saveName");
    // The last of the ten writes is 25 * 9 = 225.
    EXPECT_EQ(prefs->getInt("totalcoins"), 225);
    EXPECT_EQ(prefs->getFloat("powerPercent"), 50.0f);
    EXPECT_FALSE(prefs->hasKey("saveName"));
    prefs->deleteAll();
    EXPECT_TRUE(prefs->snapshot().empty());
    const auto texts = log_.texts();
    ASSERT_EQ(texts.size(), 1u);
    // Without a path there is no name to look for in the message.
    if (!target.empty()) {
        EXPECT_NE(texts[0].find("'" + target + "'"), std::string::npos) << texts[0];
    }
}

// None of these locations depends on permissions, so they stay unusable for root too: an empty
// path, a directory where the file should be, and a regular file where the parent folder should
// be.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableLocationTest,
    ::testing::Values(UnusableCase{"NoPathGiven",
                                   [](const ScratchFolder&) { return std::string(); }},
                      UnusableCase{"PathIsAFolder",
                                   [](const ScratchFolder& folder) {
                                       fs::create_directory(folder.file("prefs.sqlite3"));
                                       return folder.file("prefs.sqlite3");
                                   }},
                      UnusableCase{"FolderIsAFile",
                                   [](const ScratchFolder& folder) {
                                       writeFile(folder.file("blocker"),
                                                 "a file where a folder should be");
                                       return folder.file("blocker") + "/prefs.sqlite3";
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk, played by a file-size limit (it holds for root too): writes up to the limit
// land, the first that cannot is reported once, and the file keeps every write before it.
TEST_F(SqlitePreferencesTest, FullDiskKeepsTheGoodWritesAndRunsOnFromMemory) {
    // Creates and closes the store first, so the limit strikes a store that already holds a value.
    SqlitePreferences::open(path())->setInt("totalcoins", 25);
    auto prefs = SqlitePreferences::open(path());
    ASSERT_TRUE(prefs->writesToDisk());

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process can raise it
    // back afterwards.
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    // By default SIGXFSZ ends the process. Once ignored, a write past the limit fails with an
    // error the store can handle, so this must come before the limit is set.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    constexpr int kWrites = 100;
    std::optional<int> firstFailed;
    // 100 values of 1000 bytes exceed the limit of 65536, so one of the writes has to fail before
    // the loop ends.
    for (int i = 0; i < kWrites; ++i) {
        prefs->setString("s" + std::to_string(i),
                         std::string(1000, static_cast<char>('a' + i % 26)));
        // Keeps the index of the write during which the store stopped using the disk; later rounds
        // leave it unchanged.
        if (!firstFailed && !prefs->writesToDisk()) firstFailed = i;
    }
    // Limit and handler are restored before any fatal check, since an early return would leave
    // them in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(firstFailed.has_value());
    EXPECT_GT(*firstFailed, 0);
    for (int i = 0; i < kWrites; ++i) EXPECT_TRUE(prefs->hasKey("s" + std::to_string(i))) << i;
    EXPECT_EQ(prefs->getInt("totalcoins"), 25);
    EXPECT_EQ(log_.lines().size(), 1u);
    prefs.reset();

    auto reopened = SqlitePreferences::open(path());
    EXPECT_TRUE(reopened->setAsidePath().empty());
    // If write 40 were the first to fail, s0 to s39 and totalcoins would be in the file: 40 + 1 =
    // 41 entries.
    EXPECT_EQ(reopened->snapshot().size(), static_cast<std::size_t>(*firstFailed) + 1);
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(reopened->hasKey("s" + std::to_string(i)), i < *firstFailed) << i;
}

// Runs `body` in a child process and gives back the text it returns; nullopt when the child
// did not end normally (a crash fails the test instead of killing the test program).
std::optional<std::string> runInChild(const std::function<std::string()>& body) {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return std::nullopt;
    // The child gets a copy of the whole process, so references captured by body stay valid there,
    // but its changes to memory do not reach the parent. The pipe is the way back for the text.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string report = body();
        const ssize_t written = write(fds[1], report.data(), report.size());
        // _exit skips destructors and exit handlers, so the child does not run the fixture's
        // cleanup or finish the test program a second time. A short write gives code 1, which the
        // parent treats as a failure.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // While the parent keeps its own write end open, read would not report the end of the data and
    // the loop would hang.
    close(fds[1]);
    std::string report;
    char buffer[256] = {};
    ssize_t got = 0;
    // The pipe is drained before waitpid; in the other order a child with a long report could
    // block on a full pipe while the parent waits for it.
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    // pid is tested first because waitpid(-1) would wait for any child. After a failed fork the
    // loop above has already ended, as no write end was left open.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return report;
}

struct ReadOnlyCase {
    const char* name;
    // With 0555 no journal can be created beside the database; with 0777 it could be, and the
    // file's own mode is what forbids writing.
    mode_t folderMode;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class ReadOnlyLocationTest : public SqlitePreferencesTest,
                             public ::testing::WithParamInterface<ReadOnlyCase> {};

// Root may write anywhere, so the child gives up root first (to the usual "nobody" ids).
TEST_P(ReadOnlyLocationTest, ReadsTheFileAndKeepsChangesInMemory) {
    {
        auto prefs = SqlitePreferences::open(path());
        prefs->setInt("totalcoins", 25);
        prefs->setInt("totalXp", 3);
    }
    ASSERT_EQ(chmod(path().c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder_.path().c_str(), GetParam().folderMode), 0);
    const std::string file = path();
    const std::string folder = folder_.path();
    const auto report = runInChild([&]() -> std::string {
        // Groups go first and the user id last, because a process that has given up root may no
        // longer change its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return "cannot give up root";
        // A parent folder may be closed to other users. That says nothing about the store, so the
        // test is skipped instead of failed.
        if (access(file.c_str(), R_OK) != 0)
            return "SKIP: the scratch folder is not reachable without root";
        if (access(file.c_str(), W_OK) == 0) return "the file is still writable";
        // The fixture's log_ is a mere copy in this process and its lines would not reach the
        // parent, so the child collects and checks its own.
        LogSink sink;
        ScopedLogSink scoped(sink);
        auto prefs = SqlitePreferences::open(file);
        if (prefs->getInt("totalcoins") != 25 || prefs->getInt("totalXp") != 3)
            return "stored values not read";
        if (prefs->writesToDisk()) return "claims to write a read-only file";
        for (int i = 1; i <= 20; ++i) prefs->setInt("totalcoins", 25 + i);
        prefs->setString("saveName", "Ana");
        prefs->deleteKey("totalXp");
        // The last loop value is 25 + 20 = 45.
        if (prefs->getInt("totalcoins") != 45 || prefs->getString("saveName") != "Ana" ||
            prefs->hasKey("totalXp"))
            return "a change was not kept in memory";
        const auto texts = sink.texts();
        if (texts.size() != 1) return "expected one log line, got " + std::to_string(texts.size());
        if (texts[0].find("'" + file + "'") == std::string::npos)
            return "log line names no file: " + texts[0];
        return "";
    });
    // Modes are restored before the first fatal check, so that the folder can be cleaned up even
    // when the test fails or is skipped.
    chmod(folder.c_str(), 0755);
    chmod(file.c_str(), 0644);
    ASSERT_TRUE(report.has_value()) << "the child crashed";
    if (report->rfind("SKIP", 0) == 0) GTEST_SKIP() << *report;
    EXPECT_EQ(*report, "");
    // The file is as it was.
    auto prefs = SqlitePreferences::open(path());
    // The file still holds 25 and 3, not the 45 and the deletion that the child saw in memory.
    EXPECT_TRUE(sameSnapshot(prefs->snapshot(), {{"totalXp", 3}, {"totalcoins", 25}}));
    EXPECT_FALSE(fs::exists(path() + ".damaged-1"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyLocationTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFolder", 0555},
                                           ReadOnlyCase{"ReadOnlyFileInAWritableFolder", 0777}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- default location ---------------------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied because setenv may invalidate the pointer from getenv. A null value
    // unsets the variable. The name is kept as a pointer and must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not set to an empty text, which
    // programs may read differently.
    ~ScopedEnv() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST_F(SqlitePreferencesTest, DefaultPathFollowsTheXdgDataHome) {
    const std::string xdg = folder_.file("xdg");
    const std::string home = folder_.file("home");
    const std::string fromXdg = xdg + "/velmora-court-legends/prefs.sqlite3";
    const std::string fromHome = home + "/.local/share/velmora-court-legends/prefs.sqlite3";
    // An optional without a value unsets the variable, while an empty string sets it to nothing;
    // both must lead to the folder under HOME.
    const struct {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    } cases[] = {
        {xdg, fromXdg},
        {xdg + "/", fromXdg},
        {std::nullopt, fromHome},
        {std::string(), fromHome},
        {std::string("relative/data"), fromHome},  // relative values are invalid, ignored
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        // Lives for one round, so each case starts from the original value of the variable.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        const std::string got = SqlitePreferences::defaultPath();
        // Normalising both sides makes the doubled slash from the "xdg/" case count as equal.
        EXPECT_EQ(fs::path(got).lexically_normal(), fs::path(c.expected).lexically_normal())
            << (c.xdgDataHome ? *c.xdgDataHome : "(unset)");
        // defaultPath must also create the folder. Both trees are removed after each round, so a
        // folder left by an earlier case cannot satisfy this check.
        EXPECT_TRUE(fs::is_directory(fs::path(got).parent_path())) << got;
        fs::remove_all(xdg);
        fs::remove_all(home);
    }
}

}  // namespace
}  // namespace velmora::engine
