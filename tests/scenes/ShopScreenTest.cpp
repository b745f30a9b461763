// The shop as the game installs it: every skill piece and balance text held by the field of
// its name, on the screen it belongs to; the shop's sliders are the ones the match reads,
// shown only with the shop and raised only by the step buttons; nothing on the shop card
// overlaps or leaves the card.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/Game.h"
#include "scenes/InstalledGameFixture.h"

namespace velmora::test {
namespace {

using engine::GameObject;

class ShopScreen : public InstalledGame {
protected:
    static bool under(const GameObject& o, const GameObject* root) {
        for (const GameObject* up = o.parent(); up; up = up->parent())
            if (up == root) return true;
        return false;
    }

    // The step buttons of the shop, by the command key they send.
    std::vector<std::string> keysSentFromTheShop() {
        std::vector<std::string> keys;
        for (const engine::Button* b : engine.scene().findComponents<engine::Button>()) {
            if (!under(b->gameObject(), gm->store_panel.get())) continue;
            for (const engine::PersistentListener& l : b->onClick.persistent())
                if (l.operation == "tornament_fun")
                    keys.push_back(engine::Operations::asString(l.argument));
        }
        return keys;
    }
};

TEST_F(ShopScreen, SkillPiecesAreTheShopsAndNamedAsTheirFields) {
    const GameObject* shop = gm->store_panel.get();
    const std::vector<std::pair<const char*, const GameObject*>> pieces = {
        {"power", &gm->power->gameObject()},
        {"movement", &gm->movement->gameObject()},
        {"technic", &gm->technic->gameObject()},
        {"power_text", &gm->power_text->gameObject()},
        {"movement_text", &gm->movement_text->gameObject()},
        {"technic_text", &gm->technic_text->gameObject()},
        {"xp_120_power", gm->xp_120_power.get()},
        {"xp_120_movement", gm->xp_120_movement.get()},
        {"xp_120_technic", gm->xp_120_technic.get()},
        {"xp_full_power", gm->xp_full_power.get()},
        {"xp_full_movement", gm->xp_full_movement.get()},
        {"xp_full_technic", gm->xp_full_technic.get()},
        {"notenoughXP", gm->notenoughXP.get()},
        {"total_coins_onStore", &gm->total_coins_onStore->gameObject()},
        {"total_XP_onStore", &gm->total_XP_onStore->gameObject()},
    };
    for (const auto& [name, o] : pieces) {
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->name(), name);
        EXPECT_EQ(engine.scene().findAll(name).size(), 1u) << name;
        EXPECT_TRUE(under(*o, shop)) << name;
    }
    EXPECT_NE(gm->notenoughXP->getComponentInChildren<engine::Text>(), nullptr);
    EXPECT_FALSE(gm->notenoughXP->activeSelf());
    for (const auto* top : {&gm->xp_full_power, &gm->xp_full_movement, &gm->xp_full_technic})
        EXPECT_FALSE((*top)->activeSelf()) << (*top)->name();

    const std::vector<std::pair<const char*, const std::vector<engine::Ref<GameObject>>*>> lists = {
        {"power_txt", &gm->power_txt},
        {"movement_txt", &gm->movement_txt},
        {"techic_txt", &gm->techic_txt}};
    for (const auto& [name, list] : lists) {
        ASSERT_EQ(list->size(), 5u) << name;
        EXPECT_EQ(engine.scene().findAll(name).size(), 5u) << name;
        for (std::size_t k = 0; k < list->size(); ++k) {
            EXPECT_EQ((*list)[k]->name(), name);
            EXPECT_TRUE(under(*(*list)[k], shop)) << name << " " << k;
            // The first step, out of 50, is the one lit before any is bought.
            EXPECT_EQ((*list)[k]->activeSelf(), k == 0) << name << " " << k;
        }
    }
    EXPECT_EQ(keysSentFromTheShop(),
              (std::vector<std::string>{"power_enhance", "movement_enhance", "technic_enhance",
                                        "rewarded_video_gift", "store_back_btn"}));
}

TEST_F(ShopScreen, BalanceTextsStandOnTheirScreens) {
    const std::vector<std::pair<const engine::Ref<engine::Text>*, const GameObject*>> texts = {
        {&gm->coins_total_onAllLeagues_panel, gm->allleagues_panel.get()},
        {&gm->totalXP_AllLeagues_panel, gm->allleagues_panel.get()},
        {&gm->coins_total_onMatchDetails_panel, gm->matchPanel.get()},
        {&gm->totalXP_matchDetail_panel, gm->matchPanel.get()},
        {&gm->total_coins_onStore, gm->store_panel.get()},
        {&gm->total_XP_onStore, gm->store_panel.get()},
        {&gm->game_mode_savedTickets, gm->ModeSelection.get()},
        {&gm->game_mode_savedXP, gm->ModeSelection.get()},
        {&gm->game_mode_savedTickets_openmatch, gm->openmatch_panel.get()},
        {&gm->game_mode_savedXP_openmatch, gm->openmatch_panel.get()},
        {&gm->cash_total, gm->MenuPenelSet.get()},
        {&gm->bonus_xp, gm->MenuPenelSet.get()},
        {&gm->cash_total1, gm->coinsShow_panel.get()},
        {&gm->bonus_xp1, gm->coinsShow_panel.get()},
    };
    for (const auto& [field, screen] : texts) {
        const engine::Text* t = field->get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(engine.scene().findAll(t->gameObject().name()).size(), 1u)
            << t->gameObject().name();
        EXPECT_TRUE(under(t->gameObject(), screen)) << t->gameObject().name();
    }
    EXPECT_EQ(gm->cash_total->gameObject().name(), "cash_total");
    EXPECT_EQ(gm->bonus_xp1->gameObject().name(), "bonus_xp1");
}

// The step raises the very slider the match reads; a player cannot drag it.
TEST_F(ShopScreen, TheStepRaisesTheSliderTheMatchReads) {
    for (const engine::Slider* s : {gm->power.get(), gm->movement.get(), gm->technic.get()})
        EXPECT_FALSE(s->interactable) << s->gameObject().name();
    progress::write(engine.prefs(), progress::totalXp, 35);
    gm->tornament_fun("power_enhance");
    gm->tornament_fun("movement_enhance");
    EXPECT_FLOAT_EQ(gm->powerLevel(), 60.0f);
    EXPECT_FLOAT_EQ(gm->movementLevel(), 60.0f);
    EXPECT_EQ(progress::read(engine.prefs(), progress::totalXp), 15);
}

// Every text the shop shows when it opens lies inside the card, apart from every other.
TEST_F(ShopScreen, NothingOnTheShopCardOverlapsOrLeavesIt) {
    const GameObject* card = gm->store_panel->findChild("store_panelCard");
    ASSERT_NE(card, nullptr);
    const engine::UiRect cardRect = card->getComponent<engine::RectTransform>()->canvasRect();
    // Shown with the card: every object from it up to the card has its own flag set.
    auto shownWithCard = [card](const GameObject& o) {
        for (const GameObject* up = &o; up && up != card; up = up->parent())
            if (!up->activeSelf()) return false;
        return true;
    };
    std::vector<std::pair<std::string, engine::UiRect>> rects;
    for (const engine::Text* t : engine.scene().findComponents<engine::Text>()) {
        const GameObject& o = t->gameObject();
        // The title's label spans the card, its few letters in the middle, between the
        // balances.
        if (under(o, card) && shownWithCard(o) && o.name() != "store_panelTitle")
            rects.emplace_back(o.name(), o.getComponent<engine::RectTransform>()->canvasRect());
    }
    ASSERT_GT(rects.size(), 20u);
    constexpr float kTouch = 0.5f;  // neighbours may share an edge
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const engine::UiRect& a = rects[i].second;
        EXPECT_TRUE(cardRect.contains(a.min) && cardRect.contains(a.max())) << rects[i].first;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const engine::UiRect& b = rects[j].second;
            const bool apart = a.max().x <= b.min.x + kTouch || b.max().x <= a.min.x + kTouch ||
                               a.max().y <= b.min.y + kTouch || b.max().y <= a.min.y + kTouch;
            EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
        }
    }
}

}  // namespace
}  // namespace velmora::test
