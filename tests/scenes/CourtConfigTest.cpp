// The court's tuning file: the shipped file loads and describes a real singles court; a
// bad file is refused with an error that names the file and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "match/Badminton.h"
#include "scenes/CourtConfig.h"

namespace velmora::test {
namespace {

using nlohmann::json;

// A file that cannot be opened yields an empty string, not an error; the JSON parse in shippedJson
// then throws on it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses the file anew on each call, so a test can change its copy without touching another's.
json shippedJson() { return json::parse(readFile(courtConfigPath())); }

TEST(CourtConfig, ShippedFileDescribesASinglesCourt) {
    const CourtConfig c = loadCourtConfig(courtConfigPath());
    EXPECT_FLOAT_EQ(c.court.length, 13.40f);
    EXPECT_FLOAT_EQ(c.court.width, 5.18f);
    EXPECT_FLOAT_EQ(c.net.heightAtPosts, 1.55f);
    EXPECT_FLOAT_EQ(c.net.heightAtCentre, 1.524f);
    EXPECT_FLOAT_EQ(c.court.shortServiceLine, 1.98f);
    // A striker's centre stands at 3.06 with its feet on the floor.
    EXPECT_GT(Badminton::kStrikerHeight - c.floorHeight, 0.7f);
    // With the centre at 3.06, the two bounds leave a floor height between 1.96 and 2.36.
    EXPECT_LT(Badminton::kStrikerHeight - c.floorHeight, 1.1f);

    // The player's table must have exactly 15 entries, while the tables below only have lower
    // bounds and may grow.
    ASSERT_EQ(c.playerTargets.size(), 15u);
    ASSERT_GE(c.opponentTargets.size(), 6u);
    for (const auto& t : c.opponentTargets) EXPECT_GE(t.taregetForceArray.size(), 15u);
    EXPECT_GE(c.player.speed_Player.size(), 15u);
    EXPECT_GE(c.opponent.speed_Player.size(), 15u);
    EXPECT_GE(c.opponentSpeeds.size(), 15u);
}

// The shot tables' layout seen from the player (who faces +z, right hand +x): right
// 0-5, straight 6-8, left 9-14, and the deep points 0, 3, 6, 9, 12 are the ones a raised
// power adds, the farthest of their lanes.
TEST(CourtConfig, PlayerTargetsFollowTheShotTables) {
    const CourtConfig c = loadCourtConfig(courtConfigPath());
    // The half sizes bound the targets because the court is centred on the origin: 13.40 gives
    // 6.70 along it and 5.18 gives 2.59 to each side.
    const float halfLength = c.court.length * 0.5f;
    const float halfWidth = c.court.width * 0.5f;
    for (int i = 0; i < 15; ++i) {
        // In a target, x runs across the court and y along it from the net, positive on the
        // opponent's half. A y must therefore lie strictly between 1.98 and 6.70.
        const engine::Vec2 p = c.playerTargets[static_cast<std::size_t>(i)];
        SCOPED_TRACE("playerTargets[" + std::to_string(i) + "]");
        EXPECT_GT(p.y, c.court.shortServiceLine);
        EXPECT_LT(p.y, halfLength);
        EXPECT_LT(std::abs(p.x), halfWidth);
        if (i <= 5)
            EXPECT_GT(p.x, 0.0f);
        else if (i <= 8)
            EXPECT_FLOAT_EQ(p.x, 0.0f);
        else
            EXPECT_LT(p.x, 0.0f);
    }
    // Each lane is three consecutive entries with the deep one first: lane 3 compares entry 9 with
    // entries 10 and 11.
    for (int lane = 0; lane < 5; ++lane) {
        const float deep = c.playerTargets[static_cast<std::size_t>(3 * lane)].y;
        for (int k = 1; k < 3; ++k)
            EXPECT_GT(deep, c.playerTargets[static_cast<std::size_t>(3 * lane + k)].y);
    }
    // The serve spots: the player serves from the right service court of its half, the
    // opponent from its own half.
    const engine::Vec2 playerServe = c.opponentTargets[5].point;
    EXPECT_GT(playerServe.x, 0.0f);
    // The player's half has negative y, so being behind its short service line means a y below
    // -1.98.
    EXPECT_LT(playerServe.y, -c.court.shortServiceLine);
    EXPECT_GT(c.playerTargets[8].y, c.court.shortServiceLine);
}

TEST(CourtConfig, NetTopSagsFromThePostsToTheCentre) {
    const CourtConfig c = loadCourtConfig(courtConfigPath());
    // netTopAt answers in world height, so the floor height is taken off before comparing with the
    // net's own measures.
    EXPECT_NEAR(c.netTopAt(0.0f) - c.floorHeight, 1.524f, 1e-5f);
    EXPECT_NEAR(c.netTopAt(c.net.postX) - c.floorHeight, 1.55f, 1e-5f);
    EXPECT_NEAR(c.netTopAt(-c.net.postX) - c.floorHeight, 1.55f, 1e-5f);
    // Each collider slab's top edge reaches from the centre height to the post height.
    for (const OrientedBox& slab : c.netColliders()) {
        // The slabs are tilted to follow the sag, so their local up and right axes are rotated
        // into world space before the ends of the top edge can be found.
        const engine::Vec3 up = slab.rotation.rotate(engine::Vec3::up());
        const engine::Vec3 along = slab.rotation.rotate(engine::Vec3::right());
        const engine::Vec3 topMid = slab.centre + up * (slab.size.y * 0.5f);
        const engine::Vec3 a = topMid - along * (slab.size.x * 0.5f);
        const engine::Vec3 b = topMid + along * (slab.size.x * 0.5f);
        // A slab's right axis may point towards the centre or away from it, depending on the side
        // of the net, so the end with the smaller |x| is taken as the centre end.
        const engine::Vec3 centreEnd = std::abs(a.x) < std::abs(b.x) ? a : b;
        const engine::Vec3 postEnd = std::abs(a.x) < std::abs(b.x) ? b : a;
        // Centre ends at x 0 and post ends at postX mean the slabs leave no gap in the middle or
        // at the posts.
        EXPECT_NEAR(centreEnd.x, 0.0f, 1e-4f);
        EXPECT_NEAR(centreEnd.y - c.floorHeight, 1.524f, 1e-4f);
        EXPECT_NEAR(std::abs(postEnd.x), c.net.postX, 1e-4f);
        EXPECT_NEAR(postEnd.y - c.floorHeight, 1.55f, 1e-4f);
    }
}

// One way to spoil the shipped file. The edit is made on an otherwise good copy, so the error has
// to come from that one change.
struct BadFileCase {
    const char* name;  // of the test case
    const char* what;
    // Edits the parsed file in place, before it is written back to text for the parser.
    std::function<void(json&)> spoil;
    // Written as a path from the root, with dots between keys and indexes in brackets. A table of
    // the wrong length is named as a whole, a bad element with its index.
    const char* field;  // the field the error must name
};

class CourtConfigBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(CourtConfigBadFile, ErrorNamesFileAndField) {
    const BadFileCase& bad = GetParam();
    json j = shippedJson();
    bad.spoil(j);
    try {
        // The text is parsed from memory; the second argument is the file name the error must
        // carry.
        parseCourtConfig(j.dump(), "spoilt-court.json");
        // FAIL returns from the test rather than throwing, so the handler below does not see it.
        // An exception of another type is not caught here either and fails the test.
        FAIL() << "accepted a file with " << bad.what;
    } catch (const CourtConfigError& e) {
        EXPECT_EQ(e.file(), "spoilt-court.json");
        EXPECT_EQ(e.field(), bad.field);
        const std::string message = e.what();
        EXPECT_NE(message.find("spoilt-court.json"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.field), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CourtConfigBadFile,
    ::testing::Values(
        BadFileCase{"NoFloorHeight", "no floor height", [](json& j) { j.erase("floorHeight"); },
                    "floorHeight"},
        BadFileCase{"DragAsText", "a drag that is text",
                    [](json& j) { j["shuttle"]["drag"] = "fast"; }, "shuttle.drag"},
        BadFileCase{"ShortFactorTable", "a short factor table",
                    [](json& j) {
                        auto& t = j["opponentTargets"][3]["taregetForceArray"];
                        // Leaves 12 factors, too few for the 15 shots, so the error names the
                        // table and not one of its elements.
                        t.erase(t.begin() + 12, t.end());
                    },
                    "opponentTargets[3].taregetForceArray"},
        BadFileCase{"FactorNotANumber", "a factor that is not a number",
                    [](json& j) { j["opponentTargets"][0]["taregetForceArray"][4] = nullptr; },
                    "opponentTargets[0].taregetForceArray[4]"},
        BadFileCase{"ZeroFactor", "a zero factor",
                    [](json& j) { j["opponentTargets"][1]["taregetForceArray"][2] = 0.0; },
                    "opponentTargets[1].taregetForceArray[2]"},
        BadFileCase{"ShortSpeedList", "a short speed list",
                    [](json& j) {
                        // Two speeds are valid numbers, so only the length of the list can be
                        // refused.
                        j["strikers"]["opponent"]["speed_Player"] = json::array({1.0, 2.0});
                    },
                    "strikers.opponent.speed_Player"},
        BadFileCase{"FourteenPlayerTargets", "14 player targets",
                    [](json& j) { j["playerTargets"].erase(14); }, "playerTargets"},
        BadFileCase{"FiveOpponentTargets", "5 opponent targets",
                    [](json& j) {
                        auto& t = j["opponentTargets"];
                        // Leaves entries 0 to 4. Refusing this is what lets the serve check above
                        // read `opponentTargets[5]` without a size check.
                        t.erase(t.begin() + 5, t.end());
                    },
                    "opponentTargets"},
        BadFileCase{"PlayerTargetOnOwnHalf", "a player target on the player's own half",
                    [](json& j) { j["playerTargets"][2][1] = -3.0; }, "playerTargets[2]"},
        BadFileCase{"OpponentTargetBeyondNet", "an opponent target beyond the net",
                    [](json& j) { j["opponentTargets"][4]["point"][1] = 2.0; },
                    "opponentTargets[4].point"},
        BadFileCase{"MisspeltField", "a misspelt field",
                    [](json& j) { j["shuttle"]["dragg"] = 1.0; }, "shuttle.dragg"},
        BadFileCase{"ColourChannelAboveOne", "a colour channel above 1",
                    [](json& j) { j["court"]["lineColor"][1] = 2.0; }, "court.lineColor[1]"},
        BadFileCase{"NetHigherAtCentre", "a net higher at the centre",
                    [](json& j) { j["net"]["heightAtCentre"] = 1.6; }, "net.heightAtCentre"},
        BadFileCase{"PointWithThreeNumbers", "a point with three numbers",
                    [](json& j) {
                        // A target is a pair, so a third number must be refused rather than
                        // dropped.
                        j["playerTargets"][0] = json::array({1, 2, 3});
                    },
                    "playerTargets[0]"},
        BadFileCase{"HitZoneOfZeroSize", "a hit zone of zero size",
                    [](json& j) { j["strikers"]["player"]["hitZone"]["size"][0] = 0.0; },
                    "strikers.player.hitZone.size"},
        BadFileCase{"FloorAboveStrikers", "a floor above the strikers",
                    [](json& j) { j["floorHeight"] = 3.5; }, "floorHeight"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(CourtConfig, UnreadableFilesNameTheFile) {
    // Cut short, and a number past a double's range (the JSON reader's own range error).
    for (const char* text : {"{ \"floorHeight\": 2.16, ", "{\"floorHeight\": 1e999}"}) {
        SCOPED_TRACE(text);
        try {
            // The two texts make the JSON library throw different exception types, a parse error
            // and an out-of-range error; both must arrive as a CourtConfigError.
            parseCourtConfig(text, "broken.json");
            FAIL() << "accepted broken JSON";
        } catch (const CourtConfigError& e) {
            EXPECT_EQ(e.file(), "broken.json");
            // The text fails before any field is looked at, so there is no field to name.
            EXPECT_TRUE(e.field().empty());
            EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
        }
    }
    const std::string missing = "/nonexistent/velmora/court.json";
    try {
        loadCourtConfig(missing);
        FAIL() << "loaded a missing file";
    } catch (const CourtConfigError& e) {
        // The error carries the path exactly as it was passed to loadCourtConfig.
        EXPECT_EQ(e.file(), missing);
    }
}

// A key starting with an underscore is accepted at the top level and inside a section, whatever
// its value, here a string and an object. Other unknown keys are refused, as the "dragg" case
// shows.
TEST(CourtConfig, NotesAreSkipped) {
    json j = shippedJson();
    j["_designerNote"] = "try a faster opponent";
    j["shuttle"]["_why"] = json::object({{"anything", 1}});
    EXPECT_NO_THROW(parseCourtConfig(j.dump(), "noted.json"));
}

}  // namespace
}  // namespace velmora::test
