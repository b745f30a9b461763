// Behaviour every preference backend shares: typed round-trips of awkward keys and values,
// defaults, type mismatches, overwrites, deletes and the snapshot order. Each case runs on
// the in-memory store and on the SQLite store; the SQLite store is also reopened to show
// the same state came back from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferences.h"

namespace velmora::engine {
namespace {

using testing_support::sameSnapshot;
using testing_support::sameValue;
using Snapshot = std::vector<std::pair<std::string, PrefValue>>;

enum class Backend { Memory, Sqlite };

class PreferencesContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        open();
    }

    Preferences& prefs() { return *prefs_; }

    // Closes and opens the store again; the in-memory store just stays as it is.
    void reopen() {
        if (GetParam() == Backend::Sqlite) {
            prefs_.reset();
            open();
        }
    }

    // The same state seen now and after a reopen.
    void expectState(const Snapshot& expected) {
        EXPECT_TRUE(sameSnapshot(prefs().snapshot(), expected));
        reopen();
        EXPECT_TRUE(sameSnapshot(prefs().snapshot(), expected)) << "after reopen";
    }

    LogSink log_;

private:
    void open() {
        if (GetParam() == Backend::Memory) {
            prefs_ = std::make_unique<MemoryPreferences>();
        } else {
            auto sqlite = SqlitePreferences::open(folder_.file("prefs.sqlite3"));
            ASSERT_TRUE(sqlite->writesToDisk()) << ::testing::PrintToString(log_.texts());
            prefs_ = std::move(sqlite);
        }
    }

    testing_support::ScratchFolder folder_;
    ScopedLogSink scopedLog_{log_};
    std::unique_ptr<Preferences> prefs_;
};

// Reads `key` with the getter of `expected`'s type and compares bit for bit.
::testing::AssertionResult readsBack(const Preferences& prefs, const std::string& key,
                                     const PrefValue& expected) {
    PrefValue got;
    if (std::holds_alternative<int>(expected)) {
        got = prefs.getInt(key, std::get<int>(expected) == 1 ? 2 : 1);
    } else if (std::holds_alternative<float>(expected)) {
        got = prefs.getFloat(key, 12345.0f);
    } else {
        got = prefs.getString(key, "\x01not stored\x01");
    }
    if (sameValue(got, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "key of " << key.size() << " bytes read back wrong";
}

TEST_P(PreferencesContract, TypedValuesAndAwkwardStringsRoundTrip) {
    std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int/min", std::numeric_limits<int>::min()},
        {"int/max", std::numeric_limits<int>::max()},
        {"int/zero", 0},
        {"int/minus one", -1},
        {"float/zero", 0.0f},
        {"float/minus zero", -0.0f},
        {"float/fraction", -3.25e-7f},
        {"float/percent", 50.0f},
        {"float/max", std::numeric_limits<float>::max()},
        {"float/denormal", std::numeric_limits<float>::denorm_min()},
    };
    const std::vector<std::string> awkward = testing_support::awkwardStrings();
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        cases.emplace_back("string/" + std::to_string(i), awkward[i]);  // as a value
        cases.emplace_back(awkward[i], static_cast<int>(i));            // as a key
    }
    for (const auto& [key, value] : cases) {
        if (const int* v = std::get_if<int>(&value)) prefs().setInt(key, *v);
        if (const float* v = std::get_if<float>(&value)) prefs().setFloat(key, *v);
        if (const std::string* v = std::get_if<std::string>(&value)) prefs().setString(key, *v);
        EXPECT_TRUE(readsBack(prefs(), key, value)) << "right after the write";
    }
    reopen();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(prefs().hasKey(key));
        EXPECT_TRUE(readsBack(prefs(), key, value));
    }
    EXPECT_EQ(prefs().snapshot().size(), cases.size());
    EXPECT_TRUE(log_.lines().empty());
}

// A NaN or an infinity is refused with one log line naming the key; what the key held
// (nothing, or a value of any type) stays, in memory and in the file.
TEST_P(PreferencesContract, NonFiniteFloatsAreNotStored) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        float value;
    } bad[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN()},
        {"negative NaN", -std::numeric_limits<float>::quiet_NaN()},
        {"signalling NaN", std::numeric_limits<float>::signaling_NaN()},
        {"+inf", inf},
        {"-inf", -inf},
    };
    const Snapshot before = {{"asFloat", 2.5f}, {"asInt", 7}, {"asString", std::string("x")}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        prefs().deleteAll();
        prefs().setFloat("asFloat", 2.5f);
        prefs().setInt("asInt", 7);
        prefs().setString("asString", "x");
        log_.clear();
        for (const char* key : {"asFloat", "asInt", "asString", "missing"})
            prefs().setFloat(key, c.value);
        const auto texts = log_.texts();
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_NE(texts[0].find("'asFloat'"), std::string::npos) << texts[0];
        EXPECT_NE(texts[3].find("'missing'"), std::string::npos) << texts[3];
        EXPECT_FALSE(prefs().hasKey("missing"));
        EXPECT_EQ(prefs().getFloat("asFloat"), 2.5f);
        expectState(before);
    }
    // The key in the log line is printable: control bytes are escaped.
    log_.clear();
    prefs().setFloat(std::string("a\nb\x01", 4), inf);
    ASSERT_EQ(log_.texts().size(), 1u);
    EXPECT_NE(log_.texts()[0].find("'a%0Ab%01'"), std::string::npos) << log_.texts()[0];
}

TEST_P(PreferencesContract, MissingKeysReadTheirDefaults) {
    prefs().setInt("present", 4);
    EXPECT_FALSE(prefs().hasKey("missing"));
    EXPECT_EQ(prefs().getInt("missing"), 0);
    EXPECT_EQ(prefs().getInt("missing", -7), -7);
    EXPECT_EQ(prefs().getFloat("missing"), 0.0f);
    EXPECT_EQ(prefs().getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs().getString("missing"), "");
    EXPECT_EQ(prefs().getString("missing", "fallback"), "fallback");
    // Keys are case-sensitive and exact: no prefix, suffix or case folding.
    const std::vector<std::string> nearMisses = {"Present", "PRESENT", "presen", "present ",
                                                 std::string("present\0", 8)};
    for (const std::string& near : nearMisses) EXPECT_EQ(prefs().getInt(near, -1), -1) << near;
    EXPECT_EQ(prefs().getInt("present", -1), 4);
}

TEST_P(PreferencesContract, ReadOfAnotherTypeGivesTheDefault) {
    prefs().setInt("i", 5);
    prefs().setFloat("f", 2.5f);
    prefs().setString("s", "7");
    const auto check = [this] {
        EXPECT_EQ(prefs().getInt("i", -1), 5);
        EXPECT_EQ(prefs().getFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(prefs().getString("i", "d"), "d");
        EXPECT_EQ(prefs().getFloat("f", -1.0f), 2.5f);
        EXPECT_EQ(prefs().getInt("f", -1), -1);
        EXPECT_EQ(prefs().getString("f", "d"), "d");
        EXPECT_EQ(prefs().getString("s", "d"), "7");
        EXPECT_EQ(prefs().getInt("s", -1), -1);
        EXPECT_EQ(prefs().getFloat("s", -1.0f), -1.0f);
        for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(prefs().hasKey(key));
    };
    check();
    reopen();
    check();
}

TEST_P(PreferencesContract, OverwriteReplacesValueAndType) {
    const std::vector<PrefValue> sequence = {1, 2.5f, std::string("x"), 3, 3, -0.0f, 0.0f};
    for (const PrefValue& value : sequence) {
        if (const int* v = std::get_if<int>(&value)) prefs().setInt("k", *v);
        if (const float* v = std::get_if<float>(&value)) prefs().setFloat("k", *v);
        if (const std::string* v = std::get_if<std::string>(&value)) prefs().setString("k", *v);
        EXPECT_TRUE(sameSnapshot(prefs().snapshot(), {{"k", value}}));
    }
    expectState({{"k", 0.0f}});
    EXPECT_EQ(prefs().getInt("k", -1), -1);
}

TEST_P(PreferencesContract, DeleteKeyRemovesOnlyThatKey) {
    prefs().setInt("a", 1);
    prefs().setString("b", "two");
    prefs().deleteKey("a");
    prefs().deleteKey("never written");
    EXPECT_FALSE(prefs().hasKey("a"));
    EXPECT_EQ(prefs().getInt("a", 9), 9);
    expectState({{"b", std::string("two")}});
}

TEST_P(PreferencesContract, DeleteAllReturnsToFirstRun) {
    prefs().setInt("forTutorial", 3);
    prefs().setFloat("powerPercent", 70.0f);
    prefs().setString("saveName", "Ana");
    prefs().deleteAll();
    for (const char* key : {"forTutorial", "powerPercent", "saveName"})
        EXPECT_FALSE(prefs().hasKey(key));
    EXPECT_TRUE(prefs().snapshot().empty());
    expectState({});
    // The store keeps working after a delete-all.
    prefs().setInt("sound", 1);
    prefs().deleteAll();
    prefs().deleteAll();
    prefs().setInt("help", 1);
    expectState({{"help", 1}});
}

TEST_P(PreferencesContract, SnapshotIsSortedByKeyBytes) {
    const std::string nulKey("a\0", 2);
    for (const std::string& key : {std::string("b"), std::string("a"), std::string("\xFF"),
                                   std::string("A"), std::string(""), nulKey, std::string("aa")})
        prefs().setInt(key, static_cast<int>(key.size()));
    expectState({{"", 0}, {"A", 1}, {"a", 1}, {nulKey, 2}, {"aa", 2}, {"b", 1}, {"\xFF", 1}});
}

// The revision moves exactly when the content does: each write in turn, and whether it
// changes what a read would return. A revision that stayed put over a change would let a
// reader keep a stale value; one that moved over no change only costs a read.
TEST_P(PreferencesContract, RevisionMovesWithEveryChangeAndOnlyThen) {
    struct Write {
        const char* what;
        void (*apply)(Preferences&);
        bool changes;
    };
    const std::vector<Write> writes = {
        {"new int", [](Preferences& p) { p.setInt("a", 1); }, true},
        {"same int", [](Preferences& p) { p.setInt("a", 1); }, false},
        {"other int", [](Preferences& p) { p.setInt("a", 2); }, true},
        {"same number as a float", [](Preferences& p) { p.setFloat("a", 2.0f); }, true},
        {"same float", [](Preferences& p) { p.setFloat("a", 2.0f); }, false},
        {"negative zero after zero",
         [](Preferences& p) {
             p.setFloat("z", 0.0f);
             p.setFloat("z", -0.0f);
         },
         true},
        {"refused NaN", [](Preferences& p) { p.setFloat("a", std::nanf("")); }, false},
        {"new string", [](Preferences& p) { p.setString("s", "Ana"); }, true},
        {"same string", [](Preferences& p) { p.setString("s", "Ana"); }, false},
        {"delete of a missing key", [](Preferences& p) { p.deleteKey("missing"); }, false},
        {"delete", [](Preferences& p) { p.deleteKey("s"); }, true},
        {"delete all", [](Preferences& p) { p.deleteAll(); }, true},
        {"delete all when empty", [](Preferences& p) { p.deleteAll(); }, false},
        {"write after delete all", [](Preferences& p) { p.setInt("a", 2); }, true},
    };
    std::vector<std::uint64_t> seen = {prefs().revision()};
    for (const Write& w : writes) {
        const std::uint64_t before = prefs().revision();
        w.apply(prefs());
        const std::uint64_t after = prefs().revision();
        EXPECT_EQ(after != before, w.changes) << w.what;
        // A changed content never comes back under a number it had before, even when the
        // values are the same again ("write after delete all").
        if (w.changes) {
            EXPECT_EQ(std::find(seen.begin(), seen.end(), after), seen.end()) << w.what;
            seen.push_back(after);
        }
    }
}

// Another store, or a copy, never takes a number one store already stands on, so a reader
// keeping values of one cannot take another (even one made at the same address) for it.
TEST(PreferencesRevision, StoresWithDifferentContentNeverShareANumber) {
    MemoryPreferences first;
    MemoryPreferences second;
    first.setInt("a", 1);
    second.setInt("a", 2);
    EXPECT_NE(first.revision(), second.revision());
    MemoryPreferences copy(first);
    second = first;
    EXPECT_NE(copy.revision(), first.revision());
    EXPECT_NE(second.revision(), first.revision());
    EXPECT_EQ(second.getInt("a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferencesContract,
                         ::testing::Values(Backend::Memory, Backend::Sqlite), [](const auto& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
}  // namespace velmora::engine
