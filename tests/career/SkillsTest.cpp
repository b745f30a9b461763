// The skills and the shop: the skill step over the whole step table, the notice of a refused
// step and its hide 3 s later, the silent refusal at 80 XP, the skill display by level
// (markers, sliders, the top-level objects), a fresh install, the balance texts, and a short
// marker list.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "game/SavedProgress.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/Slider.h"

namespace velmora::test {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;
using TextRef = engine::Ref<engine::Text>;

// One skill's keys and the controller fields of its pieces.
struct SkillFields {
    const char* name;
    const char* stepKey;
    progress::IntKey levelKey;
    progress::FloatKey percentKey;
    engine::Ref<engine::Slider> GameManager::*slider;
    TextRef GameManager::*value;
    std::vector<ObjectRef> GameManager::*markers;
    ObjectRef GameManager::*nextCosts;
    ObjectRef GameManager::*topNote;
};

const std::array<SkillFields, 3> kSkills{{
    {"power", "power_enhance", progress::value_power, progress::powerPercent, &GameManager::power,
     &GameManager::power_text, &GameManager::power_txt, &GameManager::xp_120_power,
     &GameManager::xp_full_power},
    {"movement", "movement_enhance", progress::value_movement, progress::movementPercent,
     &GameManager::movement, &GameManager::movement_text, &GameManager::movement_txt,
     &GameManager::xp_120_movement, &GameManager::xp_full_movement},
    {"technic", "technic_enhance", progress::value_technic, progress::technicPercent,
     &GameManager::technic, &GameManager::technic_text, &GameManager::techic_txt,
     &GameManager::xp_120_technic, &GameManager::xp_full_technic},
}};

const SkillFields& power = kSkills[0];
const SkillFields& technic = kSkills[2];

const std::array<TextRef GameManager::*, 7> kCoinTexts{
    &GameManager::coins_total_onAllLeagues_panel,
    &GameManager::coins_total_onMatchDetails_panel,
    &GameManager::total_coins_onStore,
    &GameManager::game_mode_savedTickets,
    &GameManager::game_mode_savedTickets_openmatch,
    &GameManager::cash_total,
    &GameManager::cash_total1};
const std::array<TextRef GameManager::*, 7> kXpTexts{&GameManager::totalXP_AllLeagues_panel,
                                                     &GameManager::totalXP_matchDetail_panel,
                                                     &GameManager::total_XP_onStore,
                                                     &GameManager::game_mode_savedXP,
                                                     &GameManager::game_mode_savedXP_openmatch,
                                                     &GameManager::bonus_xp,
                                                     &GameManager::bonus_xp1};

class Skills : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        for (const SkillFields& s : kSkills) {
            auto& slider = object(s.name).addComponent<engine::Slider>();
            slider.minValue = 50.0f;
            slider.maxValue = 100.0f;
            slider.wholeNumbers = true;
            slider.setValueWithoutNotify(50.0f);
            gm->*s.slider = &slider;
            gm->*s.value = &object("value").addComponent<engine::Text>();
            // As the shop starts: marker 0 lit, the costs shown, the top-level note hidden.
            std::vector<ObjectRef> markers;
            for (int k = 0; k < 5; ++k) markers.emplace_back(&object("marker", k == 0));
            gm->*s.markers = markers;
            gm->*s.nextCosts = &object("xp_120", true);
            gm->*s.topNote = &object("xp_full", false);
        }
        engine::GameObject& notice = object("notenoughXP", false);
        notice.addComponent<engine::Text>();
        gm->notenoughXP = &notice;
        for (auto field : kCoinTexts) gm->*field = &object("coins").addComponent<engine::Text>();
        for (auto field : kXpTexts) gm->*field = &object("xp").addComponent<engine::Text>();
        wake();
    }

    engine::GameObject& object(const std::string& name, bool active = true) {
        engine::GameObject& o = engine.scene().createObject(name);
        o.setActive(active);
        return o;
    }

    engine::Slider& slider(const SkillFields& s) { return *(gm->*s.slider); }
    int xp() { return progress::read(prefs(), progress::totalXp); }
    void setXp(int value) { progress::write(prefs(), progress::totalXp, value); }
    bool noticeShown() const { return gm->notenoughXP->activeSelf(); }
    std::string noticeText() const { return gm->notenoughXP->getComponent<engine::Text>()->text; }

    // The indices of the skill's markers that are showing.
    std::vector<int> litMarkers(const SkillFields& s) const {
        std::vector<int> lit;
        const std::vector<ObjectRef>& markers = gm->*s.markers;
        for (std::size_t k = 0; k < markers.size(); ++k)
            if (markers[k]->activeSelf()) lit.push_back(static_cast<int>(k));
        return lit;
    }

    // Runs frames until `seconds` of game time have passed since now.
    void runFor(float seconds) {
        const float until = engine.time().time + seconds;
        while (engine.time().time < until - 1e-4f) step();
    }
};

// ---- The skill step ------------------------------------------------------------------------

struct StepCase {
    float before;
    int cost;
    int level;
};

class SkillStepRow : public Skills, public ::testing::WithParamInterface<StepCase> {};

// Every row of the step table, for every skill: the exact cost buys the step; one XP less is
// refused with the notice (every cost is below 80) and writes nothing.
TEST_P(SkillStepRow, TheExactCostBuysTheStepOneLessIsRefused) {
    const StepCase& c = GetParam();
    for (const SkillFields& s : kSkills) {
        SCOPED_TRACE(s.name);
        slider(s).setValue(c.before);
        setXp(c.cost - 1);
        // What the per-frame refresh stored (50 after the first frame, nothing once cleared).
        const float percentBefore = progress::read(prefs(), s.percentKey);
        gm->tornament_fun(s.stepKey);
        EXPECT_FLOAT_EQ(slider(s).value(), c.before);
        EXPECT_FALSE(prefs().hasKey(s.levelKey.name));
        EXPECT_FLOAT_EQ(progress::read(prefs(), s.percentKey), percentBefore);
        EXPECT_EQ(xp(), c.cost - 1);
        EXPECT_TRUE(noticeShown());
        gm->hide_text_bouns();

        setXp(c.cost);
        gm->tornament_fun(s.stepKey);
        EXPECT_FLOAT_EQ(slider(s).value(), c.before + 10.0f);
        EXPECT_EQ(progress::read(prefs(), s.levelKey), c.level);
        EXPECT_FLOAT_EQ(progress::read(prefs(), s.percentKey), c.before + 10.0f);
        EXPECT_EQ(xp(), 0);
        EXPECT_FALSE(noticeShown());
        prefs().deleteAll();
    }
}

INSTANTIATE_TEST_SUITE_P(StepTable, SkillStepRow,
                         ::testing::Values(StepCase{50.0f, 10, 2}, StepCase{60.0f, 20, 3},
                                           StepCase{70.0f, 40, 4}, StepCase{80.0f, 60, 5},
                                           StepCase{90.0f, 80, 6}),
                         [](const auto& info) {
                             return "From" + std::to_string(static_cast<int>(info.param.before));
                         });

TEST_F(Skills, ThirtyFiveXpBuysTwoPowerStepsThenTheNoticeHidesAfterThreeSeconds) {
    setXp(35);
    gm->tornament_fun("power_enhance");
    EXPECT_FLOAT_EQ(slider(power).value(), 60.0f);
    EXPECT_EQ(progress::read(prefs(), progress::value_power), 2);
    EXPECT_EQ(xp(), 25);

    gm->tornament_fun("power_enhance");
    EXPECT_FLOAT_EQ(slider(power).value(), 70.0f);
    EXPECT_EQ(progress::read(prefs(), progress::value_power), 3);
    EXPECT_FLOAT_EQ(progress::read(prefs(), progress::powerPercent), 70.0f);
    EXPECT_EQ(xp(), 5);
    EXPECT_FALSE(noticeShown());

    gm->tornament_fun("power_enhance");
    EXPECT_FLOAT_EQ(slider(power).value(), 70.0f);
    EXPECT_EQ(progress::read(prefs(), progress::value_power), 3);
    EXPECT_EQ(xp(), 5);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(noticeText(), "You don't have enough bouns.");

    runFor(2.9f);
    EXPECT_TRUE(noticeShown());
    runFor(0.2f);
    EXPECT_FALSE(noticeShown());
    // The other skills were not touched.
    for (const SkillFields& s : {kSkills[1], kSkills[2]}) {
        EXPECT_FLOAT_EQ(slider(s).value(), 50.0f) << s.name;
        EXPECT_FALSE(prefs().hasKey(s.levelKey.name)) << s.name;
    }
}

struct RefusalCase {
    const char* name;
    float value;
    int xp;
    bool notice;
};

class SkillRefusal : public Skills, public ::testing::WithParamInterface<RefusalCase> {};

// No row taken: below 80 XP the notice shows, from 80 XP on nothing at all happens.
TEST_P(SkillRefusal, NoticeOnlyBelowEightyXp) {
    const RefusalCase& c = GetParam();
    slider(technic).setValue(c.value);
    setXp(c.xp);
    const float percentBefore = progress::read(prefs(), progress::technicPercent);
    gm->tornament_fun("technic_enhance");
    EXPECT_EQ(noticeShown(), c.notice);
    EXPECT_FLOAT_EQ(slider(technic).value(), c.value);
    EXPECT_EQ(xp(), c.xp);
    EXPECT_FALSE(prefs().hasKey(progress::value_technic.name));
    EXPECT_FLOAT_EQ(progress::read(prefs(), progress::technicPercent), percentBefore);
    runFor(3.1f);
    EXPECT_FALSE(noticeShown());
}

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Refusals, SkillRefusal,
    ::testing::Values(RefusalCase{"AtTheTopWithFiftyXp", 100.0f, 50, true},
                      RefusalCase{"AtTheTopWithSeventyNineXp", 100.0f, 79, true},
                      RefusalCase{"AtTheTopWithEightyXp", 100.0f, 80, false},
                      RefusalCase{"AtTheTopWithPlentyXp", 100.0f, 5000, false},
                      RefusalCase{"BetweenStepsWithSeventyNineXp", 75.0f, 79, true},
                      RefusalCase{"BetweenStepsWithEightyXp", 75.0f, 80, false},
                      RefusalCase{"NinetyWithSeventyNineXp", 90.0f, 79, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A slider the league refresh has put at 70 is raised from there.
TEST_F(Skills, StepStartsFromTheSlidersCurrentValue) {
    slider(kSkills[1]).setValue(70.0f);
    setXp(45);
    gm->tornament_fun("movement_enhance");
    EXPECT_FLOAT_EQ(slider(kSkills[1]).value(), 80.0f);
    EXPECT_EQ(progress::read(prefs(), progress::value_movement), 4);
    EXPECT_EQ(xp(), 5);
}

// ---- The displays --------------------------------------------------------------------------

TEST_F(Skills, FreshInstallWritesFiftyAndEveryTextShowsFifty) {
    gm->refreshSkillDisplay();
    for (const SkillFields& s : kSkills) {
        SCOPED_TRACE(s.name);
        EXPECT_FLOAT_EQ(progress::read(prefs(), s.percentKey), 50.0f);
        EXPECT_EQ(textOf(gm->*s.value), "50");
        EXPECT_EQ(litMarkers(s), std::vector<int>{0});  // as the scene left them
        EXPECT_TRUE((gm->*s.nextCosts)->activeSelf());
        EXPECT_FALSE((gm->*s.topNote)->activeSelf());
        EXPECT_FALSE(prefs().hasKey(s.levelKey.name));
    }
}

// The displays read the store every frame: each write shows at the next refresh, and a
// label other code wrote over is put back even when the store did not change.
TEST_F(Skills, EveryStoreWriteShowsAtTheNextRefreshAndOverwrittenLabelsComeBack) {
    struct Write {
        const char* what;
        void (*apply)(engine::Preferences&);
        TextRef GameManager::*label;
        const char* shows;
    };
    const std::vector<Write> writes = {
        {"coins", [](engine::Preferences& p) { progress::write(p, progress::totalcoins, 120); },
         kCoinTexts[0], "120"},
        {"xp", [](engine::Preferences& p) { progress::write(p, progress::totalXp, 35); },
         kXpTexts[6], "35"},
        {"coins again",
         [](engine::Preferences& p) { progress::write(p, progress::totalcoins, -7); },
         kCoinTexts[6], "-7"},
        {"power percent",
         [](engine::Preferences& p) { progress::write(p, progress::powerPercent, 62.5f); },
         power.value, "62.5"},
        {"technic percent back to 0 starts again at 50",
         [](engine::Preferences& p) { progress::write(p, progress::technicPercent, 0.0f); },
         technic.value, "50"},
        {"a store emptied", [](engine::Preferences& p) { p.deleteAll(); }, kXpTexts[0], "0"},
    };
    gm->update();
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        w.apply(prefs());
        gm->update();
        EXPECT_EQ(textOf(gm->*w.label), w.shows);
        (gm->*w.label)->text = "written over";
        gm->update();
        EXPECT_EQ(textOf(gm->*w.label), w.shows);
    }
}

// A store put in place of the first is read at once, even where both hold the same keys.
TEST_F(Skills, AnotherStoreIsReadAtTheNextRefresh) {
    progress::write(prefs(), progress::totalcoins, 40);
    gm->update();
    ASSERT_EQ(textOf(gm->*kCoinTexts[2]), "40");
    auto other = std::make_shared<engine::MemoryPreferences>();
    progress::write(*other, progress::totalcoins, 41);
    engine.setPreferences(other);
    gm->update();
    EXPECT_EQ(textOf(gm->*kCoinTexts[2]), "41");
}

struct LevelCase {
    int level;
    float percent;
    int lit;
};

class SkillDisplayLevel : public Skills, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SkillDisplayLevel, LightsOneMarkerAndPutsTheSliderAtTheStoredValue) {
    const LevelCase& c = GetParam();
    for (const SkillFields& s : kSkills) {
        progress::write(prefs(), s.levelKey, c.level);
        progress::write(prefs(), s.percentKey, c.percent);
        slider(s).setValue(70.0f);  // what the league refresh may have written this frame
    }
    for (int display = 0; display < 2; ++display) {
        gm->refreshSkillDisplay();
        for (const SkillFields& s : kSkills) {
            SCOPED_TRACE(std::string(s.name) + " display " + std::to_string(display));
            EXPECT_FLOAT_EQ(slider(s).value(), c.percent);
            EXPECT_EQ(litMarkers(s), std::vector<int>{c.lit});
            EXPECT_EQ((gm->*s.nextCosts)->activeSelf(), c.level != 6);
            EXPECT_EQ((gm->*s.topNote)->activeSelf(), c.level == 6);
            EXPECT_EQ(textOf(gm->*s.value), std::to_string(static_cast<int>(c.percent)));
        }
        for (const SkillFields& s : kSkills) slider(s).setValue(70.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SkillDisplayLevel,
                         ::testing::Values(LevelCase{2, 60.0f, 1}, LevelCase{3, 70.0f, 2},
                                           LevelCase{4, 80.0f, 3}, LevelCase{5, 90.0f, 4},
                                           LevelCase{6, 100.0f, 4}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Unwatched (the headless autoplay), frames with no skill raised leave the display alone
// until the store changes: a level written, or another store put in place holding one,
// moves the slider at the next refresh.
class SkillsAfterIdleFrames : public Skills, public ::testing::WithParamInterface<bool> {};

TEST_P(SkillsAfterIdleFrames, ARaisedLevelInTheStoreMovesTheSliderAtTheNextRefresh) {
    engine.setPresenting(false);
    for (int frame = 0; frame < 3; ++frame) gm->refreshSkillDisplay();
    slider(power).setValue(70.0f);
    const bool anotherStore = GetParam();
    auto other = std::make_shared<engine::MemoryPreferences>();
    engine::Preferences& target = anotherStore ? *other : prefs();
    progress::write(target, power.levelKey, 2);
    progress::write(target, power.percentKey, 60.0f);
    if (anotherStore) engine.setPreferences(other);
    gm->refreshSkillDisplay();
    EXPECT_FLOAT_EQ(slider(power).value(), 60.0f);
    EXPECT_EQ(litMarkers(power), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(SameOrAnotherStore, SkillsAfterIdleFrames, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? std::string("AnotherStore")
                                               : std::string("SameStore");
                         });

// Never raised: the slider keeps the value it has, the markers are left alone.
TEST_F(Skills, UnraisedSkillKeepsItsSliderAndMarkers) {
    progress::write(prefs(), progress::powerPercent, 50.0f);
    slider(power).setValue(70.0f);
    (gm->power_txt)[3]->setActive(true);
    gm->refreshSkillDisplay();
    EXPECT_FLOAT_EQ(slider(power).value(), 70.0f);
    EXPECT_EQ(litMarkers(power), (std::vector<int>{0, 3}));
    EXPECT_EQ(textOf(gm->power_text), "50");
}

// The value text is the float's shortest decimal form, not a fixed number of places.
TEST_F(Skills, ValueTextIsTheShortestDecimal) {
    progress::write(prefs(), progress::technicPercent, 72.5f);
    gm->refreshSkillDisplay();
    EXPECT_EQ(textOf(gm->technic_text), "72.5");
}

TEST_F(Skills, BalanceTextsShowTheStoredBalances) {
    progress::write(prefs(), progress::totalcoins, 1250);
    setXp(35);
    gm->refreshBalanceTexts();
    for (auto field : kCoinTexts) EXPECT_EQ(textOf(gm->*field), "1250");
    for (auto field : kXpTexts) EXPECT_EQ(textOf(gm->*field), "35");

    // A step spends XP; the next display shows what is left.
    gm->tornament_fun("power_enhance");
    gm->refreshBalanceTexts();
    for (auto field : kCoinTexts) EXPECT_EQ(textOf(gm->*field), "1250");
    for (auto field : kXpTexts) EXPECT_EQ(textOf(gm->*field), "25");
}

// The scene's list should hold five markers; with three, the display logs once and lights
// what it has.
TEST_F(Skills, ShortMarkerListLogsOnceAndDoesNotCrash) {
    gm->power_txt.resize(3);
    progress::write(prefs(), progress::value_power, 6);
    progress::write(prefs(), progress::powerPercent, 100.0f);
    for (int frame = 0; frame < 3; ++frame) gm->refreshSkillDisplay();
    EXPECT_EQ(litMarkers(power), std::vector<int>{});
    EXPECT_FLOAT_EQ(slider(power).value(), 100.0f);
    EXPECT_TRUE(gm->xp_full_power->activeSelf());
    int lines = 0;
    for (const std::string& line : sink.texts())
        if (line.find("power_txt") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);

    // A level whose marker the list has lights it.
    progress::write(prefs(), progress::value_power, 2);
    gm->refreshSkillDisplay();
    EXPECT_EQ(litMarkers(power), std::vector<int>{1});
}

// ---- The operations by name ----------------------------------------------------------------

TEST_F(Skills, HideOperationsByName) {
    for (const char* op : {"hide_power_btns", "hide_movement_btns", "hide_technic_btns"}) {
        EXPECT_TRUE(gm->callOperation(op)) << op;
    }
    for (const SkillFields& s : kSkills) EXPECT_EQ(litMarkers(s), std::vector<int>{}) << s.name;
    gm->notenoughXP->setActive(true);
    EXPECT_TRUE(gm->callOperation("hide_text_bouns"));
    EXPECT_FALSE(noticeShown());
}

}  // namespace
}  // namespace velmora::test
