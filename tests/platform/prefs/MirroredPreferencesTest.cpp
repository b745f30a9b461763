// The mirrored store both lasting backends are built on: which writes reach the store
// behind the mirror, in what order, and what eraseAll is told. The store here is a
// recording one, so each call is seen as it happens.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/prefs/MirroredPreferences.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace velmora::engine {
namespace {

using testing_support::sameValue;

// Records every call to the store, with what the mirror answered at that moment.
class RecordingStore final : public MirroredPreferences {
public:
    struct Call {
        std::string what;  // "persist", "erase" or "eraseAll"
        std::string key;
        PrefValue value;
        bool mirrorHasKey = false;
        bool mirrorHadKeys = false;
    };

    // What the store held at open: into the mirror, and nothing written back.
    void load(const std::string& key, PrefValue value) { mirror().set(key, std::move(value)); }

    std::vector<Call> calls;

private:
    void persist(const std::string& key, const PrefValue& value) override {
        calls.push_back({"persist", key, value, hasKey(key), false});
        // The mirror already serves the new value.
        EXPECT_TRUE(sameValue(snapshotValue(key), value));
    }
    void erase(const std::string& key) override {
        calls.push_back({"erase", key, 0, hasKey(key), false});
    }
    void eraseAll(bool mirrorHadKeys) override {
        calls.push_back({"eraseAll", {}, 0, !snapshot().empty(), mirrorHadKeys});
    }

    PrefValue snapshotValue(const std::string& key) const {
        for (const auto& entry : snapshot())
            if (entry.first == key) return entry.second;
        return std::string("\x01missing\x01");
    }
};

struct WriteCase {
    const char* why;
    PrefValue first;
    PrefValue second;
    bool secondReachesTheStore;
};

void write(Preferences& prefs, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) prefs.setInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) prefs.setFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) prefs.setString(key, *s);
}

TEST(MirroredPreferences, OnlyWritesThatChangeSomethingReachTheStoreAfterTheMirror) {
    const WriteCase cases[] = {
        {"same int", 3, 3, false},
        {"another int", 3, 4, true},
        {"same string", std::string("Ana"), std::string("Ana"), false},
        {"same text, another type", std::string("3"), 3, true},
        {"int to float of the same number", 3, 3.0f, true},
        {"same float", 70.0f, 70.0f, false},
        {"zero to minus zero", 0.0f, -0.0f, true},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingStore prefs;
        write(prefs, "k", c.first);
        write(prefs, "k", c.second);
        ASSERT_EQ(prefs.calls.size(), c.secondReachesTheStore ? 2u : 1u);
        for (const RecordingStore::Call& call : prefs.calls) {
            EXPECT_EQ(call.what, "persist");
            EXPECT_EQ(call.key, "k");
            EXPECT_TRUE(call.mirrorHasKey);
        }
        EXPECT_TRUE(
            sameValue(prefs.calls.back().value, c.secondReachesTheStore ? c.second : c.first));
    }
}

// A NaN or an infinity stops before the mirror and the store alike.
TEST(MirroredPreferences, NonFiniteFloatsReachNeitherTheMirrorNorTheStore) {
    LogSink log;
    ScopedLogSink scoped(log);
    RecordingStore prefs;
    prefs.load("powerPercent", 70.0f);
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        prefs.setFloat("powerPercent", bad);
        prefs.setFloat("fresh", bad);
    }
    EXPECT_TRUE(prefs.calls.empty());
    EXPECT_EQ(prefs.getFloat("powerPercent"), 70.0f);
    EXPECT_FALSE(prefs.hasKey("fresh"));
    EXPECT_EQ(log.lines().size(), 6u);
}

TEST(MirroredPreferences, ReadsComeFromWhatWasLoadedWithoutWritingItBack) {
    RecordingStore prefs;
    prefs.load("saveName", std::string("Ana"));
    prefs.load("powerPercent", 70.0f);
    EXPECT_EQ(prefs.getString("saveName", "x"), "Ana");
    EXPECT_EQ(prefs.getFloat("powerPercent", 1.0f), 70.0f);
    EXPECT_EQ(prefs.getInt("saveName", 5), 5);  // another type reads the default
    EXPECT_TRUE(prefs.hasKey("saveName"));
    EXPECT_EQ(prefs.snapshot().size(), 2u);
    // Writing back what was loaded is no change either.
    prefs.setString("saveName", "Ana");
    EXPECT_TRUE(prefs.calls.empty());
}

TEST(MirroredPreferences, DeletesReachTheStoreOnlyForKeysTheMirrorHeld) {
    RecordingStore prefs;
    prefs.load("sound", 1);
    prefs.deleteKey("help");  // missing: nothing to erase
    EXPECT_TRUE(prefs.calls.empty());
    prefs.deleteKey("sound");
    ASSERT_EQ(prefs.calls.size(), 1u);
    EXPECT_EQ(prefs.calls[0].what, "erase");
    EXPECT_EQ(prefs.calls[0].key, "sound");
    EXPECT_FALSE(prefs.calls[0].mirrorHasKey);  // gone from the mirror first
    EXPECT_FALSE(prefs.hasKey("sound"));
}

TEST(MirroredPreferences, DeleteAllAlwaysReachesTheStoreAndSaysWhetherTheMirrorHeldKeys) {
    RecordingStore prefs;
    prefs.load("sound", 1);
    prefs.deleteAll();
    prefs.deleteAll();
    ASSERT_EQ(prefs.calls.size(), 2u);
    for (const RecordingStore::Call& call : prefs.calls) {
        EXPECT_EQ(call.what, "eraseAll");
        EXPECT_FALSE(call.mirrorHasKey);  // emptied before the store is told
    }
    EXPECT_TRUE(prefs.calls[0].mirrorHadKeys);
    EXPECT_FALSE(prefs.calls[1].mirrorHadKeys);
    EXPECT_TRUE(prefs.snapshot().empty());
}

}  // namespace
}  // namespace velmora::engine
