// The league screens' brackets as the game builds them: every list and entry the refresh
// drives is there, named as its field, on its own league screen, in the picture league
// entry sets; the player's slots run left to right through the rounds to the champion,
// each under its cover; and the bracket, the start panel and the buttons do not overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/LeagueBracket.h"
#include "career/Tournament.h"
#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Game.h"
#include "scenes/InstalledGameFixture.h"

namespace velmora::test {
namespace {

using engine::GameObject;
using engine::UiRect;

// The shortest canvas the screens meet: a 20:9 phone gives about 644 units of height.
constexpr float kShortestCanvas = 644.0f;

// Runs each test once per league. The tests read the league through GetParam, and `gm->*b.member`
// applies that league's member pointers to the one game manager, so a single test body covers all
// three screens.
class BracketScreen : public InstalledGame, public ::testing::WithParamInterface<progress::League> {
protected:
    const LeagueBracket& bracket() const { return LeagueBracket::of(GetParam()); }
    // The asian case breaks out to the return below the switch, so each path returns a panel
    // without a default label.
    const GameObject& screen() const {
        switch (GetParam()) {
            case progress::League::indian:
                return *gm->indianTournamentPanel;
            case progress::League::world:
                return *gm->worldtournamentPanel;
            case progress::League::asian:
                break;
        }
        return *gm->AsiantournamentPanel;
    }
    // Climbs the parent chain comparing addresses, starting at `o` itself, so an object counts as
    // under itself. The walk ends with false once a parent is null.
    static bool isUnder(const GameObject& o, const GameObject& root) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (p == &root) return true;
        return false;
    }
    // The component is used unchecked, so `o` must carry a RectTransform. The rectangle is
    // normalized because overlap and the height check rely on min lying below max.
    static UiRect rectOf(const GameObject& o) {
        return o.getComponent<engine::RectTransform>()->canvasRect().normalized();
    }
    // Strict comparisons let rectangles share an edge: with a from x 0 to 10 and b from 10 to 20,
    // `b.min.x < a.max().x` is 10 < 10, so they do not overlap.
    static bool overlap(const UiRect& a, const UiRect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y &&
               b.min.y < a.max().y;
    }
    // A failed ASSERT returns from this helper only, so the calling test still goes on to its next
    // list. Both size checks must come before the loop, which indexes the two vectors with the
    // same k.
    void expectList(const LeagueBracket::PanelList& list, const std::string& name, std::size_t size,
                    bool shownAtEntry) {
        ASSERT_EQ(list.size(), size) << name;
        const std::vector<GameObject*> named = engine.scene().findAll(name);
        ASSERT_EQ(named.size(), size) << name << ": one object per entry, all of its name";
        for (std::size_t k = 0; k < size; ++k) {
            EXPECT_EQ(list[k].get(), named[k]) << name << " " << k << " in creation order";
            EXPECT_TRUE(isUnder(*list[k], screen())) << name << " " << k;
            EXPECT_EQ(list[k]->activeSelf(), shownAtEntry) << name << " " << k;
        }
    }
};

TEST_P(BracketScreen, EveryListAndEntryIsOnItsLeagueScreenNamedAsItsField) {
    const LeagueBracket& b = bracket();
    // On league entry the rounds and the covers must be active, while the roundHide objects must
    // still be inactive.
    expectList(gm->*b.rounds, b.roundsName(), LeagueBracket::kRounds, true);
    expectList(gm->*b.roundHide, b.roundHideName(), LeagueBracket::kRounds, false);
    expectList(gm->*b.hideImages, b.hideImagesName(), LeagueBracket::kCovers, true);
    for (std::size_t k = 0; k < LeagueBracket::kEntries; ++k) {
        // Raw pointers are taken first so that an unset field fails the ASSERT below instead of
        // being dereferenced.
        const engine::Image* flag = (gm->*b.entryFlags[k]).get();
        const engine::Text* name = (gm->*b.entryNames[k]).get();
        ASSERT_NE(flag, nullptr) << k;
        ASSERT_NE(name, nullptr) << k;
        EXPECT_EQ(flag->gameObject().name(), b.entryFlagName(k));
        EXPECT_EQ(name->gameObject().name(), b.entryNameName(k));
        EXPECT_TRUE(isUnder(flag->gameObject(), screen())) << k;
        EXPECT_TRUE(isUnder(name->gameObject(), screen())) << k;
    }
    ASSERT_NE((gm->*b.startGroup).get(), nullptr);
    ASSERT_NE((gm->*b.champion).get(), nullptr);
    EXPECT_TRUE(isUnder(*(gm->*b.champion), screen()));
}

TEST_P(BracketScreen, EveryRoundShowsItsOpponentFromTheLeagueTable) {
    for (int k = 1; k <= Tournament::kRounds; ++k) {
        // Rounds count from 1 but the object names count from 0: round 1 is read from the prefix
        // followed by "BracketOpponent0".
        const std::string name =
            std::string(bracket().prefix) + "BracketOpponent" + std::to_string(k - 1);
        // Exactly one match makes the dereference of find below valid and rules out a second text
        // of that name going unread.
        ASSERT_EQ(engine.scene().findAll(name).size(), 1u) << name;
        EXPECT_EQ(engine.scene().find(name)->getComponent<engine::Text>()->text,
                  Tournament::round(GetParam(), k).opponent);
    }
}

TEST_P(BracketScreen, ThePlayersSlotsRunLeftToRightEachUnderItsCover) {
    const LeagueBracket& b = bracket();
    const LeagueBracket::PanelList& covers = gm->*b.hideImages;
    // Starting at -1 lets entry 0 pass with its centre at x 0. The comparison is strict, so two
    // entries in one column fail.
    float lastX = -1.0f;
    for (std::size_t k = 0; k < LeagueBracket::kEntries; ++k) {
        const engine::Vec2 at = rectOf((gm->*b.entryFlags[k])->gameObject()).center();
        EXPECT_GT(at.x, lastX) << "entry " << k << " lies right of the one before";
        lastX = at.x;
        // Entries past the end of the cover list have only their order checked; the test also
        // keeps `covers[k]` in range.
        if (k < covers.size()) {
            EXPECT_TRUE(rectOf(*covers[k]).contains(at)) << "cover " << k << " over entry " << k;
        }
    }
}

TEST_P(BracketScreen, BracketStartPanelAndButtonsDoNotOverlapAndTheCardFits) {
    const LeagueBracket& b = bracket();
    const GameObject* bracketRoot = engine.scene().find(std::string(b.prefix) + "Bracket");
    ASSERT_NE(bracketRoot, nullptr);
    const GameObject* profile = GetParam() == progress::League::asian    ? gm->asian_profile.get()
                                : GetParam() == progress::League::indian ? gm->indian_profile.get()
                                                                         : gm->world_profile.get();
    ASSERT_NE(profile, nullptr);
    const UiRect area = rectOf(*bracketRoot);
    EXPECT_FALSE(overlap(area, rectOf(*profile)));
    EXPECT_FALSE(overlap(area, rectOf(*(gm->*b.champion))));
    EXPECT_FALSE(overlap(rectOf(*profile), rectOf(*(gm->*b.startGroup))));
    // The card is looked up by the screen's own name plus "Card", so renaming the panel without
    // its card fails here.
    const GameObject* card = engine.scene().find(screen().name() + "Card");
    ASSERT_NE(card, nullptr);
    const UiRect cardRect = rectOf(*card);
    EXPECT_LE(cardRect.height(), kShortestCanvas);
    const std::vector<const GameObject*> pieces{bracketRoot, profile, (gm->*b.startGroup).get()};
    for (const GameObject* piece : pieces) {
        const UiRect r = rectOf(*piece);
        // Two opposite corners inside the card are enough, since both rectangles are axis-aligned.
        EXPECT_TRUE(cardRect.contains(r.min) && cardRect.contains(r.max())) << piece->name();
    }
}

// Without a name generator the cases are numbered in this order: /0 is asian, /1 indian and /2
// world.
INSTANTIATE_TEST_SUITE_P(Leagues, BracketScreen,
                         ::testing::Values(progress::League::asian, progress::League::indian,
                                           progress::League::world));

}  // namespace
}  // namespace velmora::test
