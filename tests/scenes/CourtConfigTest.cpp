// The court's tuning file: the shipped file loads and describes a real singles court; a
// bad file is refused with an error that names the file and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "match/Badminton.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "scenes/CourtConfig.h"
#include "scenes/MatchScene.h"
#include "support/ProgramRun.h"

namespace velmora::test {
namespace {

using engine::testing_support::ScratchFolder;
using engine::testing_support::writeFile;
using nlohmann::json;
using testing_support::headlessProgram;
using testing_support::quoted;
using testing_support::runProgram;
using testing_support::RunResult;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    EXPECT_LT(Badminton::kStrikerHeight - c.floorHeight, 1.1f);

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
    const float halfLength = c.court.length * 0.5f;
    const float halfWidth = c.court.width * 0.5f;
    for (int i = 0; i < 15; ++i) {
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
    for (int lane = 0; lane < 5; ++lane) {
        const float deep = c.playerTargets[static_cast<std::size_t>(3 * lane)].y;
        for (int k = 1; k < 3; ++k)
            EXPECT_GT(deep, c.playerTargets[static_cast<std::size_t>(3 * lane + k)].y);
    }
    // The serve spots: the player serves from the right service court of its half, the
    // opponent from its own half.
    const engine::Vec2 playerServe = c.opponentTargets[5].point;
    EXPECT_GT(playerServe.x, 0.0f);
    EXPECT_LT(playerServe.y, -c.court.shortServiceLine);
    EXPECT_GT(c.playerTargets[8].y, c.court.shortServiceLine);
}

TEST(CourtConfig, NetTopSagsFromThePostsToTheCentre) {
    const CourtConfig c = loadCourtConfig(courtConfigPath());
    EXPECT_NEAR(c.netTopAt(0.0f) - c.floorHeight, 1.524f, 1e-5f);
    EXPECT_NEAR(c.netTopAt(c.net.postX) - c.floorHeight, 1.55f, 1e-5f);
    EXPECT_NEAR(c.netTopAt(-c.net.postX) - c.floorHeight, 1.55f, 1e-5f);
    // Each collider slab's top edge reaches from the centre height to the post height.
    for (const OrientedBox& slab : c.netColliders()) {
        const engine::Vec3 up = slab.rotation.rotate(engine::Vec3::up());
        const engine::Vec3 along = slab.rotation.rotate(engine::Vec3::right());
        const engine::Vec3 topMid = slab.centre + up * (slab.size.y * 0.5f);
        const engine::Vec3 a = topMid - along * (slab.size.x * 0.5f);
        const engine::Vec3 b = topMid + along * (slab.size.x * 0.5f);
        const engine::Vec3 centreEnd = std::abs(a.x) < std::abs(b.x) ? a : b;
        const engine::Vec3 postEnd = std::abs(a.x) < std::abs(b.x) ? b : a;
        EXPECT_NEAR(centreEnd.x, 0.0f, 1e-4f);
        EXPECT_NEAR(centreEnd.y - c.floorHeight, 1.524f, 1e-4f);
        EXPECT_NEAR(std::abs(postEnd.x), c.net.postX, 1e-4f);
        EXPECT_NEAR(postEnd.y - c.floorHeight, 1.55f, 1e-4f);
    }
}

// Stands in the spoilt JSON for text JSON values cannot hold (1e400): the case's `raw`
// replaces it in the file's text.
constexpr const char* kRawMark = "@raw@";

struct BadFileCase {
    const char* name;  // of the test case
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;          // the field the error must name
    const char* raw = nullptr;  // the text put where the spoil wrote kRawMark
    const char* message = "";   // more of the message that must appear
};

std::string spoiltText(const BadFileCase& bad) {
    json j = shippedJson();
    bad.spoil(j);
    std::string text = j.dump();
    if (bad.raw) {
        const std::string mark = std::string("\"") + kRawMark + "\"";
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), bad.raw);
    }
    return text;
}

// `count` copies of the list's first entry.
json repeated(const json& list, std::size_t count) {
    json out = json::array();
    for (std::size_t k = 0; k < count; ++k) out.push_back(list[0]);
    return out;
}

class CourtConfigBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(CourtConfigBadFile, ErrorNamesFileAndField) {
    const BadFileCase& bad = GetParam();
    const std::string text = spoiltText(bad);
    if (bad.raw) {
        ASSERT_NE(text.find(bad.raw), std::string::npos) << "the spoil left no mark";
    }
    try {
        parseCourtConfig(text, "spoilt-court.json");
        FAIL() << "accepted a file with " << bad.what;
    } catch (const CourtConfigError& e) {
        EXPECT_EQ(e.file(), "spoilt-court.json");
        EXPECT_EQ(e.field(), bad.field);
        const std::string message = e.what();
        EXPECT_NE(message.find("spoilt-court.json"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.field), std::string::npos) << message;
        EXPECT_NE(message.find(bad.message), std::string::npos) << message;
    } catch (const std::exception& e) {
        FAIL() << "a file with " << bad.what << " escaped as another error: " << e.what();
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
                        j["strikers"]["opponent"]["speed_Player"] = json::array({1.0, 2.0});
                    },
                    "strikers.opponent.speed_Player"},
        BadFileCase{"FourteenPlayerTargets", "14 player targets",
                    [](json& j) { j["playerTargets"].erase(14); }, "playerTargets"},
        BadFileCase{"FiveOpponentTargets", "5 opponent targets",
                    [](json& j) {
                        auto& t = j["opponentTargets"];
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
                        j["playerTargets"][0] = json::array({1, 2, 3});
                    },
                    "playerTargets[0]"},
        BadFileCase{"HitZoneOfZeroSize", "a hit zone of zero size",
                    [](json& j) { j["strikers"]["player"]["hitZone"]["size"][0] = 0.0; },
                    "strikers.player.hitZone.size"},
        BadFileCase{"FloorAboveStrikers", "a floor above the strikers",
                    [](json& j) { j["floorHeight"] = 3.5; }, "floorHeight"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// Values that are valid JSON but no court: beyond double or float range, absurdly large,
// negative, of the wrong type, or lists long enough to fill the memory.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, CourtConfigBadFile,
    ::testing::Values(
        BadFileCase{"FloorBeyondDoubles", "a floor height of 1e400",
                    [](json& j) { j["floorHeight"] = kRawMark; }, "floorHeight", "1e400",
                    "must be a finite number, got 1e400"},
        BadFileCase{"HallBelowDoubles", "a hall length of -1e400",
                    [](json& j) { j["hall"]["length"] = kRawMark; }, "hall.length", "-1e400"},
        BadFileCase{"FactorBeyondDoubles", "a factor of 1e999 deep in a list",
                    [](json& j) { j["opponentTargets"][2]["taregetForceArray"][7] = kRawMark; },
                    "opponentTargets[2].taregetForceArray[7]", "1e999"},
        BadFileCase{"RestSpotBeyondDoubles", "a rest spot of 1e999",
                    [](json& j) { j["strikers"]["opponent"]["rest"][1] = kRawMark; },
                    "strikers.opponent.rest[1]", "1e999"},
        BadFileCase{"HallOf1e8", "a hall 100 000 km long",
                    [](json& j) { j["hall"]["length"] = 1e8; }, "hall.length", nullptr,
                    "must be between 0.001 and 200, got 1e+08"},
        BadFileCase{"HallOf1e39", "a hall longer than a float holds",
                    [](json& j) { j["hall"]["length"] = 1e39; }, "hall.length"},
        BadFileCase{"DragAboveFloats", "a drag of 3.5e38",
                    [](json& j) { j["shuttle"]["drag"] = 3.5e38; }, "shuttle.drag"},
        BadFileCase{"CameraAboveFloats", "a camera offset of 3.5e38",
                    [](json& j) { j["cameras"]["match"]["offset"][1] = 3.5e38; },
                    "cameras.match.offset[1]"},
        BadFileCase{"HugeSpeed", "a running speed of 1e308",
                    [](json& j) { j["opponentSpeeds"][3] = 1e308; }, "opponentSpeeds[3]"},
        BadFileCase{"NegativePost", "a negative post size",
                    [](json& j) { j["net"]["postSize"] = -0.04; }, "net.postSize"},
        BadFileCase{"LineThinnerThanAMillimetre", "a line 0.1 mm wide",
                    [](json& j) { j["court"]["lineWidth"] = 0.0001; }, "court.lineWidth"},
        BadFileCase{"NegativeRunningSpeed", "a negative running speed",
                    [](json& j) { j["strikers"]["player"]["speed_Player"][0] = -1.0; },
                    "strikers.player.speed_Player[0]"},
        BadFileCase{"HugeHitZone", "a hit zone 1 km wide",
                    [](json& j) { j["shotWindow"]["size"][2] = 1000.0; }, "shotWindow.size"},
        BadFileCase{"HallLengthAsText", "a hall length that is text",
                    [](json& j) { j["hall"]["length"] = "32"; }, "hall.length"},
        BadFileCase{"ColourChannelAsText", "a colour channel that is text",
                    [](json& j) { j["light"]["color"][0] = "bright"; }, "light.color[0]"},
        BadFileCase{"OpponentTargets200000", "200 000 opponent targets",
                    [](json& j) { j["opponentTargets"] = repeated(j["opponentTargets"], 200000); },
                    "opponentTargets", nullptr, "at most 64"},
        BadFileCase{"OpponentTargets65", "one opponent target over the limit",
                    [](json& j) { j["opponentTargets"] = repeated(j["opponentTargets"], 65); },
                    "opponentTargets"},
        BadFileCase{"PlayerTargets200000", "200 000 player targets",
                    [](json& j) { j["playerTargets"] = repeated(j["playerTargets"], 200000); },
                    "playerTargets"},
        BadFileCase{"FactorTable200000", "a factor table of 200 000 entries",
                    [](json& j) {
                        auto& t = j["opponentTargets"][0]["taregetForceArray"];
                        t = repeated(t, 200000);
                    },
                    "opponentTargets[0].taregetForceArray"},
        BadFileCase{"SpeedList65", "a speed list of 65 entries",
                    [](json& j) {
                        auto& t = j["strikers"]["player"]["speed_Player"];
                        t = repeated(t, 65);
                    },
                    "strikers.player.speed_Player"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// The limits leave room: lists of exactly 64 entries and a 200 m hall still load.
TEST(CourtConfig, ListsOf64AndTheLargestHallLoad) {
    json j = shippedJson();
    j["opponentTargets"] = repeated(j["opponentTargets"], 64);
    auto& factors = j["opponentTargets"][63]["taregetForceArray"];
    factors = repeated(factors, 64);
    j["opponentSpeeds"] = repeated(j["opponentSpeeds"], 64);
    j["hall"]["length"] = 200.0;
    const CourtConfig c = parseCourtConfig(j.dump(), "roomy.json");
    EXPECT_EQ(c.opponentTargets.size(), 64u);
    EXPECT_EQ(c.opponentTargets[63].taregetForceArray.size(), 64u);
    EXPECT_EQ(c.opponentSpeeds.size(), 64u);
    EXPECT_FLOAT_EQ(c.hall.length, 200.0f);
}

// The crowd fills each stand (70 % of the hall's length) to within a seat of its ends,
// and no further, in the shipped hall and in the longest one the file allows.
TEST(CourtConfig, CrowdFillsTheStandsOfAnyHall) {
    for (const double hallLength : {32.0, 200.0}) {
        SCOPED_TRACE("hall.length " + std::to_string(hallLength));
        json j = shippedJson();
        j["hall"]["length"] = hallLength;
        const CourtConfig c = parseCourtConfig(j.dump(), "hall.json");
        engine::Engine engine;
        engine::Scene scene(engine);
        buildCourt(scene, c);
        const float halfStand = c.hall.length * 0.7f * 0.5f;
        const std::vector<engine::GameObject*> crowd = scene.findAll("Spectator");
        ASSERT_FALSE(crowd.empty());
        float farthest = 0.0f;
        for (const engine::GameObject* o : crowd) {
            const float z = std::abs(o->transform().position().z);
            EXPECT_LT(z, halfStand);
            farthest = std::max(farthest, z);
        }
        EXPECT_GT(farthest, halfStand - 1.6f) << "the stands' ends stay empty";
    }
}

// The whole program: velmora-headless pointed at a spoilt court ends with exit 2 and the
// loader's message, instead of aborting or running without a court.
TEST(CourtConfig, HeadlessRunnerRefusesASpoiltCourtWithExit2) {
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    json j = shippedJson();
    j["hall"]["length"] = 1e8;
    writeFile(dir.file("court.json"), j.dump());
    writeFile(dir.file("idle.vms"), "wait 0.1\n");
    const RunResult r = runProgram(
        dir, "VELMORA_ASSET_DIR=" + quoted(dir.path()) + " " + headlessProgram() + " script " +
                 quoted(dir.file("idle.vms")) + " --prefs " + quoted(dir.file("prefs.sqlite3")));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(dir.file("court.json") +
                         ": hall.length: must be between 0.001 and 200, got 1e+08"),
              std::string::npos)
        << r.err;
}

TEST(CourtConfig, UnreadableFilesNameTheFile) {
    try {
        parseCourtConfig("{ \"floorHeight\": 2.16, ", "broken.json");
        FAIL() << "accepted broken JSON";
    } catch (const CourtConfigError& e) {
        EXPECT_EQ(e.file(), "broken.json");
        EXPECT_TRUE(e.field().empty());
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
    const std::string missing = "/nonexistent/velmora/court.json";
    try {
        loadCourtConfig(missing);
        FAIL() << "loaded a missing file";
    } catch (const CourtConfigError& e) {
        EXPECT_EQ(e.file(), missing);
    }
}

TEST(CourtConfig, NotesAreSkipped) {
    json j = shippedJson();
    j["_designerNote"] = "try a faster opponent";
    j["shuttle"]["_why"] = json::object({{"anything", 1}});
    EXPECT_NO_THROW(parseCourtConfig(j.dump(), "noted.json"));
}

}  // namespace
}  // namespace velmora::test
