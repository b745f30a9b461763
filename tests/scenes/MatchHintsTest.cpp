// The match screen's tutorial hints and help card as the game installs them: each hint held
// by the field of its name, hidden until the tutorial shows it, its text naming the gesture
// whose swipe band hits where the text says and its arrow pointing that way; the hand
// showing with the swipe hint; a swipe through a hint reaching the shot control; the help
// card deciding at its start whether it shows, and tapping it away; and the freeze of
// GameManager.showTut3.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/GameManager.h"
#include "match/Player.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameTime.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Game.h"
#include "scenes/InstalledGameFixture.h"

namespace velmora::test {
namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

class MatchHintsTest : public InstalledGame {
protected:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.advance(kFrame);
    }

    // The match screen as a match shows it, with every menu screen put away.
    void showMatchScreen() {
        for (const engine::Ref<GameObject>& panel : gm->switchPanels())
            if (GameObject* o = panel.get()) o->setActive(false);
        gm->MainMenu->setActive(false);
        gm->gamePlayUI->setActive(true);
        step();
    }

    // The direction, in degrees counter-clockwise from the screen's x axis, that the arrow
    // picture of a hint points: its head puts the weight of its ink towards the tip.
    float arrowAngle(const GameObject& hint) {
        const GameObject* arrow = engine.scene().find(hint.name() + "Arrow");
        EXPECT_NE(arrow, nullptr);
        if (!arrow) return 0.0f;
        const auto* image = arrow->getComponent<engine::Image>();
        const auto sprite = engine::renderOf(engine)->textures().sprite(image->sprite);
        EXPECT_NE(sprite, nullptr) << image->sprite;
        if (!sprite) return 0.0f;
        const engine::Texture& t = *sprite->texture();
        double sx = 0, sy = 0, sa = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const float a = t.pixel(x, y).a;
                sx += a * (x + 0.5 - t.width() * 0.5);
                sy += a * (y + 0.5 - t.height() * 0.5);
                sa += a;
            }
        return static_cast<float>(std::atan2(sy / sa, sx / sa) * 180.0 / 3.14159265358979);
    }
};

TEST_F(MatchHintsTest, EachHintSaysAGestureThatHitsWhereItSaysAndPointsThatWay) {
    const struct {
        const char* name;
        const engine::Ref<GameObject>* field;
        const char* text;
        float gestureAngle;     // the swipe the text names
        const char* direction;  // where the text says it hits
    } cases[] = {
        {"swipe_t", &gm->swipe_t, "Swipe up to hit", 90.0f, "straight"},
        {"straight_t", &gm->straight_t, "Swipe up to hit straight", 90.0f, "straight"},
        {"left_t", &gm->left_t, "Swipe up-right to hit left", 45.0f, "left"},
        {"right_t", &gm->right_t, "Swipe up-left to hit right", 135.0f, "right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* hint = c.field->get();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint, engine.scene().find(c.name));
        EXPECT_FALSE(hint->activeSelf());  // until the tutorial shows it
        const auto* text = hint->getComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(Player::swipeDirection(c.gestureAngle), c.direction);
        EXPECT_NEAR(arrowAngle(*hint), c.gestureAngle, 10.0f);
    }
    ASSERT_NE(gm->switch_t.get(), nullptr);
    EXPECT_EQ(gm->switch_t.get(), engine.scene().find("switch_t"));
    EXPECT_FALSE(gm->switch_t->activeSelf());
    EXPECT_EQ(gm->switch_t->getComponent<engine::Text>()->text, "Tap CONTROLS to switch");
    EXPECT_NEAR(arrowAngle(*gm->switch_t), 90.0f, 10.0f);
    // The control switch it points at stands above it.
    const auto* ui = engine.module<engine::UiSystem>();
    showMatchScreen();
    gm->switch_t->setActive(true);
    const auto arrowAt = ui->screenCenter(*engine.scene().find("switch_tArrow"));
    const auto buttonAt = ui->screenCenter(*engine.scene().find("changeControlButton"));
    ASSERT_TRUE(arrowAt && buttonAt);
    EXPECT_NEAR(arrowAt->x, buttonAt->x, 2.0f);
    EXPECT_LT(arrowAt->y, buttonAt->y);
}

TEST_F(MatchHintsTest, TheHandShowsWithTheSwipeHintAndASwipeThroughItReachesTheControl) {
    showMatchScreen();
    GameObject* hand = gm->thumb_anim.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand, engine.scene().find("thumb_anim"));
    EXPECT_EQ(hand->parent(), gm->swipe_t.get());
    EXPECT_FALSE(hand->activeSelf());

    gm->swipe_t->setActive(true);
    step();
    EXPECT_TRUE(hand->activeSelf());
    // The hand lies on the shot control, and the control, not a hint, takes the finger there.
    const auto* ui = engine.module<engine::UiSystem>();
    GameObject* control = engine.scene().find("shootBtn");
    ASSERT_NE(control, nullptr);
    const auto controlAt = ui->screenCenter(*control);
    const auto handAt = ui->screenCenter(*hand);
    ASSERT_TRUE(controlAt && handAt);
    EXPECT_LT(std::abs(handAt->x - controlAt->x), 40.0f);
    EXPECT_LT(handAt->y, controlAt->y);
    const engine::Graphic* hit = engine::UiSystem::raycast(engine.scene(), *handAt);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), control) << hit->gameObject().name();

    // Hidden by a drag, the hand comes back the next time the hint shows.
    hand->setActive(false);
    gm->swipe_t->setActive(false);
    step();
    gm->swipe_t->setActive(true);
    step();
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(MatchHintsTest, TheHelpCardDecidesAtItsStartAndATapPutsItAway) {
    // The card starts when the match screen first shows, after the controller wrote "help" 1.
    const struct {
        int help;
        bool shows;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.help);
        engine::ClassFields::instance().resetAll();
        engine::Engine fresh;
        ASSERT_TRUE(installGame(fresh));
        auto* controller = fresh.scene().findComponent<GameManager>();
        ASSERT_NE(controller, nullptr);
        fresh.advance(kFrame);
        ASSERT_FALSE(controller->gamePlayUI->activeSelf());  // the menus come first
        fresh.prefs().setInt("help", c.help);
        controller->gamePlayUI->setActive(true);
        fresh.advance(kFrame);
        ASSERT_NE(controller->help_btn.get(), nullptr);
        EXPECT_EQ(controller->help_btn->activeSelf(), c.shows);
    }
    engine::ClassFields::instance().resetAll();
}

TEST_F(MatchHintsTest, TappingTheHelpCardHidesItAndRemembersIt) {
    showMatchScreen();
    GameObject* help = gm->help_btn.get();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help, engine.scene().find("help_btn"));
    EXPECT_TRUE(help->activeSelf());
    EXPECT_EQ(help->getComponent<engine::Text>(), nullptr);
    const auto* button = help->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The tap, as the pointer gives it: the topmost graphic at the card's centre is its own.
    const auto at = engine.module<engine::UiSystem>()->screenCenter(*help);
    ASSERT_TRUE(at);
    const engine::Graphic* hit = engine::UiSystem::raycast(engine.scene(), *at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), help) << hit->gameObject().name();
    button->onClick.invoke();
    EXPECT_FALSE(help->activeSelf());
    EXPECT_EQ(engine.prefs().getInt("help", 0), 2);
}

TEST_F(MatchHintsTest, ShowTut3FreezesGameTime) {
    ASSERT_TRUE(gm->callOperation("showTut3"));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    const double before = engine.time().time;
    step(30);
    EXPECT_DOUBLE_EQ(engine.time().time, before);
}

}  // namespace
}  // namespace velmora::test
