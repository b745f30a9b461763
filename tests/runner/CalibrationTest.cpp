// The target-pair calibration: the shipped factors land every shot near its point, the
// fit finds factors from a wrong start, the report says when no factor can reach, and
// writing the factors back keeps the rest of the court file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "runner/Calibration.h"
#include "scenes/CourtConfig.h"

namespace velmora::test {
namespace {

using nlohmann::json;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A court with only the first `points` opponent targets (the fewest the rules allow is 6),
// to keep a full fit quick.
CourtConfig smallCourt(std::size_t points = 6) {
    CourtConfig c = loadCourtConfig(courtConfigPath());
    c.opponentTargets.resize(points);
    return c;
}

TEST(Calibration, ShippedFactorsLandEveryShotOnItsPoint) {
    const CourtConfig c = loadCourtConfig(courtConfigPath());
    CalibrationOptions measureOnly;
    measureOnly.fit = false;
    const CalibrationReport r = calibrateTargets(c, measureOnly);
    ASSERT_EQ(r.pairs.size(), c.opponentTargets.size() * c.playerTargets.size());
    EXPECT_LT(r.maxError(), 0.3f) << r.summary(true);
    EXPECT_GT(r.minNetClearance(), 0.0f) << "a calibrated shot hits the net";
    for (const PairCalibration& p : r.pairs) {
        EXPECT_TRUE(p.playerShot.landed && p.opponentShot.landed);
        EXPECT_FALSE(p.playerShot.hitNet || p.opponentShot.hitNet);
        // Each stroke lands on the far half.
        EXPECT_GT(p.playerShot.landing.z, 0.0f);
        EXPECT_LT(p.opponentShot.landing.z, 0.0f);
    }
}

TEST(Calibration, FitFindsFactorsFromAFlatStart) {
    CourtConfig c = smallCourt();
    for (auto& t : c.opponentTargets) t.taregetForceArray.assign(15, 1.0f);
    const CalibrationReport r = calibrateTargets(c);
    EXPECT_EQ(r.unbracketedCount(), 0);
    EXPECT_GT(r.maxFileError(), 1.0f) << "a factor of 1 ignores the drag and falls well short";
    EXPECT_LT(r.maxError(), 0.3f) << r.summary(true);
    EXPECT_LT(r.meanError(), r.maxError() + 1e-6f);
    for (const PairCalibration& p : r.pairs) {
        // Drag slows the shuttle: every factor must make up for it.
        EXPECT_GT(p.factor, 1.0f);
        const ShotFlight again = simulateShot(c, true, p.j, p.i, p.factor);
        EXPECT_NEAR(again.error, p.playerShot.error, 1e-5f) << "the simulation must repeat exactly";
    }
    // A longer shot needs more: a deep target from a deep stand beats a short one from the
    // same stand.
    EXPECT_GT(r.pair(0, 0)->factor, r.pair(0, 2)->factor);
}

TEST(Calibration, ReportsPairsNoFactorCanReach) {
    const CourtConfig c = smallCourt();
    CalibrationOptions o;
    o.minFactor = 0.2f;
    o.maxFactor = 0.5f;  // far too weak for any pair
    const CalibrationReport r = calibrateTargets(c, o);
    EXPECT_EQ(r.unbracketedCount(), static_cast<int>(r.pairs.size()));
    EXPECT_NE(r.summary().find("found no factor"), std::string::npos);
}

TEST(Calibration, SummaryGivesTheFiguresAndPerPairLines) {
    const CourtConfig c = smallCourt();
    CalibrationOptions measureOnly;
    measureOnly.fit = false;
    const CalibrationReport r = calibrateTargets(c, measureOnly);
    const std::string brief = r.summary();
    char max[32];
    std::snprintf(max, sizeof max, "max %.3f m", static_cast<double>(r.maxError()));
    EXPECT_NE(brief.find(max), std::string::npos) << brief;
    const std::string full = r.summary(true);
    const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    EXPECT_EQ(lines(full) - lines(brief), static_cast<long>(r.pairs.size()) + 1);  // header + pairs
}

class CalibrationWrite : public ::testing::Test {
protected:
    void SetUp() override {
        path =
            (std::filesystem::temp_directory_path() /
             ("velmora-court-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
                .string();
        original = json::parse(readFile(courtConfigPath()));
        auto& targets = original["opponentTargets"];
        targets.erase(targets.begin() + 6, targets.end());
        for (auto& t : targets) t["taregetForceArray"] = json(std::vector<double>(15, 1.0));
        std::ofstream(path) << original.dump(2);
    }
    void TearDown() override { std::filesystem::remove(path); }

    std::string path;
    json original;
};

TEST_F(CalibrationWrite, StoresTheFactorsAndKeepsEverythingElse) {
    const CourtConfig before = loadCourtConfig(path);
    const CalibrationReport r = calibrateTargets(before);
    ASSERT_TRUE(writeCalibratedFactors(path, r));

    const CourtConfig after = loadCourtConfig(path);
    for (const PairCalibration& p : r.pairs)
        EXPECT_NEAR(after.opponentTargets[static_cast<std::size_t>(p.j)]
                        .taregetForceArray[static_cast<std::size_t>(p.i)],
                    p.factor, 1e-4f);
    json written = json::parse(readFile(path));
    json expected = original;
    for (std::size_t j = 0; j < expected["opponentTargets"].size(); ++j)
        expected["opponentTargets"][j]["taregetForceArray"] =
            written["opponentTargets"][j]["taregetForceArray"];
    EXPECT_EQ(written, expected) << "only the factor tables may change";
    // The rewritten file measures as well as the fit promised.
    CalibrationOptions measureOnly;
    measureOnly.fit = false;
    EXPECT_NEAR(calibrateTargets(after, measureOnly).maxError(), r.maxError(), 0.01f);
}

TEST_F(CalibrationWrite, RefusesAFileThatDoesNotMatch) {
    engine::LogSink sink;
    engine::ScopedLogSink scoped(sink);
    CalibrationOptions measureOnly;
    measureOnly.fit = false;
    const CalibrationReport r =
        calibrateTargets(smallCourt(7), measureOnly);  // one point more than the file
    const std::string before = readFile(path);
    EXPECT_FALSE(writeCalibratedFactors(path, r));
    EXPECT_TRUE(sink.contains("opponentTargets"));
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(writeCalibratedFactors(path + ".missing", r));
}

}  // namespace
}  // namespace velmora::test
