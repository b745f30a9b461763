// The league brackets and the difficulty sliders of the per-frame refresh: each win count's
// row for every league, what stays as league entry left it, the player's flag and name in
// the filled entries, the sliders decided by the last league with a count of 0 to 3, short
// scene lists, and the fifteen list operations by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "career/LeagueBracket.h"
#include "game/SavedProgress.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace velmora::test {
namespace {

using progress::League;
using PanelList = LeagueBracket::PanelList;

// What a scene gives every entry before the refresh touches it.
constexpr const char* kSceneSprite = "scene";
constexpr const char* kSceneText = "scene";
// The flag chosen in the tests' flag grid, and what the sliders read before a refresh.
constexpr int kChosenFlag = 5;
constexpr float kSliderStart = 90.0f;

// Every league's bracket as league entry leaves it: rounds shown, round marks hidden,
// covers shown, start group shown, champion panel hidden, untouched entries; and both
// difficulty sliders away from any value the refresh writes.
class Bracket : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        for (const LeagueBracket& b : LeagueBracket::all()) {
            gm->*b.rounds = objects(LeagueBracket::kRounds, true);
            gm->*b.roundHide = objects(LeagueBracket::kRounds, false);
            gm->*b.hideImages = objects(LeagueBracket::kCovers, true);
            gm->*b.startGroup = &object(true);
            gm->*b.champion = &object(false);
            for (std::size_t k = 0; k < LeagueBracket::kEntries; ++k) {
                auto& flag = engine.scene().createObject("entry").addComponent<engine::Image>();
                flag.sprite = kSceneSprite;
                gm->*b.entryFlags[k] = &flag;
                auto& name = engine.scene().createObject("entry").addComponent<engine::Text>();
                name.text = kSceneText;
                gm->*b.entryNames[k] = &name;
            }
        }
        gm->movement = &slider("movement");
        gm->power = &slider("power");
        wake();  // the scene's start writes every win count 0 and the name "Player"
        GameManager::selected_flag_index = kChosenFlag;
        for (engine::Slider* s : {gm->movement.get(), gm->power.get()})
            s->setValueWithoutNotify(kSliderStart);  // away from what the first frame wrote
    }

    void setCounts(int asian, int indian, int world) {
        progress::write(prefs(), progress::FIRSTWIN, asian);
        progress::write(prefs(), progress::FIRSTWININD, indian);
        progress::write(prefs(), progress::FIRSTWINWORLD, world);
    }

    static std::vector<std::size_t> shownOf(const PanelList& list) {
        std::vector<std::size_t> out;
        for (std::size_t k = 0; k < list.size(); ++k)
            if (list[k]->activeSelf()) out.push_back(k);
        return out;
    }
    static std::vector<std::size_t> upTo(std::size_t n) {
        std::vector<std::size_t> out;
        for (std::size_t k = 0; k < n; ++k) out.push_back(k);
        return out;
    }
    // The entries whose flag and name are the player's (flag `flag`, name `name`); every
    // other entry must still show what the scene gave it.
    void expectFilled(const LeagueBracket& b, std::size_t filled, const std::string& flag,
                      const std::string& name) {
        for (std::size_t k = 0; k < LeagueBracket::kEntries; ++k) {
            const bool isFilled = k < filled;
            EXPECT_EQ(sprite(gm->*b.entryFlags[k]), isFilled ? flag : kSceneSprite)
                << b.prefix << " entry " << k;
            EXPECT_EQ(textOf(gm->*b.entryNames[k]), isFilled ? name : kSceneText)
                << b.prefix << " entry " << k;
        }
    }
    void expectAsLeagueEntryLeftIt(const LeagueBracket& b) {
        EXPECT_EQ(shownOf(gm->*b.rounds), upTo(LeagueBracket::kRounds)) << b.prefix;
        EXPECT_TRUE(shownOf(gm->*b.roundHide).empty()) << b.prefix;
        EXPECT_EQ(shownOf(gm->*b.hideImages), upTo(LeagueBracket::kCovers)) << b.prefix;
        EXPECT_TRUE(shown(gm->*b.startGroup)) << b.prefix;
        EXPECT_FALSE(shown(gm->*b.champion)) << b.prefix;
        expectFilled(b, 0, "", "");
    }
    void expectSliders(float movement, float power) {
        EXPECT_EQ(gm->movement->value(), movement);
        EXPECT_EQ(gm->power->value(), power);
    }
    std::string chosenFlag(const LeagueBracket& b) const {
        return (gm->*b.flags)[static_cast<std::size_t>(kChosenFlag)];
    }
    std::size_t logLinesWith(const std::string& needle) const {
        const std::vector<std::string> lines = sink.texts();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
    }

    engine::GameObject& object(bool active) {
        engine::GameObject& o = engine.scene().createObject("bracketPiece");
        o.setActive(active);
        return o;
    }
    PanelList objects(std::size_t count, bool active) {
        PanelList out;
        for (std::size_t k = 0; k < count; ++k) out.push_back(&object(active));
        return out;
    }
    engine::Slider& slider(const char* name) {
        auto& s = engine.scene().createObject(name).addComponent<engine::Slider>();
        s.minValue = 50.0f;
        s.maxValue = 100.0f;
        s.wholeNumbers = true;
        s.setValueWithoutNotify(kSliderStart);
        return s;
    }
};

TEST_F(Bracket, AllCountsZeroLeaveEveryBracketAsLeagueEntryLeftIt) {
    setCounts(0, 0, 0);
    step(3);
    for (const LeagueBracket& b : LeagueBracket::all()) expectAsLeagueEntryLeftIt(b);
    expectSliders(50.0f, 50.0f);
}

// Frames with no bracket to draw leave the brackets alone until the store changes: a count
// written, or another store put in place holding one, shows its row at the next frame.
class BracketAfterIdleFrames : public Bracket, public ::testing::WithParamInterface<bool> {};

TEST_P(BracketAfterIdleFrames, ACountInTheStoreShowsItsRowAtTheNextFrame) {
    setCounts(0, 0, 0);
    step(3);
    const bool anotherStore = GetParam();
    auto other = std::make_shared<engine::MemoryPreferences>();
    engine::Preferences& target = anotherStore ? *other : prefs();
    progress::write(target, progress::winCountKey(League::asian), 1);
    if (anotherStore) engine.setPreferences(other);
    step();
    const LeagueBracket& asian = LeagueBracket::all().front();
    ASSERT_EQ(asian.league, League::asian);
    EXPECT_EQ(shownOf(gm->*asian.rounds), (std::vector<std::size_t>{1, 2, 3}));
    expectFilled(asian, 3, chosenFlag(asian), "Player");
}

INSTANTIATE_TEST_SUITE_P(SameOrAnotherStore, BracketAfterIdleFrames, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? std::string("AnotherStore")
                                               : std::string("SameStore");
                         });

// One win count's row: which entries of each list show, how many entries are filled, and
// whether the league is won.
struct RowCase {
    League league;
    int count;
    std::vector<std::size_t> rounds;
    std::vector<std::size_t> roundMarks;
    std::vector<std::size_t> covers;
    std::size_t filled;
    bool champion;
};

class BracketRows : public Bracket, public ::testing::WithParamInterface<RowCase> {};

TEST_P(BracketRows, AWinCountShowsItsRowAndLeavesTheOtherLeaguesAlone) {
    const RowCase& c = GetParam();
    progress::write(prefs(), progress::winCountKey(c.league), c.count);
    step();
    for (const LeagueBracket& b : LeagueBracket::all()) {
        if (b.league != c.league) {
            expectAsLeagueEntryLeftIt(b);
            continue;
        }
        EXPECT_EQ(shownOf(gm->*b.rounds), c.rounds);
        EXPECT_EQ(shownOf(gm->*b.roundHide), c.roundMarks);
        EXPECT_EQ(shownOf(gm->*b.hideImages), c.covers);
        expectFilled(b, c.filled, chosenFlag(b), "Player");
        EXPECT_EQ(shown(gm->*b.startGroup), !c.champion);
        EXPECT_EQ(shown(gm->*b.champion), c.champion);
    }
}

std::vector<RowCase> rowCases() {
    std::vector<RowCase> out;
    for (League l : {League::asian, League::indian, League::world}) {
        out.push_back({l, 1, {1, 2, 3}, {0}, {4, 5, 6}, 3, false});
        out.push_back({l, 2, {2, 3}, {0, 1}, {6}, 5, false});
        out.push_back({l, 3, {3}, {0, 1, 2}, {}, 7, false});
        out.push_back({l, 4, {}, {0, 1, 2, 3}, {}, 8, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLeagueEveryCount, BracketRows, ::testing::ValuesIn(rowCases()));

TEST_F(Bracket, IndianSecondWinKeepsTheSlidersAtFifty) {
    setCounts(0, 2, 0);
    step();
    const LeagueBracket& b = LeagueBracket::of(League::indian);
    EXPECT_EQ(shownOf(gm->*b.rounds), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(shownOf(gm->*b.roundHide), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(shownOf(gm->*b.hideImages), (std::vector<std::size_t>{6}));
    expectFilled(b, 5, "ind_5", "Player");
    expectSliders(50.0f, 50.0f);
}

// The name rule in the filled entries.
struct NameCase {
    const char* stored;
    const char* shown;
};

class BracketNames : public Bracket, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BracketNames, FilledEntriesShowTheNameRule) {
    progress::write(prefs(), progress::saveName, GetParam().stored);
    setCounts(0, 0, 2);
    step();
    expectFilled(LeagueBracket::of(League::world), 5, "world_5", GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(StoredNames, BracketNames,
                         ::testing::Values(NameCase{"", "Player"}, NameCase{"Mira", "Mira"},
                                           NameCase{"Player", "Player"}));

TEST_F(Bracket, WorldSecondWinWithAnEmptyNameRaisesTheDifficulty) {
    progress::write(prefs(), progress::saveName, "");
    setCounts(0, 0, 2);
    step();
    expectFilled(LeagueBracket::of(League::world), 5, "world_5", "Player");
    expectSliders(70.0f, 60.0f);
}

TEST_F(Bracket, AFlagChosenAfterFillingReachesEveryFilledEntryNextFrame) {
    progress::write(prefs(), progress::world_league_save, 1);
    setCounts(0, 0, 2);
    step();
    gm->flag_selected(9);
    const LeagueBracket& b = LeagueBracket::of(League::world);
    EXPECT_EQ(sprite(gm->*b.entryFlags[0]), "world_5");  // not before the next refresh
    step();
    expectFilled(b, 5, "world_9", "Player");
}

TEST_F(Bracket, ALaterRowReplacesTheRoundListsWhileCoversAndEntriesOnlyGrow) {
    const LeagueBracket& b = LeagueBracket::of(League::asian);
    setCounts(3, 0, 0);
    step();
    setCounts(1, 0, 0);
    step();
    EXPECT_EQ(shownOf(gm->*b.rounds), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(shownOf(gm->*b.roundHide), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(shownOf(gm->*b.hideImages).empty());
    expectFilled(b, 7, "asia_5", "Player");
}

TEST_F(Bracket, EntriesPastTheBracketAreHiddenByEveryRowButTheChampionsKeepsRoundMarks) {
    const LeagueBracket& b = LeagueBracket::of(League::world);
    (gm->*b.rounds).push_back(&object(true));
    (gm->*b.roundHide).push_back(&object(true));
    (gm->*b.hideImages).push_back(&object(true));
    setCounts(0, 0, 3);
    step();
    EXPECT_EQ(shownOf(gm->*b.rounds), (std::vector<std::size_t>{3}));
    EXPECT_EQ(shownOf(gm->*b.roundHide), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(shownOf(gm->*b.hideImages), (std::vector<std::size_t>{7}));
    (gm->*b.roundHide)[4]->setActive(true);
    setCounts(0, 0, 4);
    step();
    EXPECT_TRUE(shownOf(gm->*b.rounds).empty());
    EXPECT_EQ(shownOf(gm->*b.roundHide), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(shownOf(gm->*b.hideImages), (std::vector<std::size_t>{7}));
}

// The sliders after one refresh for the three win counts (asian, indian, world).
struct SliderCase {
    std::array<int, 3> counts;
    float movement;
    float power;
};

class BracketSliders : public Bracket, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(BracketSliders, TheLastLeagueWithACountUpToThreeDecides) {
    const SliderCase& c = GetParam();
    setCounts(c.counts[0], c.counts[1], c.counts[2]);
    step();
    expectSliders(c.movement, c.power);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BracketSliders,
    ::testing::Values(SliderCase{{0, 0, 0}, 50.0f, 50.0f}, SliderCase{{0, 0, 1}, 60.0f, 60.0f},
                      SliderCase{{0, 0, 2}, 70.0f, 60.0f}, SliderCase{{0, 0, 3}, 80.0f, 60.0f},
                      // A world champion: the indian block's 0 stands.
                      SliderCase{{0, 0, 4}, 50.0f, 50.0f},
                      // Asian and indian progress is overwritten by the world's 0.
                      SliderCase{{2, 0, 0}, 50.0f, 50.0f}, SliderCase{{0, 3, 0}, 50.0f, 50.0f},
                      SliderCase{{3, 4, 4}, 80.0f, 60.0f}, SliderCase{{1, 2, 4}, 70.0f, 60.0f},
                      SliderCase{{4, 4, 4}, kSliderStart, kSliderStart}));

// Frames that find the store unchanged and the sliders as they were written leave them be;
// whatever moved a slider between two frames is undone by the next one, as a fresh write
// would. Each case settles the sliders for some frames, makes one change, then runs one.
struct SliderChangeCase {
    const char* name;
    void (*change)(GameManager& gm, engine::Slider& other);
    float movement;
    float power;
    float movementFill;  // the movement slider's fill reaches this far (0 to 1)
    bool announced;      // the first movement slider tells its listeners of a new value
};

class BracketSlidersAfterSettledFrames : public Bracket,
                                         public ::testing::WithParamInterface<SliderChangeCase> {};

TEST_P(BracketSlidersAfterSettledFrames, TheNextFrameWritesWhatTheStoreDecides) {
    const SliderChangeCase& c = GetParam();
    auto& fill = engine.scene().createObject("fill").addComponent<engine::RectTransform>();
    gm->movement->fillRect = &fill;
    engine::Slider& other = slider("otherMovement");
    other.fillRect = &fill;
    std::vector<float> heard;
    gm->movement->onValueChanged.addValueListener(
        [&](const engine::OpArg& v) { heard.push_back(engine::Operations::asFloat(v)); });
    setCounts(0, 0, 1);
    step(4);
    expectSliders(60.0f, 60.0f);

    c.change(*gm, other);
    heard.clear();
    step();
    expectSliders(c.movement, c.power);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, c.movementFill);
    // A value the frame changed is announced once; one it kept, not at all.
    EXPECT_EQ(heard, c.announced ? std::vector<float>{c.movement} : std::vector<float>{});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BracketSlidersAfterSettledFrames,
    ::testing::Values(
        SliderChangeCase{"Nothing", [](GameManager&, engine::Slider&) {}, 60.0f, 60.0f, 0.2f,
                         false},
        SliderChangeCase{"ValueSetSilently",
                         [](GameManager& gm, engine::Slider&) {
                             gm.movement->setValueWithoutNotify(90.0f);
                             gm.power->setValueWithoutNotify(90.0f);
                         },
                         60.0f, 60.0f, 0.2f, true},
        SliderChangeCase{"ValueDragged",
                         [](GameManager& gm, engine::Slider&) { gm.movement->setValue(75.0f); },
                         60.0f, 60.0f, 0.2f, true},
        SliderChangeCase{"RangeWidened",
                         [](GameManager& gm, engine::Slider&) { gm.movement->minValue = 0.0f; },
                         60.0f, 60.0f, 0.6f, false},
        SliderChangeCase{"AnotherSliderInPlace",
                         [](GameManager& gm, engine::Slider& other) { gm.movement = &other; },
                         60.0f, 60.0f, 0.2f, false},
        SliderChangeCase{"AnotherCountInTheStore",
                         [](GameManager& gm, engine::Slider&) {
                             progress::write(gm.prefs(), progress::FIRSTWINWORLD, 3);
                         },
                         80.0f, 60.0f, 0.6f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bracket, ShortListsAreLoggedOnceAndTheRestOfTheRefreshGoesOn) {
    const LeagueBracket& b = LeagueBracket::of(League::world);
    (gm->*b.rounds).resize(2);
    (gm->*b.hideImages).resize(3);
    gm->world_league_flags.clear();
    gm->store_mainmenu_btn = true;
    setCounts(0, 0, 3);
    step(5);
    EXPECT_EQ(logLinesWith("world_tounament_rounds"), 1u);
    EXPECT_EQ(logLinesWith("world_tounament_hide_images"), 1u);
    EXPECT_EQ(logLinesWith("world_league_flags"), 1u);
    EXPECT_EQ(logLinesWith("world_tounament_round_hide"), 0u);
    // What the lists have is still set; the names go in without flags.
    EXPECT_TRUE(shownOf(gm->*b.rounds).empty());
    EXPECT_TRUE(shownOf(gm->*b.hideImages).empty());
    EXPECT_EQ(shownOf(gm->*b.roundHide), (std::vector<std::size_t>{0, 1, 2}));
    expectFilled(b, 7, kSceneSprite, "Player");
    // The steps after the bracket ran.
    expectSliders(80.0f, 60.0f);
    EXPECT_TRUE(shown(gm->store_panel));
}

// A list operation by name: the list it walks and what it makes of every entry.
struct ListOperationCase {
    const char* operation;
    PanelList GameManager::*list;
    bool shows;
};

class BracketListOperations : public Bracket,
                              public ::testing::WithParamInterface<ListOperationCase> {};

TEST_P(BracketListOperations, SetEveryEntryOfTheirList) {
    const ListOperationCase& c = GetParam();
    PanelList& list = gm->*c.list;
    list.push_back(&object(true));  // longer than the bracket needs: walked whole
    for (std::size_t k = 0; k < list.size(); ++k)
        list[k]->setActive(k % 2 == 0 ? !c.shows : c.shows);
    ASSERT_TRUE(gm->callOperation(c.operation));
    for (std::size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k]->activeSelf(), c.shows) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Fifteen, BracketListOperations,
    ::testing::Values(
        ListOperationCase{"closeAllRoundsBefore", &GameManager::asian_tounament_rounds, false},
        ListOperationCase{"closeAllRoundsBeforeIND", &GameManager::indian_tounament_rounds, false},
        ListOperationCase{"closeAllRoundsBeforeWORLD", &GameManager::world_tounament_rounds, false},
        ListOperationCase{"closeAllRoundsAfter", &GameManager::asian_tounament_round_hide, false},
        ListOperationCase{"closeAllRoundsAfterIND", &GameManager::indian_tounament_round_hide,
                          false},
        ListOperationCase{"closeAllRoundsWorldAfter", &GameManager::world_tounament_round_hide,
                          false},
        ListOperationCase{"closeAllRoundsAfterActive", &GameManager::asian_tounament_round_hide,
                          true},
        ListOperationCase{"closeAllRoundsAfterActiveIND", &GameManager::indian_tounament_round_hide,
                          true},
        ListOperationCase{"closeAllRoundsAfterActiveWORLD",
                          &GameManager::world_tounament_round_hide, true},
        ListOperationCase{"closeAllRoundsImages", &GameManager::asian_tounament_hide_images, false},
        ListOperationCase{"closeAllRoundsImagesIND", &GameManager::indian_tounament_hide_images,
                          false},
        ListOperationCase{"closeAllRoundsImagesActive", &GameManager::asian_tounament_hide_images,
                          true},
        ListOperationCase{"closeAllRoundsImagesActiveIND",
                          &GameManager::indian_tounament_hide_images, true},
        ListOperationCase{"closeAllRoundsImagesActiveWORLD",
                          &GameManager::world_tounament_hide_images, true},
        ListOperationCase{"closeAllRoundsWorldImages", &GameManager::world_tounament_hide_images,
                          true}));

}  // namespace
}  // namespace velmora::test
