// An expectation reads only the part of the state its path starts in: each part built on
// its own is that key of the whole state, no more and no less, at any point of a match.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "runner/HeadlessSession.h"
#include "runner/ScenarioRunner.h"
#include "runner/StateDump.h"
#include "runner/StateQuery.h"

namespace velmora {
namespace {

using engine::testing_support::ScratchFolder;
using nlohmann::json;

TEST(StateDumpSections, EachPartIsThatKeyOfTheWholeState) {
    ScratchFolder dir;
    headless::SessionOptions options;
    options.prefsPath = dir.file("prefs.sqlite3");
    headless::HeadlessSession session(options);
    headless::StateDump dump(session.engine(), &session.log());
    std::ostringstream out, err;
    headless::ScenarioRunner runner(session, "sections.vms", out, err);
    // At the start, in the menus, and in a rally (log lines, prefs and fields all filled).
    for (const char* script :
         {"frames 1\n", "wait 0.2\npress enterNameContinue\nframes 2\n",
          "press friendlyButton\nframes 2\nwait 2.2\ncall Player.shoot straight\nframes 30\n"}) {
        ASSERT_EQ(runner.run(script), headless::ScenarioRunner::kOk) << err.str();
        const json whole = dump.build();
        EXPECT_EQ(whole.size(), std::size(headless::StateDump::kSections));
        for (const char* section : headless::StateDump::kSections) {
            SCOPED_TRACE(section);
            const json part = dump.build(section);
            ASSERT_EQ(part.size(), 1u);
            EXPECT_EQ(part.at(section), whole.at(section));
        }
    }
    EXPECT_FALSE(headless::StateDump::isSection("fieldsx"));

    // A path read from only the keys it can go through finds what it finds in the whole
    // state: every key of the sections keyed by name (shared names, dotted field names,
    // class fields), a step into a value, and paths that are not there.
    const json whole = dump.build();
    int paths = 0;
    const auto same = [&](const std::string& section, const std::string& rest) {
        SCOPED_TRACE(section + "." + rest);
        const std::string path = section + "." + rest;
        const auto all = headless::StateQuery::find(whole, path);
        const json part = dump.build(section, rest);
        const auto some = headless::StateQuery::find(part, path);
        ASSERT_EQ(some.value != nullptr, all.value != nullptr);
        if (all.value) {
            EXPECT_EQ(*some.value, *all.value);
        }
        ++paths;
    };
    for (const char* section : {"active", "positions", "texts", "fields"}) {
        for (auto it = whole.at(section).begin(); it != whole.at(section).end(); ++it) {
            same(section, it.key());
            if (it->is_array()) same(section, it.key() + ".1");
        }
        same(section, "NoSuchObject");
    }
    same("positions", "Player.x");
    same("fields", "Player.myTurn");
    same("fields", "Player.noSuchField");
    EXPECT_GT(paths, 500);
    EXPECT_FALSE(headless::StateDump::isSection(""));
}

}  // namespace
}  // namespace velmora
