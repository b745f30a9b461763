// The profile screen: the name field and the country drop-down with their saved displays,
// the grid of all the flags with the chosen one, the way on, and the free-XP video.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "menus/gridsnap.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiAnimation.h"
#include "scenes/UiPieces.h"
#include "scenes/screens/NameField.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"
#include "scenes/screens/ScreenPictures.h"

namespace velmora::screens {

namespace {

// A larger card than the other screens': two columns, editors left and flags right.
constexpr Vec2 kProfileCard{1160.0f, 650.0f};
constexpr float kLeftX = -290.0f;
constexpr float kRightX = 290.0f;
constexpr float kCaptionY = 205.0f;
constexpr float kNameY = 160.0f;
constexpr float kCountryY = 55.0f;
constexpr Vec2 kEditor{480.0f, 60.0f};
// The drop-down lists the first twelve countries, as the league grids do: a longer list
// would not fit on the screen below it. The grid offers them all.
constexpr int kDropdownCountries = 12;
constexpr float kDropdownRow = 31.0f;
// The flag grid: five columns, four whole rows in sight, and the view scrolls up and down
// by rows. The 26 flags make six rows, so the two hidden rows split one above and one below
// the middle resting place and every place the list settles on is a row boundary.
constexpr Vec2 kGridCell{72.0f, 48.0f};
constexpr float kGridGap = 10.0f;
constexpr int kGridColumns = 5;
constexpr int kGridRowsShown = 4;
constexpr Vec2 kGridView{480.0f, kGridRowsShown* kGridCell.y + (kGridRowsShown + 1) * kGridGap};
constexpr float kGridY = 66.0f;
// Where a flag sits in the country editor and the saved-country display.
constexpr Vec2 kEditorFlag{72.0f, 46.0f};
constexpr float kTextAfterFlag = 104.0f;

// The countries, by country index (the flag lists' order).
constexpr std::array<const char*, 26> kCountryNames{
    "Aldoria",  "Brenvik",  "Calvaro", "Dunmere", "Estravia", "Fenmoor",  "Galdora",
    "Hollerin", "Ivarsk",   "Jorvane", "Kestria", "Lunmark",  "Morvaine", "Nordessa",
    "Orlenne",  "Pellavia", "Quessar", "Rovenna", "Saldrin",  "Tavora",   "Ulmeria",
    "Varendt",  "Westmar",  "Xandria", "Ysolde",  "Zarovia"};

using scenes::label;

void caption(ScreenKit& kit, GameObject& parent, const std::string& name, const char* text,
             float x) {
    kit.label(parent, name, text, {x, kCaptionY}, {kEditor.x, 32.0f}, kBodyFont, kBodyColor, true,
              TextAlignment::MiddleLeft);
}

// A text over `box` but its margins.
Text& boxText(ScreenKit& kit, GameObject& box, const std::string& name, const std::string& text,
              float left, float right, Color color, bool bold) {
    GameObject& o = kit.scene().createObject(name, &box);
    o.addComponent<engine::RectTransform>().stretch(left, 0.0f, right, 0.0f);
    return label(o, text, kBodyFont + 2, TextAlignment::MiddleLeft, color, bold);
}

engine::Image& flagPicture(ScreenKit& kit, GameObject& box, const std::string& name) {
    GameObject& o = kit.element(box, name, {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f}, kEditorFlag);
    auto& image = o.addComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// The first run's invitation: the editors breathe until the player edits them.
void pulse(GameObject& o) {
    auto& a = o.addComponent<engine::UiAnimation>();
    a.period = 1.8f;
    a.amplitude = 0.03f;
}

void buildCountryEditor(ScreenKit& kit, GameObject& editor, GameManager& gm) {
    GameObject& box = kit.element(editor, "dropDown_go", {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {kLeftX, kCountryY}, kEditor);
    engine::Image& background = kit.rounded(box, kEditor, kFieldFill, true);
    // In the order the editing styling expects: 0 the caption, 1 the arrow.
    Text& captionText =
        boxText(kit, box, "dropDown_goCaption", "", kTextAfterFlag, 56.0f, kFieldText, false);
    GameObject& arrow = kit.element(box, "dropDown_goArrow", {1.0f, 0.5f}, {1.0f, 0.5f},
                                    {-20.0f, 0.0f}, {24.0f, 15.0f});
    auto& arrowImage = arrow.addComponent<engine::Image>();
    arrowImage.sprite = downArrowSprite(kit.scene());
    arrowImage.color = kFieldText;
    arrowImage.raycastTarget = false;
    engine::Image& flag = flagPicture(kit, box, "dropDown_goFlag");

    GameObject& select = kit.stretched(box, "country_select");
    auto& hit = select.addComponent<engine::Image>();
    hit.color = Color::clear();
    auto& dropdown = select.addComponent<engine::Dropdown>();
    const int count = std::min<int>(kDropdownCountries, static_cast<int>(gm.flags_players.size()));
    for (int i = 0; i < count; ++i)
        dropdown.options.push_back({gm.countryNames[static_cast<std::size_t>(i)],
                                    gm.flags_players[static_cast<std::size_t>(i)]});
    dropdown.captionText = &captionText;
    dropdown.captionImage = &flag;
    dropdown.itemHeight = kDropdownRow;
    dropdown.targetGraphic = &background;
    // A country chosen here is the profile's chosen flag too.
    dropdown.onValueChanged.addPersistent(&gm, "playercountrySave");
    dropdown.onValueChanged.addPersistentWithValue(&gm, "flag_selected");
    pulse(box);
    gm.dropDown_go = &box;
    gm.country_select = &select;
}

// A button in an editor's place showing what was saved; pressing it brings the editor back.
GameObject& savedDisplay(ScreenKit& kit, GameObject& editor, const std::string& name, float y,
                         const char* key) {
    GameObject& o = kit.element(editor, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {kLeftX, y}, kEditor);
    kit.rounded(o, kEditor, fillOf(Role::Neutral), true);
    const engine::PersistentListener edit = kit.key(key);
    o.addComponent<engine::Button>().onClick.addPersistent(edit.target, edit.operation,
                                                           edit.argument);
    o.setActive(false);
    return o;
}

void editTag(ScreenKit& kit, GameObject& display) {
    kit.label(display, display.name() + "Edit", "EDIT", {-63.0f, 0.0f}, {90.0f, 40.0f},
              kBodyFont - 4, kAccent, true, TextAlignment::MiddleRight, {1.0f, 0.5f});
}

void buildSavedDisplays(ScreenKit& kit, GameObject& editor, GameManager& gm) {
    // Child 0 the name, as the profile's save fills it in.
    GameObject& name = savedDisplay(kit, editor, "sav_name", kNameY, "saved_name_btn");
    boxText(kit, name, "sav_nameText", "", 18.0f, 100.0f, kCaptionColor, true).overflow =
        engine::TextOverflow::Ellipsis;
    editTag(kit, name);
    // Child 0 the flag, child 1 the country's name.
    GameObject& country = savedDisplay(kit, editor, "sav_country", kCountryY, "saved_country_btn");
    flagPicture(kit, country, "sav_countryFlag");
    boxText(kit, country, "sav_countryText", "", kTextAfterFlag, 100.0f, kCaptionColor, true);
    editTag(kit, country);
    gm.sav_name = &name;
    gm.sav_country = &country;
}

// The finger's down and up on `o` reach the list's snap: no glide while it is held, and on
// release the list settles on its nearest row.
void snapOnTouch(GameObject& o, gridsnap& snap) {
    auto& trigger = o.addComponent<engine::EventTrigger>();
    trigger.pointerDown.addPersistent(&snap, "touchDown");
    trigger.pointerUp.addPersistent(&snap, "touchUp");
}

// All the flags in a scrolling grid; a flag pressed is the profile's country.
void buildFlagGrid(ScreenKit& kit, GameObject& editor, GameManager& gm) {
    GameObject& view =
        kit.element(editor, "all_flags", {0.5f, 0.5f}, {0.5f, 0.5f}, {kRightX, kGridY}, kGridView);
    kit.rounded(view, kGridView, kFrame, true);  // takes the drags between the flags
    // Centred in the view, so the offsets it rests at run evenly either side of 0.
    GameObject& content = kit.element(view, "all_flagsContent", {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                      {kGridView.x, kGridView.y});
    auto& grid = content.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = kGridCell;
    grid.spacing = {kGridGap, kGridGap};
    const float side =
        0.5f * (kGridView.x - kGridColumns * kGridCell.x - (kGridColumns - 1) * kGridGap);
    grid.padding = {side, side, kGridGap, kGridGap};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = kGridColumns;
    for (std::size_t i = 0; i < gm.all_flags_mainmenu.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject& flag = kit.element(content, "profileFlag" + std::to_string(i), {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {}, kGridCell);
        auto& image = flag.addComponent<engine::Image>();
        image.sprite = gm.all_flags_mainmenu[i];
        image.preserveAspect = true;
        auto& button = flag.addComponent<engine::Button>();
        button.onClick.addPersistent(&gm, "flag_selected", index);
        button.onClick.addPersistent(&gm, "showCountryInEditor", index);
    }
    auto& rect = *content.getComponent<engine::RectTransform>();
    rect.setSize({kGridView.x, grid.preferredSize().y});
    // The first rows in sight: the content's top edge on the view's.
    rect.anchoredPosition = {0.0f, -0.5f * std::max(rect.size().y - kGridView.y, 0.0f)};
    grid.layout();
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.content = &rect;
    scroll.horizontal = false;
    auto& snap = content.addComponent<gridsnap>();
    snap.axis = gridsnap::Axis::Vertical;
    snapOnTouch(view, snap);
    for (GameObject* flag : content.children()) snapOnTouch(*flag, snap);
    gm.all_flags = &view;
}

// In the grid's place once a flag is chosen: the flag, CHANGE (the grid again) and START
// (a practice match at once).
void buildChosenFlag(ScreenKit& kit, GameObject& editor, GameManager& gm) {
    GameObject& chosen = kit.element(editor, "selected_flag", {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {kRightX - 100.0f, kGridY + 10.0f}, {210.0f, 140.0f});
    auto& image = chosen.addComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    chosen.setActive(false);
    engine::Button& change = kit.button(
        editor, {"change_country_button", "CHANGE", Role::Neutral, {kit.op("changeCountry")}},
        {kRightX + 140.0f, kGridY + 45.0f}, kSmallButton);
    change.gameObject().setActive(false);
    // The main menu's outer object goes as from PLAY, then the match screen alone.
    std::vector<engine::PersistentListener> calls{kit.key("practicematchbool"),
                                                  kit.op("friendlyMatch"), kit.op("Play")};
    if (GameObject* match = gm.gamePlayUI.get()) calls.push_back(kit.switchTo(*match));
    calls.push_back(kit.op("Next"));
    engine::Button& start = kit.button(editor, {"startButton", "START", Role::Go, calls},
                                       {kRightX + 140.0f, kGridY - 25.0f}, kSmallButton);
    start.gameObject().setActive(false);
    gm.selected_flag = &image;
    gm.change_country_button = &change.gameObject();
    gm.startButton = &start.gameObject();
}

void buildEditors(ScreenKit& kit, GameObject& editor, GameManager& gm) {
    caption(kit, editor, "enterNameNameCaption", "NAME", kLeftX);
    engine::InputField& name = nameField(
        kit, editor, gm,
        {"input_go", "Type your name", "playernameSave", {kLeftX, kNameY}, kEditor, true});
    pulse(name.gameObject());
    gm.input_go = &name.gameObject();
    kit.label(editor, "enterNameCountryCaption", "COUNTRY", {kLeftX, kCountryY + 45.0f},
              {kEditor.x, 32.0f}, kBodyFont, kBodyColor, true, TextAlignment::MiddleLeft);
    buildCountryEditor(kit, editor, gm);
    buildSavedDisplays(kit, editor, gm);
    kit.label(editor, "enterNameHint",
              "Your name and flag go with you onto the court\nand into the leagues.",
              {kLeftX, -20.0f}, {kEditor.x, 64.0f}, kBodyFont - 4, kBodyColor, false,
              TextAlignment::MiddleLeft);
    caption(kit, editor, "enterNameFlagCaption", "FLAG", kRightX);
    buildFlagGrid(kit, editor, gm);
    buildChosenFlag(kit, editor, gm);
    // The drop-down starts on the stored country.
    gm.showCountryInEditor(progress::read(gm.prefs(), progress::saveCountry));
}

}  // namespace

void buildProfileScreen(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    gm.countryNames.assign(kCountryNames.begin(), kCountryNames.end());
    const Screen s = kit.screen(canvas, "EnterName", "YOUR PROFILE", kProfileCard);
    GameObject& card = *s.card;

    GameObject& editor = kit.stretched(card, "enter_name_panel");
    buildEditors(kit, editor, gm);
    kit.row(editor,
            {{"tournamentsButton", "TOURNAMENTS", Role::Neutral, {kit.key("tournamnet_panel")}},
             {"coinsButton", "COINS", Role::Neutral, {kit.key("showcoins_panel")}},
             {"giftButton", "GIFT", Role::Neutral, {kit.key("gift_btn")}},
             {"profileShopButton", "SHOP", Role::Neutral, {kit.key("store_btn_press_entername")}}},
            {0.0f, -105.0f}, kSmallButton);
    // SAVE keeps the profile (from then on the main menu comes first) and shows what was
    // saved; CONTINUE goes on to mode selection, the main menu's outer object too.
    kit.row(
        editor,
        {{"profileSaveButton",
          "SAVE",
          Role::Confirm,
          {kit.op("save_enter_name_playerprefs"), kit.op("hideandshownewadsonenternamebutton"),
           kit.op("showSavedProfile")}},
         {"enterNameContinue", "CONTINUE", Role::Go, {kit.key("enternameback"), kit.op("Play")}}},
        {0.0f, bottomRow(kProfileCard, kWideButton)}, kWideButton);

    const Screen video = kit.subPanel(card, "rewarded_video_panel", "FREE XP", kProfileCard);
    kit.label(*video.root, "rewardedVideoText", "Watch a short video and earn 10 XP.",
              {0.0f, 60.0f}, {760.0f, 80.0f}, kBodyFont + 4, kBodyColor);
    kit.row(*video.root,
            {{"rewardedVideoWatch", "WATCH", Role::Confirm, {kit.key("rewarded_video_gift")}},
             {"rewardedVideoBack", "BACK", Role::Neutral, {kit.key("enternameback")}}},
            {0.0f, bottomRow(kProfileCard, kButton)}, kButton);
    video.root->setActive(false);

    gm.EnterName = s.root;
    gm.enter_name_panel = &editor;
    gm.rewarded_video_panel = video.root;
}

}  // namespace velmora::screens
