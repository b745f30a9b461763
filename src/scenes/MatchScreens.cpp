// The match scene's screens: the main menu, the profile screen, mode selection, the
// tournament and league screens, the open-match set-up, the shop, the prompts and every
// dialog, and the pause, restart and control-switch buttons of the match screen.
#include "scenes/MatchScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/GameManager.h"
#include "menus/AllTournaments.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"

namespace velmora {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Vec2;

namespace {

// ---- The look ---------------------------------------------------------------------------------

// Above the match screen's canvas, so dialogs cover the match.
constexpr int kScreensSortOrder = 10;
constexpr Vec2 kReference{1280.0f, 720.0f};

constexpr Color kBackdrop{0.01f, 0.02f, 0.05f, 0.66f};
constexpr Color kCard{0.07f, 0.09f, 0.16f, 0.94f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.38f};
constexpr Color kFrame{1.0f, 1.0f, 1.0f, 0.07f};
constexpr Color kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kAccent{1.0f, 0.8f, 0.25f, 1.0f};
constexpr Color kBodyColor{0.82f, 0.86f, 0.94f, 1.0f};
constexpr Color kCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};

// What a button does, shown by its colour.
enum class Role { Go, Neutral, Confirm, Leave };

constexpr Color fillOf(Role role) {
    switch (role) {
        case Role::Go:
            return {0.15f, 0.47f, 0.9f, 1.0f};
        case Role::Confirm:
            return {0.16f, 0.62f, 0.36f, 1.0f};
        case Role::Leave:
            return {0.8f, 0.25f, 0.25f, 1.0f};
        case Role::Neutral:
            break;
    }
    return {0.24f, 0.28f, 0.4f, 1.0f};
}

constexpr int kTitleFont = 42;
constexpr int kButtonFont = 28;
constexpr int kBodyFont = 24;
constexpr float kTitleHeight = 72.0f;
constexpr float kTitleTop = 18.0f;
// Rounded corners: a share of the shorter side, up to a cap (canvas units).
constexpr float kCornerShare = 0.3f;
constexpr float kMaxCorner = 26.0f;
// Rounded pictures are painted at this share of their canvas size; the canvas scales them.
constexpr float kSpriteScale = 0.5f;
// The card's shadow falls this far down and to the right.
constexpr Vec2 kShadowOffset{6.0f, -8.0f};

constexpr Vec2 kWideButton{380.0f, 82.0f};
constexpr Vec2 kButton{260.0f, 76.0f};
constexpr Vec2 kSmallButton{200.0f, 62.0f};
constexpr float kGap = 24.0f;

// The league screens' flag grids offer the first twelve countries.
constexpr int kLeagueGridFlags = 12;

constexpr Vec2 kScreenCard{920.0f, 580.0f};
constexpr Vec2 kDialogCard{700.0f, 440.0f};
constexpr Vec2 kPromptCard{640.0f, 360.0f};

// ---- Pictures ---------------------------------------------------------------------------------

// A white rounded rectangle of `size` canvas units, tinted by the image's colour. Painted
// once per size and kept in the engine's sprite table; empty (a plain rectangle) when the
// engine has no renderer.
std::string roundedSprite(const engine::Scene& scene, Vec2 size, float radius) {
    engine::RenderModule* render = engine::renderOf(scene.engine());
    if (!render) return {};
    const int w = std::max(4, static_cast<int>(std::lround(size.x * kSpriteScale)));
    const int h = std::max(4, static_cast<int>(std::lround(size.y * kSpriteScale)));
    const float r =
        std::clamp(radius * kSpriteScale, 1.0f, 0.5f * static_cast<float>(std::min(w, h)));
    const std::string name = "ui.rounded." + std::to_string(w) + "x" + std::to_string(h) + "r" +
                             std::to_string(std::lround(r));
    if (render->textures().sprite(name)) return name;

    auto texture = render->textures().createTexture(name, w, h);
    std::vector<std::uint8_t>& bytes = texture->mutableBytes();
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance of the pixel's centre from the rectangle shrunk by the radius,
            // edges smoothed over one pixel.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({r - px, 0.0f, px - (fw - r)});
            const float dy = std::max({r - py, 0.0f, py - (fh - r)});
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            bytes[at] = bytes[at + 1] = bytes[at + 2] = 255;
            bytes[at + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    render->textures().addSprite(name, texture);
    return name;
}

float cornerFor(Vec2 size) { return std::min(kMaxCorner, kCornerShare * std::min(size.x, size.y)); }

// ---- Building blocks ----------------------------------------------------------------------------

struct Screen {
    GameObject* root = nullptr;
    GameObject* card = nullptr;
};

// One of a row of buttons: name, caption, role and what it calls.
struct ButtonPlan {
    std::string name;
    std::string caption;
    Role role = Role::Neutral;
    std::vector<engine::PersistentListener> calls;
};

class ScreenKit {
public:
    ScreenKit(engine::Scene& scene, GameManager& gm) : scene_(scene), gm_(gm) {}

    GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                        Vec2 position, Vec2 size) {
        GameObject& o = scene_.createObject(name, &parent);
        o.addComponent<RectTransform>().place(anchor, pivot, position, size);
        return o;
    }

    GameObject& stretched(GameObject& parent, const std::string& name) {
        GameObject& o = scene_.createObject(name, &parent);
        o.addComponent<RectTransform>().stretch();
        return o;
    }

    engine::Image& rounded(GameObject& o, Vec2 size, Color color, bool takesPointer) {
        auto& image = o.addComponent<engine::Image>();
        image.sprite = roundedSprite(scene_, size, cornerFor(size));
        image.color = color;
        image.raycastTarget = takesPointer;
        return image;
    }

    Text& label(GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                Vec2 size, int fontSize, Color color, bool bold = false,
                TextAlignment alignment = TextAlignment::MiddleCenter, Vec2 anchor = {0.5f, 0.5f}) {
        GameObject& o = element(parent, name, anchor, {0.5f, 0.5f}, position, size);
        auto& t = o.addComponent<Text>();
        t.text = text;
        t.fontSize = fontSize;
        t.color = color;
        t.bold = bold;
        t.alignment = alignment;
        t.raycastTarget = false;  // labels never take the pointer from the button below
        return t;
    }

    // A large rounded button with a centred caption, calling `calls` in order when clicked.
    engine::Button& button(GameObject& parent, const ButtonPlan& plan, Vec2 position, Vec2 size,
                           Vec2 anchor = {0.5f, 0.5f}) {
        GameObject& o = element(parent, plan.name, anchor, {0.5f, 0.5f}, position, size);
        rounded(o, size, fillOf(plan.role), true);
        auto& b = o.addComponent<engine::Button>();
        for (const engine::PersistentListener& l : plan.calls)
            b.onClick.addPersistent(l.target, l.operation, l.argument);
        GameObject& caption = stretched(o, plan.name + "Text");
        auto& t = caption.addComponent<Text>();
        t.text = plan.caption;
        t.fontSize = size.y < kButton.y ? kButtonFont - 4 : kButtonFont;
        t.color = kCaptionColor;
        t.bold = true;
        t.alignment = TextAlignment::MiddleCenter;
        t.raycastTarget = false;
        return b;
    }

    // Buttons side by side, centred on `centre` of `parent`.
    void row(GameObject& parent, const std::vector<ButtonPlan>& plans, Vec2 centre, Vec2 size) {
        const float n = static_cast<float>(plans.size());
        const float width = n * size.x + (n - 1.0f) * kGap;
        float x = centre.x - 0.5f * width + 0.5f * size.x;
        for (const ButtonPlan& plan : plans) {
            button(parent, plan, {x, centre.y}, size);
            x += size.x + kGap;
        }
    }

    // Buttons one above the other, the first at `top`.
    void column(GameObject& parent, const std::vector<ButtonPlan>& plans, Vec2 top, Vec2 size) {
        float y = top.y;
        for (const ButtonPlan& plan : plans) {
            button(parent, plan, {top.x, y}, size);
            y -= size.y + kGap * 0.75f;
        }
    }

    // A hidden screen: the backdrop over the whole canvas (it takes the pointer, so what lies
    // below cannot be pressed), a centred card with its shadow, and the title on the card.
    Screen screen(GameObject& parent, const std::string& name, const std::string& title,
                  Vec2 cardSize, bool backdrop = true) {
        Screen s;
        GameObject& root = stretched(parent, name);
        if (backdrop) {
            auto& dim = root.addComponent<engine::Image>();
            dim.color = kBackdrop;
        }
        GameObject& shadow =
            element(root, name + "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, kShadowOffset, cardSize);
        rounded(shadow, cardSize, kShadow, false);
        GameObject& card = element(root, name + "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, cardSize);
        rounded(card, cardSize, kCard, true);
        title_(card, name + "Title", title, cardSize);
        root.setActive(false);
        s.root = &root;
        s.card = &card;
        return s;
    }

    // A card-sized sub-panel over `card` (its own card, so it hides what it covers).
    Screen subPanel(GameObject& card, const std::string& name, const std::string& title,
                    Vec2 cardSize) {
        Screen s;
        GameObject& root = stretched(card, name);
        rounded(root, cardSize, kCard, true);
        title_(root, name + "Title", title, cardSize);
        s.root = &root;
        s.card = &root;
        return s;
    }

    // A faint frame with a note, standing for contents that come later (a bracket, a list).
    GameObject& frame(GameObject& parent, const std::string& name, const std::string& note,
                      Vec2 position, Vec2 size) {
        GameObject& o = element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        rounded(o, size, kFrame, false);
        if (!note.empty())
            label(o, name + "Text", note, {}, {size.x - 32.0f, size.y - 16.0f}, kBodyFont,
                  kBodyColor);
        return o;
    }

    // Listeners on the controller: an operation, a command key of either dispatcher, or a
    // panel to switch to.
    engine::PersistentListener op(const char* operation, engine::OpArg argument = {}) {
        return {&gm_, operation, std::move(argument)};
    }
    engine::PersistentListener key(const char* commandKey) {
        return op("tornament_fun", std::string(commandKey));
    }
    engine::PersistentListener quitKey(const char* commandKey) {
        return op("tournament_quit_functions", std::string(commandKey));
    }
    engine::PersistentListener switchTo(GameObject& panel) {
        return op("CloseAllPanelActiveOne", &panel);
    }

    engine::Scene& scene() { return scene_; }

private:
    void title_(GameObject& card, const std::string& name, const std::string& title,
                Vec2 cardSize) {
        label(card, name, title, {0.0f, -kTitleTop - 0.5f * kTitleHeight},
              {cardSize.x - 40.0f, kTitleHeight}, kTitleFont, kTitleColor, true,
              TextAlignment::MiddleCenter, {0.5f, 1.0f});
    }

    engine::Scene& scene_;
    GameManager& gm_;
};

// y of a row of buttons near the bottom of a card.
float bottomRow(Vec2 cardSize, Vec2 buttonSize) {
    return -0.5f * cardSize.y + 0.5f * buttonSize.y + 34.0f;
}

// ---- The screens
// ----------------------------------------------------------------------------------

void buildMainMenu(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    GameObject& menu = kit.stretched(canvas, "MenuPenelSet");
    menu.addComponent<engine::Image>().color = kBackdrop;
    kit.label(menu, "gameTitle", "VELMORA COURT LEGENDS", {0.0f, -100.0f}, {1100.0f, 90.0f}, 64,
              kAccent, true, TextAlignment::MiddleCenter, {0.5f, 1.0f});
    kit.label(menu, "gameSubtitle", "3D BADMINTON", {0.0f, -165.0f}, {600.0f, 44.0f}, 30,
              kBodyColor, true, TextAlignment::MiddleCenter, {0.5f, 1.0f});

    kit.column(menu,
               {{"playButton", "PLAY", Role::Go, {kit.op("Play")}},
                {"settingsButton", "SETTINGS", Role::Neutral, {kit.op("setting")}},
                {"shopButton", "SHOP", Role::Neutral, {kit.key("store_btn_press")}},
                {"quitButton", "QUIT", Role::Leave, {kit.quitKey("quit_button_show")}}},
               {0.0f, 100.0f}, kWideButton);
    // The invitation to play breathes gently.
    auto& pulse = kit.scene().find("playButton")->addComponent<engine::UiAnimation>();
    pulse.period = 1.6f;
    pulse.amplitude = 0.04f;

    kit.row(menu,
            {{"shareButton", "SHARE", Role::Neutral, {kit.key("share_us_game")}},
             {"rateButton", "RATE US", Role::Neutral, {kit.key("rate_us_game")}},
             {"moreGamesButton", "MORE GAMES", Role::Neutral, {kit.key("more_game")}},
             {"privacyButton", "PRIVACY", Role::Neutral, {kit.quitKey("privacy_policy")}}},
            {0.0f, -0.5f * kReference.y + 60.0f}, kSmallButton);
    menu.setActive(false);
    gm.MenuPenelSet = &menu;
}

void buildProfileScreen(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen s = kit.screen(canvas, "EnterName", "YOUR PROFILE", kScreenCard);
    GameObject& card = *s.card;

    // The editors of the name and the country come with the profile's own widgets.
    GameObject& editor = kit.stretched(card, "enter_name_panel");
    kit.label(editor, "enterNameNameCaption", "NAME", {-300.0f, 130.0f}, {200.0f, 40.0f}, kBodyFont,
              kBodyColor, true, TextAlignment::MiddleLeft);
    kit.frame(editor, "enterNameNameBox", "Player", {80.0f, 130.0f}, {520.0f, 64.0f});
    kit.label(editor, "enterNameCountryCaption", "COUNTRY", {-300.0f, 44.0f}, {200.0f, 40.0f},
              kBodyFont, kBodyColor, true, TextAlignment::MiddleLeft);
    kit.frame(editor, "enterNameCountryBox", "Choose your flag", {80.0f, 44.0f}, {520.0f, 64.0f});
    kit.row(editor,
            {{"tournamentsButton", "TOURNAMENTS", Role::Neutral, {kit.key("tournamnet_panel")}},
             {"coinsButton", "COINS", Role::Neutral, {kit.key("showcoins_panel")}},
             {"giftButton", "GIFT", Role::Neutral, {kit.key("gift_btn")}},
             {"profileShopButton", "SHOP", Role::Neutral, {kit.key("store_btn_press_entername")}}},
            {0.0f, -70.0f}, kSmallButton);
    // On to mode selection; the main menu's outer object goes too, as from the main menu.
    kit.button(
        editor,
        {"enterNameContinue", "CONTINUE", Role::Go, {kit.key("enternameback"), kit.op("Play")}},
        {0.0f, bottomRow(kScreenCard, kWideButton)}, kWideButton);

    const Screen video = kit.subPanel(card, "rewarded_video_panel", "FREE XP", kScreenCard);
    kit.label(*video.root, "rewardedVideoText", "Watch a short video and earn 10 XP.",
              {0.0f, 60.0f}, {760.0f, 80.0f}, kBodyFont + 4, kBodyColor);
    kit.row(*video.root,
            {{"rewardedVideoWatch", "WATCH", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"rewardedVideoBack", "BACK", Role::Neutral, {kit.key("enternameback")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    video.root->setActive(false);

    gm.EnterName = s.root;
    gm.enter_name_panel = &editor;
    gm.rewarded_video_panel = video.root;
}

void buildModeSelection(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen s = kit.screen(canvas, "ModeSelection", "CHOOSE A MODE", kScreenCard);
    constexpr Vec2 kModeButton{380.0f, 96.0f};
    GameObject& card = *s.card;
    // The friendly match: the practice kind for the match end, the 3D objects, then the start.
    kit.button(
        card,
        {"friendlyButton",
         "FRIENDLY MATCH",
         Role::Go,
         {kit.key("practicematchbool"), kit.op("showgameplayobjects"), kit.key("friendlypress")}},
        {-200.0f, 120.0f}, kModeButton);
    kit.button(card, {"leaguesButton", "LEAGUES", Role::Go, {kit.quitKey("allleaguesbtnclickf")}},
               {200.0f, 120.0f}, kModeButton);
    kit.button(card,
               {"openMatchButton", "OPEN MATCH", Role::Go, {kit.quitKey("openmatchbtnclickf")}},
               {-200.0f, 0.0f}, kModeButton);
    kit.button(card, {"tournamentButton", "TOURNAMENTS", Role::Go, {kit.key("tournamentPress")}},
               {200.0f, 0.0f}, kModeButton);
    kit.row(card,
            {{"profileEditButton", "PROFILE", Role::Neutral, {kit.key("profile_edit_btn_press")}},
             {"modeShopButton", "SHOP", Role::Neutral, {kit.key("store_btn_press_modeSelect")}},
             {"modeBackButton", "BACK", Role::Leave, {kit.op("Back")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.ModeSelection = s.root;
}

void buildTournamentScreens(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen list = kit.screen(canvas, "alltournamentsPanel", "TOURNAMENTS", kScreenCard);
    kit.frame(*list.card, "tournamentList",
              "Three leagues of four matches each:\nasian, indian and world.", {0.0f, 50.0f},
              {760.0f, 200.0f});
    // The tournament list's own small component; its one key does nothing.
    auto& allTournaments =
        kit.scene().createObject("AllTournaments", list.card).addComponent<AllTournaments>();
    kit.row(*list.card,
            {{"tournamentLeaguesButton",
              "LEAGUES",
              Role::Go,
              {kit.quitKey("allleaguesbtnclickf"),
               {&allTournaments, "tournamentsAllWorkAndOther", std::string("tournamentbtn")}}},
             {"tournamentBackButton", "BACK", Role::Leave, {kit.op("Back")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.alltournamentsPanel = list.root;

    const Screen leagues = kit.screen(canvas, "allleagues_panel", "CHOOSE A LEAGUE", kScreenCard);
    kit.column(*leagues.card,
               {{"asianLeagueButton", "ASIAN LEAGUE", Role::Go, {kit.key("asianleague")}},
                {"indianLeagueButton", "INDIAN LEAGUE", Role::Go, {kit.key("indianleague")}},
                {"worldLeagueButton", "WORLD LEAGUE", Role::Go, {kit.key("worldleague")}}},
               {0.0f, 140.0f}, kWideButton);
    kit.button(*leagues.card, {"leaguesBackButton", "BACK", Role::Leave, {kit.op("Back")}},
               {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.allleagues_panel = leagues.root;

    struct League {
        const char* panel;
        const char* title;
        const char* prefix;
        const char* startGroup;
        engine::Ref<GameObject>* screen;
        engine::Ref<GameObject>* profile;
        engine::Ref<GameObject>* champion;
        engine::Ref<GameObject>* startHide;
        engine::Ref<GameObject>* grid;
        engine::Ref<engine::Image>* selected;
        engine::Ref<GameObject>* changeCountry;
        engine::Ref<GameObject>* start;
        const std::vector<std::string>* flags;
    };
    const League all[] = {
        {"AsiantournamentPanel", "ASIAN LEAGUE", "asian", "start_Button_hide",
         &gm.AsiantournamentPanel, &gm.asian_profile, &gm.asian_zadudevev_champion_panel,
         &gm.start_Button_hide, &gm.all_flags_asian_league, &gm.selected_flag_asian_league,
         &gm.change_country_button_asian_league, &gm.startButton_asian_league,
         &gm.all_flags_mainmenu},
        {"indianTournamentPanel", "INDIAN LEAGUE", "indian", "start_Button_hide_ind",
         &gm.indianTournamentPanel, &gm.indian_profile, &gm.indian_zadudevev_champion_panel,
         &gm.start_Button_hide_ind, &gm.all_flags_indian_league, &gm.selected_flag_indian_league,
         &gm.change_country_button_indian_league, &gm.startButton_indian_league,
         &gm.indian_league_flags},
        {"worldtournamentPanel", "WORLD LEAGUE", "world", "start_Button_hide_world",
         &gm.worldtournamentPanel, &gm.world_profile, &gm.world_zadudevev_champion_panel,
         &gm.start_Button_hide_world, &gm.all_flags_world_league, &gm.selected_flag_world_league,
         &gm.change_country_button_world_league, &gm.startButton_world_league,
         &gm.world_league_flags},
    };
    for (const League& l : all) {
        const std::string prefix = l.prefix;
        const Screen s = kit.screen(canvas, l.panel, l.title, kScreenCard);
        kit.frame(*s.card, prefix + "Bracket", "Round 1  -  Round 2  -  Round 3  -  Final",
                  {0.0f, 40.0f}, {820.0f, 300.0f});

        // The bottom row: the asian screen announces its match on the match panel; the
        // start group holds the start button, which sets up the next match; Back asks
        // before leaving the tournament.
        const float y = bottomRow(kScreenCard, kButton);
        const float step = kButton.x + kGap;
        float x = prefix == "asian" ? -step : -0.5f * step;
        if (prefix == "asian") {
            kit.button(*s.card,
                       {"asianMatchButton", "MATCH", Role::Neutral, {kit.key("showMatchPanel")}},
                       {x, y}, kButton);
            x += step;
        }
        GameObject& startGroup =
            kit.element(*s.card, l.startGroup, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, kButton);
        engine::Button& start = kit.button(
            startGroup, {"startButton_" + prefix + "_league", "START", Role::Go, {kit.op("Next")}},
            {}, kButton);
        x += step;
        kit.button(*s.card, {prefix + "BackButton", "BACK", Role::Leave, {kit.op("Back")}}, {x, y},
                   kButton);

        // The start panel over the bracket: the league's flag grid, then the chosen flag
        // with the button that reopens the grid.
        const std::string profileName = prefix + "_profile";
        GameObject& profile = kit.element(*s.card, profileName, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {0.0f, 40.0f}, {820.0f, 300.0f});
        kit.rounded(profile, {820.0f, 300.0f}, kCard, true);
        kit.label(profile, profileName + "Title", "CHOOSE YOUR FLAG", {0.0f, 110.0f},
                  {760.0f, 56.0f}, kBodyFont + 6, kTitleColor, true);
        GameObject& grid = kit.element(profile, "all_flags_" + prefix + "_league", {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0.0f, -20.0f}, {780.0f, 200.0f});
        constexpr int kColumns = 6;
        constexpr Vec2 kFlagButton{108.0f, 72.0f};
        const int count = std::min<int>(kLeagueGridFlags, static_cast<int>(l.flags->size()));
        for (int i = 0; i < count; ++i) {
            const float fx = (static_cast<float>(i % kColumns) - 2.5f) * (kFlagButton.x + 18.0f);
            const float fy = i < kColumns ? 46.0f : -46.0f;
            GameObject& flag = kit.element(grid, prefix + "Flag" + std::to_string(i), {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {fx, fy}, kFlagButton);
            // League entry puts the league's flag k on button k (the front ends paint the
            // flags after the scene is built).
            flag.addComponent<engine::Image>().preserveAspect = true;
            flag.addComponent<engine::Button>().onClick.addPersistent(&gm, "flag_selected", i);
        }
        GameObject& chosen =
            kit.element(profile, "selected_flag_" + prefix + "_league", {0.5f, 0.5f}, {0.5f, 0.5f},
                        {-120.0f, -20.0f}, {180.0f, 120.0f});
        auto& chosenImage = chosen.addComponent<engine::Image>();
        chosenImage.preserveAspect = true;
        chosenImage.raycastTarget = false;
        chosen.setActive(false);
        engine::Button& change = kit.button(profile,
                                            {"change_country_button_" + prefix + "_league",
                                             "CHANGE",
                                             Role::Neutral,
                                             {kit.op("changeCountry")}},
                                            {150.0f, -20.0f}, kSmallButton);
        change.gameObject().setActive(false);
        start.gameObject().setActive(false);

        const std::string championName = prefix + "_zadudevev_champion_panel";
        GameObject& champion = kit.element(*s.card, championName, {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0.0f, 40.0f}, {820.0f, 300.0f});
        kit.rounded(champion, {820.0f, 300.0f}, kCard, true);
        kit.label(champion, championName + "Text", "CHAMPION!", {}, {760.0f, 120.0f}, 72, kAccent,
                  true);
        champion.setActive(false);

        *l.screen = s.root;
        *l.profile = &profile;
        *l.champion = &champion;
        *l.startHide = &startGroup;
        *l.grid = &grid;
        *l.selected = &chosenImage;
        *l.changeCountry = &change.gameObject();
        *l.start = &start.gameObject();
    }

    // The match panels: who plays whom, with the player's name and flag.
    auto playerPlate = [&kit](GameObject& card, const std::string& prefix, const char* vs,
                              engine::Ref<Text>& name, engine::Ref<engine::Image>& flag,
                              const char* nameObject, const char* flagObject) {
        GameObject& players =
            kit.frame(card, prefix + "Players", "", {0.0f, 30.0f}, {600.0f, 150.0f});
        GameObject& f = kit.element(players, flagObject, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {-200.0f, 10.0f}, {120.0f, 80.0f});
        auto& image = f.addComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        flag = &image;
        name = &kit.label(players, nameObject, "Player", {-200.0f, -50.0f}, {200.0f, 36.0f},
                          kBodyFont, kTitleColor, true);
        kit.label(players, prefix + "Versus", "vs", {-20.0f, 0.0f}, {80.0f, 50.0f}, kBodyFont + 6,
                  kBodyColor, true);
        kit.label(players, prefix + "Opponent", vs, {160.0f, 0.0f}, {260.0f, 50.0f}, kBodyFont + 4,
                  kAccent, true);
    };

    const Screen match = kit.screen(canvas, "matchPanel", "NEXT MATCH", kDialogCard);
    playerPlate(*match.card, "matchPanel", "your opponent", gm.matchPanel_player,
                gm.matchPanel_country, "matchPanel_player", "matchPanel_country");
    kit.row(*match.card,
            {{"matchPanelPlay",
              "PLAY",
              Role::Go,
              {kit.op("tournament"), kit.op("showgameplayobjects")}},
             {"matchPanelBack", "BACK", Role::Leave, {kit.key("backfrommatchtotournament")}}},
            {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.matchPanel = match.root;

    const Screen round2 = kit.screen(canvas, "round2Panel", "ROUND 2", kDialogCard);
    playerPlate(*round2.card, "round2", "the next opponent", gm.round2_player_name,
                gm.round2_player_country, "round2_player_name", "round2_player_country");
    kit.button(*round2.card, {"round2Next", "NEXT", Role::Go, {kit.key("round2MatchPanel")}},
               {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.round2Panel = round2.root;

    const Screen round2Match =
        kit.screen(canvas, "matchPanel_Round2", "ROUND 2 MATCH", kDialogCard);
    playerPlate(*round2Match.card, "round2Match", "Taviro", gm.Round2_Match_Panel_text,
                gm.Round2_Match_Panel_image, "Round2_Match_Panel_text", "Round2_Match_Panel_image");
    kit.button(*round2Match.card,
               {"round2MatchPlay",
                "PLAY",
                Role::Go,
                {kit.op("tournament_round2"), kit.op("showgameplayobjects")}},
               {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.matchPanel_Round2 = round2Match.root;
}

void buildOpenMatch(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen s = kit.screen(canvas, "openmatch_panel", "OPEN MATCH", kScreenCard);
    constexpr Vec2 kArrow{76.0f, 76.0f};
    constexpr Vec2 kFlag{180.0f, 120.0f};
    struct Picker {
        const char* caption;
        float x;
        const char* flag;
        const char* left;
        const char* right;
        const char* leftKey;
        const char* rightKey;
    };
    const Picker pickers[] = {
        {"YOU", -220.0f, "playerFlag_openmatch", "playerleftbtn_openmatch",
         "playerrightbtn_openmatch", "player_left_btn", "player_right_btn"},
        {"OPPONENT", 220.0f, "opponentflag_openmatch", "opponentleftbtn_openmatch",
         "opponentrightbtn_openmatch", "opponent_left_btn", "opponent_right_btn"},
    };
    for (const Picker& p : pickers) {
        kit.label(*s.card, std::string(p.flag) + "Caption", p.caption, {p.x, 150.0f},
                  {300.0f, 40.0f}, kBodyFont, kBodyColor, true);
        kit.frame(*s.card, p.flag, "", {p.x, 60.0f}, kFlag);
        kit.button(*s.card, {p.left, "<", Role::Neutral, {kit.quitKey(p.leftKey)}},
                   {p.x - 140.0f, 60.0f}, kArrow);
        kit.button(*s.card, {p.right, ">", Role::Neutral, {kit.quitKey(p.rightKey)}},
                   {p.x + 140.0f, 60.0f}, kArrow);
    }
    kit.frame(*s.card, "openMatchOpponentName", "Opponent", {0.0f, -60.0f}, {520.0f, 64.0f});
    kit.row(*s.card,
            {{"openMatchPlay",
              "PLAY",
              Role::Go,
              {kit.key("openchallengematchbool"), kit.key("openmatchplay")}},
             {"openMatchBack", "BACK", Role::Leave, {kit.op("Back")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.openmatch_panel = s.root;
}

void buildSmallScreens(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen coins = kit.screen(canvas, "coinsShow_panel", "COINS", kDialogCard);
    kit.frame(*coins.card, "coinsBalance", "Your coins and XP", {0.0f, 30.0f}, {560.0f, 140.0f});
    // The coins panel is opened from the profile screen and returns to it.
    kit.button(*coins.card, {"coinsBack", "BACK", Role::Leave, {kit.switchTo(*gm.EnterName)}},
               {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.coinsShow_panel = coins.root;

    const Screen gift = kit.screen(canvas, "gift_panel", "GIFT", kDialogCard);
    kit.label(*gift.card, "giftText", "Watch a short video and earn 10 XP.", {0.0f, 30.0f},
              {620.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    kit.row(*gift.card,
            {{"giftWatch", "WATCH", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"giftBack", "BACK", Role::Leave, {kit.key("gift_btn_back")}}},
            {0.0f, bottomRow(kDialogCard, kButton)}, kButton);
    gm.gift_panel = gift.root;

    const Screen giftError = kit.screen(canvas, "error_gift_panel", "NO VIDEO", kPromptCard);
    kit.label(*giftError.card, "giftErrorText", "video is not available now.", {0.0f, 10.0f},
              {560.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    kit.button(*giftError.card,
               {"giftErrorBack", "BACK", Role::Leave, {kit.key("gift_error_back")}},
               {0.0f, bottomRow(kPromptCard, kButton)}, kButton);
    gm.error_gift_panel = giftError.root;

    const Screen network = kit.screen(canvas, "network_error_panel", "NO CONNECTION", kPromptCard);
    kit.label(*network.card, "networkErrorText", "The video could not be loaded.", {0.0f, 10.0f},
              {560.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    kit.button(*network.card,
               {"networkErrorBack", "BACK", Role::Leave, {kit.key("error_panel_back")}},
               {0.0f, bottomRow(kPromptCard, kButton)}, kButton);
    gm.network_error_panel = network.root;

    const Screen privacy = kit.screen(canvas, "privacypolicy", "PRIVACY POLICY", kScreenCard);
    kit.frame(*privacy.card, "privacyText",
              "The game keeps your progress on this device only.\nAdvertisements and analytics are "
              "shown and "
              "counted\nby their own services.",
              {0.0f, 40.0f}, {800.0f, 300.0f});
    kit.button(*privacy.card,
               {"privacyClose", "CLOSE", Role::Neutral, {kit.quitKey("privacy_policy_close")}},
               {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.privacypolicy = privacy.root;
}

// The win dialog draws under every other screen: after a league win "next_tournament"
// opens the league screen over it, and that screen's start button (Next) takes it away.
void buildWinDialog(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    Dialogs& d = gm.dialogs;
    const Vec2 row{0.0f, bottomRow(kDialogCard, kButton)};
    const Screen win = kit.screen(canvas, "youWinDialog", "YOU WIN!", kDialogCard);
    // The match's reward (the double-reward video rewrites it) and the balances after it.
    GameObject& reward = kit.frame(*win.card, "youWinReward", "", {0.0f, 70.0f}, {600.0f, 120.0f});
    struct Amount {
        const char* caption;
        float x;
        const char* reward;
        const char* total;
        const char* start;
        engine::Ref<Text>* rewardField;
        engine::Ref<Text>* totalField;
    };
    const Amount amounts[] = {
        {"COINS", -150.0f, "showwinpanelrewardcoins", "coins_total_onMatchWin_panel", "25",
         &gm.showwinpanelrewardcoins, &gm.coins_total_onMatchWin_panel},
        {"XP", 150.0f, "showwinpanelrewardxp", "xp_on_win", "10", &gm.showwinpanelrewardxp,
         &gm.xp_on_win},
    };
    for (const Amount& a : amounts) {
        // The caption, the match's "+25" below it, and the balance after it at the foot.
        kit.label(reward, std::string(a.reward) + "Caption", a.caption, {a.x, 36.0f},
                  {240.0f, 30.0f}, kBodyFont, kBodyColor, true);
        kit.label(reward, std::string(a.reward) + "Plus", "+", {a.x - 45.0f, -4.0f}, {30.0f, 52.0f},
                  kTitleFont, kAccent, true);
        Text& gained = kit.label(reward, a.reward, a.start, {a.x + 20.0f, -4.0f}, {100.0f, 52.0f},
                                 kTitleFont, kAccent, true, TextAlignment::MiddleLeft);
        kit.label(reward, std::string(a.total) + "Caption", "total", {a.x - 20.0f, -44.0f},
                  {80.0f, 24.0f}, kBodyFont - 6, kBodyColor, false, TextAlignment::MiddleRight);
        Text& total = kit.label(reward, a.total, "0", {a.x + 70.0f, -44.0f}, {90.0f, 24.0f},
                                kBodyFont - 6, kBodyColor, true, TextAlignment::MiddleLeft);
        *a.rewardField = &gained;
        *a.totalField = &total;
    }
    kit.button(*win.card,
               {"winDoubleReward",
                "DOUBLE REWARD",
                Role::Confirm,
                {kit.key("rewarded_video_double_reward")}},
               {0.0f, -40.0f}, kWideButton);
    // Two button groups in the same place; the match end shows the one of its match kind:
    // a non-league match restarts or leaves, a league match goes on to the next round or
    // back to the league's bracket.
    GameObject& friendlyButtons = kit.stretched(*win.card, "friendly_win_panel_btns");
    kit.row(friendlyButtons,
            {{"winRestart",
              "RESTART",
              Role::Go,
              {kit.op("hidebannerOnRestart"), kit.op("restart_button")}},
             {"winMenu", "MENU", Role::Neutral, {kit.op("menuButton")}}},
            row, kButton);
    GameObject& leagueButtons = kit.stretched(*win.card, "tournament_win_panel_btns");
    kit.row(leagueButtons,
            {{"winNextMatch", "NEXT MATCH", Role::Go, {kit.op("tournamentNext")}},
             {"winLeague", "BRACKET", Role::Neutral, {kit.quitKey("next_tournament")}}},
            row, kButton);
    leagueButtons.setActive(false);
    gm.friendly_win_panel_btns = &friendlyButtons;
    gm.tournament_win_panel_btns = &leagueButtons;
    d.youWinDialog = win.root;
}

void buildDialogs(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    Dialogs& d = gm.dialogs;
    const Vec2 row{0.0f, bottomRow(kDialogCard, kButton)};

    // The match-end pictures come first and stand alone over the match.
    for (const auto& [name, text, field] :
         {std::tuple{"youwin_text_image", "YOU WIN", &d.youwin_text_image},
          std::tuple{"youlose_text_image", "YOU LOSE", &d.youlose_text_image}}) {
        GameObject& picture =
            kit.element(canvas, name, {0.5f, 0.6f}, {0.5f, 0.5f}, {}, {760.0f, 160.0f});
        kit.rounded(picture, {760.0f, 160.0f}, kCard, false);
        kit.label(picture, std::string(name) + "Text", text, {}, {720.0f, 140.0f}, 96, kAccent,
                  true);
        picture.setActive(false);
        *field = &picture;
    }

    const ButtonPlan restart{
        "", "RESTART", Role::Go, {kit.op("hidebannerOnRestart"), kit.op("restart_button")}};
    auto named = [](ButtonPlan plan, const std::string& name) {
        plan.name = name;
        return plan;
    };

    const Screen lose = kit.screen(canvas, "youLoseDialog", "YOU LOSE", kDialogCard);
    GameObject& coins = kit.frame(*lose.card, "youLoseCoins", "", {0.0f, 20.0f}, {560.0f, 110.0f});
    kit.label(coins, "youLoseCoinsCaption", "YOUR COINS", {0.0f, 24.0f}, {400.0f, 30.0f}, kBodyFont,
              kBodyColor, true);
    gm.coins_total_onLosepanel = &kit.label(coins, "coins_total_onLosepanel", "0", {0.0f, -18.0f},
                                            {400.0f, 52.0f}, kTitleFont, kAccent, true);
    kit.row(*lose.card,
            {named(restart, "loseRestart"),
             {"loseMenu", "MENU", Role::Neutral, {kit.op("menuButton")}}},
            row, kButton);
    d.youLoseDialog = lose.root;

    const Screen leagueLost =
        kit.screen(canvas, "youLoseDialog_tournament", "TOURNAMENT OVER", kDialogCard);
    kit.label(*leagueLost.card, "leagueLostText", "You are out of the league.", {0.0f, 20.0f},
              {600.0f, 80.0f}, kBodyFont + 4, kBodyColor);
    kit.button(
        *leagueLost.card,
        {"leagueLostContinue", "CONTINUE", Role::Go, {kit.quitKey("tournament_lose_panel_button")}},
        row, kWideButton);
    d.youLoseDialog_tournament = leagueLost.root;

    const Screen second = kit.screen(canvas, "SecondRoundPanel", "ROUND 1 WON", kDialogCard);
    kit.label(*second.card, "secondRoundText", "On to round 2.", {0.0f, 20.0f}, {600.0f, 80.0f},
              kBodyFont + 4, kBodyColor);
    kit.button(*second.card, {"secondRoundNext", "NEXT", Role::Go, {kit.key("nextfor_round2")}},
               row, kButton);
    d.SecondRoundPanel = second.root;

    const Screen notEnough =
        kit.screen(canvas, "restart_not_enough_dialog", "RESTART", kDialogCard);
    kit.label(*notEnough.card, "notEnoughText", "Not enough to restart this match.", {0.0f, 20.0f},
              {600.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    kit.row(*notEnough.card,
            {{"notEnoughBack", "BACK", Role::Neutral, {kit.key("back_lose_rewarded_video_dialog")}},
             {"notEnoughClose", "CLOSE", Role::Leave, {kit.key("restart_dialog_backbtn")}}},
            row, kButton);
    d.restart_not_enough_dialog = notEnough.root;

    const Screen networkError =
        kit.screen(canvas, "restart_networkError_dialog", "NO CONNECTION", kDialogCard);
    kit.label(*networkError.card, "restartNetworkText", "video is not available now.",
              {0.0f, 20.0f}, {600.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    kit.button(*networkError.card,
               {"restartNetworkBack", "BACK", Role::Leave, {kit.key("error_dialog_backbtn")}}, row,
               kButton);
    d.restart_networkError_dialog = networkError.root;

    const Screen pause = kit.screen(canvas, "pauseDialog", "PAUSED", kDialogCard);
    kit.column(*pause.card,
               {{"resumeButton", "RESUME", Role::Go, {kit.op("resume")}},
                {"pauseRestart", "RESTART", Role::Neutral, {kit.op("restart_button")}},
                {"pauseMenu", "MENU", Role::Leave, {kit.op("menuButton")}}},
               {0.0f, 60.0f}, kWideButton);
    d.pauseDialog = pause.root;

    const Screen leaguePause = kit.screen(canvas, "pause_Panel_forTM", "PAUSED", kDialogCard);
    kit.column(*leaguePause.card,
               {{"leagueResumeButton", "RESUME", Role::Go, {kit.op("resume_while_tornament")}},
                {"leaguePauseMenu", "MENU", Role::Leave, {kit.op("menuButton")}}},
               {0.0f, 20.0f}, kWideButton);
    d.pause_Panel_forTM = leaguePause.root;

    const Screen quit = kit.screen(canvas, "quitDialog", "QUIT THE GAME?", kDialogCard);
    kit.button(
        *quit.card,
        {"quitMoreGames", "MORE GAMES", Role::Neutral, {kit.op("more"), kit.key("more_game")}},
        {0.0f, 20.0f}, kWideButton);
    kit.row(*quit.card,
            {{"quitYesButton", "YES", Role::Leave, {kit.op("quitYes")}},
             {"quitNoButton", "NO", Role::Go, {kit.op("quitNo")}}},
            row, kButton);
    d.quitDialog = quit.root;

    const Screen settings = kit.screen(canvas, "settingDialog", "SETTINGS", kDialogCard);
    // The sound button: one press area, two faces of which start-up and the button show one.
    GameObject& sound = kit.element(*settings.card, "soundButton", {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0.0f, 30.0f}, kWideButton);
    auto& soundImage = sound.addComponent<engine::Image>();
    soundImage.color = Color::clear();  // the faces draw; the button area only takes the press
    sound.addComponent<engine::Button>().onClick.addPersistent(&gm, "soundOnOf");
    for (const auto& [face, caption, role, field] :
         {std::tuple{"soundOn", "SOUND: ON", Role::Confirm, &gm.soundOn},
          std::tuple{"soundOff", "SOUND: OFF", Role::Neutral, &gm.soundOff}}) {
        GameObject& f = kit.stretched(sound, face);
        kit.rounded(f, kWideButton, fillOf(role), false);
        kit.label(f, std::string(face) + "Text", caption, {}, kWideButton, kButtonFont,
                  kCaptionColor, true);
        *field = &f;
    }
    kit.button(*settings.card, {"settingClose", "CLOSE", Role::Neutral, {kit.op("setting")}}, row,
               kButton);
    d.settingDialog = settings.root;
}

void buildPrompts(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen quit =
        kit.screen(canvas, "tournament_Quit_panel", "LEAVE THE TOURNAMENT?", kPromptCard);
    kit.label(*quit.card, "tournamentQuitText", "Your progress in this league will be lost.",
              {0.0f, 10.0f}, {580.0f, 70.0f}, kBodyFont, kBodyColor);
    kit.row(*quit.card,
            {{"tournamentQuitYes", "YES", Role::Leave, {kit.quitKey("yes")}},
             {"tournamentQuitNo", "NO", Role::Go, {kit.quitKey("no")}}},
            {0.0f, bottomRow(kPromptCard, kButton)}, kButton);
    gm.tournament_Quit_panel = quit.root;

    // The shop: skill steps, balances and a video offer (their workings come with the shop).
    const Screen shop = kit.screen(canvas, "store_panel", "SHOP", kScreenCard);
    struct Skill {
        const char* name;
        const char* caption;
        const char* key;
        float y;
    };
    const Skill skills[] = {{"power", "POWER", "power_enhance", 130.0f},
                            {"movement", "MOVEMENT", "movement_enhance", 40.0f},
                            {"technic", "TECHNIC", "technic_enhance", -50.0f}};
    for (const Skill& skill : skills) {
        const std::string name = skill.name;
        kit.label(*shop.card, name + "SkillCaption", skill.caption, {-250.0f, skill.y},
                  {260.0f, 56.0f}, kBodyFont + 2, kBodyColor, true, TextAlignment::MiddleLeft);
        kit.frame(*shop.card, name + "SkillBar", "", {60.0f, skill.y}, {340.0f, 40.0f});
        kit.button(*shop.card, {name + "EnhanceButton", "+", Role::Confirm, {kit.key(skill.key)}},
                   {300.0f, skill.y}, {76.0f, 64.0f});
    }
    kit.row(*shop.card,
            {{"shopFreeXp", "FREE XP", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"shopClose", "CLOSE", Role::Leave, {kit.key("store_back_btn")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.store_panel = shop.root;
}

// The match screen's own buttons: pause at the top right, restart and the control switch
// at the top left, clear of the score board and the shot controls.
void buildMatchButtons(ScreenKit& kit, GameManager& gm) {
    GameObject* play = gm.gamePlayUI.get();
    if (!play) return;
    kit.button(*play, {"pauseButton", "II", Role::Neutral, {kit.op("pauseMethod")}},
               {-60.0f, -60.0f}, {84.0f, 84.0f}, {1.0f, 1.0f});
    kit.button(*play, {"restartButton", "RESTART", Role::Neutral, {kit.op("restart_button")}},
               {110.0f, -50.0f}, {190.0f, 64.0f}, {0.0f, 1.0f});
    kit.button(*play,
               {"changeControlButton", "CONTROLS", Role::Neutral, {kit.key("changecontrol")}},
               {110.0f, -128.0f}, {190.0f, 64.0f}, {0.0f, 1.0f});
}

// The strikers' plates on the match screen, under the score board: each striker's flag
// and name, which every match set-up fills.
void buildStrikerPlates(ScreenKit& kit, GameManager& gm) {
    GameObject* play = gm.gamePlayUI.get();
    if (!play) return;
    // Under the score board, one on each side of its centre line, clear of the match
    // screen's buttons in the top corners.
    constexpr Vec2 kPlate{330.0f, 48.0f};
    constexpr Vec2 kPlateFlag{60.0f, 40.0f};
    for (const bool isPlayer : {true, false}) {
        const float side = isPlayer ? -1.0f : 1.0f;
        GameObject& plate =
            kit.element(*play, isPlayer ? "playerPlate" : "opponentPlate", {0.5f, 1.0f},
                        {0.5f, 1.0f}, {side * (6.0f + 0.5f * kPlate.x), -116.0f}, kPlate);
        kit.rounded(plate, kPlate, kCard, false);
        GameObject& flag = kit.element(plate, isPlayer ? "player_f" : "opponent_f", {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {side * 125.0f, 0.0f}, kPlateFlag);
        auto& image = flag.addComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        Text& name = kit.label(plate, isPlayer ? "showPlayerName" : "opponentName",
                               isPlayer ? "Player" : "Opponent", {-side * 30.0f, 0.0f},
                               {240.0f, 40.0f}, kBodyFont - 2, kTitleColor, true,
                               isPlayer ? TextAlignment::MiddleLeft : TextAlignment::MiddleRight);
        (isPlayer ? gm.player_f : gm.opponent_f) = &image;
        (isPlayer ? gm.showPlayerName : gm.opponentName) = &name;
    }
}

// The career's scene data: one flag and one uniform per country index in every country
// list (the pictures "flag_<i>" and "uniform_<i>" are painted by the front ends), the
// league opponents' uniforms, the friendly opponents' names, and the strikers' uniforms
// (the shared materials of their bodies).
void fillCareerData(GameManager& gm) {
    constexpr int kCountries = 26;
    constexpr int kLeagueUniforms = 4;
    std::vector<std::string> flags;
    std::vector<std::string> uniforms;
    for (int i = 0; i < kCountries; ++i) {
        flags.push_back("flag_" + std::to_string(i));
        uniforms.push_back("uniform_" + std::to_string(i));
    }
    gm.flags_players = flags;
    gm.all_flags_mainmenu = flags;
    gm.indian_league_flags = flags;
    gm.world_league_flags = flags;
    gm.flagsPlayer_openmatch = flags;
    gm.flagsOpponent_openmatch = flags;
    gm.uniforms_players = uniforms;
    gm.opponentTextures.clear();
    for (int i = 0; i < kLeagueUniforms; ++i)
        gm.opponentTextures.push_back("uniform_" + std::to_string(kCountries + i));
    gm.opponentNames = {"Rasmus Edevane",  "Ilko Varentis", "Bastien Moroy", "Kaito Fenwell",
                        "Dario Lestrange", "Oren Vasquel",  "Tamsin Brook",  "Vito Carrane",
                        "Per Halloway",    "Amir Quenell"};
    for (const bool isPlayer : {true, false}) {
        const GameObject* striker = (isPlayer ? gm.player : gm.opponent).get();
        // The first mesh of a striker is its body, the part that wears the uniform.
        const auto* body =
            striker ? striker->getComponentInChildren<engine::MeshRenderer>() : nullptr;
        (isPlayer ? gm.Player_Material : gm.opponentMaterial) =
            body ? body->sharedMaterial() : nullptr;
    }
}

}  // namespace

void buildMatchScreens(engine::Scene& scene, GameManager& gm) {
    ScreenKit kit(scene, gm);
    fillCareerData(gm);
    GameObject& canvasObject = scene.createObject("MenuCanvas");
    canvasObject.addComponent<RectTransform>();
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.referenceResolution = kReference;
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = kScreensSortOrder;

    // Later siblings draw on top: the win dialog, the screens, then the other dialogs
    // over them, then the prompts that open over dialogs and league screens.
    buildWinDialog(kit, canvasObject, gm);
    buildMainMenu(kit, canvasObject, gm);
    buildProfileScreen(kit, canvasObject, gm);
    buildModeSelection(kit, canvasObject, gm);
    buildTournamentScreens(kit, canvasObject, gm);
    buildOpenMatch(kit, canvasObject, gm);
    buildSmallScreens(kit, canvasObject, gm);
    buildDialogs(kit, canvasObject, gm);
    buildPrompts(kit, canvasObject, gm);
    buildMatchButtons(kit, gm);
    buildStrikerPlates(kit, gm);

    // The main menu's outer object starts shown: the menus, not the match, come first.
    if (GameObject* menu = gm.MainMenu.get()) menu->setActive(true);
}

}  // namespace velmora
