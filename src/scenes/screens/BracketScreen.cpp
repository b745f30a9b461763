// A league screen's bracket: the four rounds as a tree from left to right, then the
// champion. Each round is a match card, the player's slot above the round's opponent (name
// and flag from the league table), and a bracket line from the card to the round's winner
// slot, which feeds the next card. The player's entries are these slots in the order the
// player reaches them: the round's slot (entries 0, 2, 4, 6), the round's winner slot
// (entries 1, 3, 5) and the champion's slot (entry 7). Over each of the first seven a
// cover ("YOU" over the first, "?" over the others) lifts as the refresh hides it; each
// card's header carries its "TO PLAY" mark (the rounds list) and its "WON" mark (the
// round-hide list). The list objects share their list's name, so a state dump lists each
// list as an array in index order.
#include <string>

#include "career/LeagueBracket.h"
#include "career/Tournament.h"
#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Image.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

namespace {

// Column widths (the cards share what the winner slots and the champion leave), the
// header strip above the cards and the card height, in canvas units.
constexpr float kWinnerWidth = 72.0f;
constexpr float kChampionWidth = 110.0f;
constexpr float kHeaderHeight = 24.0f;
constexpr float kCardHeight = 112.0f;
constexpr float kRowHeight = 50.0f;
constexpr float kCardFlagGap = 8.0f;
constexpr Vec2 kCardFlag{42.0f, 28.0f};
constexpr Vec2 kWinnerFlag{40.0f, 27.0f};
constexpr Vec2 kChampionFlag{66.0f, 44.0f};
constexpr Vec2 kMark{70.0f, 20.0f};
constexpr float kLine = 2.0f;

constexpr Color kCardFill{0.13f, 0.16f, 0.26f, 1.0f};
constexpr Color kCoverFill{0.22f, 0.26f, 0.38f, 1.0f};
constexpr Color kLineColor{1.0f, 1.0f, 1.0f, 0.4f};
constexpr Color kToPlayFill{0.3f, 0.34f, 0.46f, 1.0f};
constexpr Color kWonFill{0.16f, 0.62f, 0.36f, 1.0f};
constexpr Color kEmptySlot{0.2f, 0.23f, 0.33f, 1.0f};

// An empty slot's picture, until the refresh puts the player's flag there: a plain dark
// texture, so the image itself keeps the white tint a flag needs.
constexpr const char* kEmptySlotPicture = "bracket_empty_slot";

const char* const kRoundTitles[LeagueBracket::kRounds] = {"ROUND 1", "ROUND 2", "ROUND 3", "FINAL"};

const LeagueBracket* bracketOf(const std::string& prefix) {
    for (const LeagueBracket& b : LeagueBracket::all())
        if (prefix == b.prefix) return &b;
    return nullptr;
}

void makeEmptySlotPicture(ScreenKit& kit) {
    engine::RenderModule* render = engine::renderOf(kit.scene().engine());
    if (!render || render->textures().sprite(kEmptySlotPicture)) return;
    render->textures().addSprite(
        kEmptySlotPicture, render->textures().createTexture(kEmptySlotPicture, 1, 1, kEmptySlot));
}

// A picture that takes no pointer: a flag, a line, a plain patch.
engine::Image& picture(ScreenKit& kit, GameObject& parent, const std::string& name, Vec2 at,
                       Vec2 size, const std::string& sprite, Color color = Color::white()) {
    GameObject& o = kit.element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto& image = o.addComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Builds the bracket of one league under `parent`; fills the controller's lists and entries.
class BracketBuilder {
public:
    BracketBuilder(ScreenKit& kit, const LeagueBracket& b, GameManager& gm, Vec2 size)
        : kit_(kit),
          b_(b),
          gm_(gm),
          size_(size),
          cardWidth_((size.x - kChampionWidth - LeagueBracket::kRounds * kWinnerWidth) /
                     LeagueBracket::kRounds) {}

    void build(GameObject& root) {
        for (LeagueBracket::PanelList GameManager::*list : {b_.rounds, b_.roundHide, b_.hideImages})
            (gm_.*list).clear();
        for (std::size_t k = 0; k < LeagueBracket::kRounds; ++k) {
            const float left =
                -0.5f * size_.x + static_cast<float>(k) * (cardWidth_ + kWinnerWidth);
            header(root, k, left + 0.5f * cardWidth_);
            card(root, k, left + 0.5f * cardWidth_);
            bracketLines(root, left + cardWidth_);
            if (k + 1 < LeagueBracket::kRounds)
                winner(root, k, left + cardWidth_ + 0.5f * kWinnerWidth);
        }
        champion(root, 0.5f * size_.x - 0.5f * kChampionWidth);
    }

private:
    float cardY() const { return 0.5f * size_.y - kHeaderHeight - 4.0f - 0.5f * kCardHeight; }
    // The player's row lies this far above a card's centre, the opponent's as far below.
    static float rowOffset() { return 0.5f * kCardHeight - 4.0f - 0.5f * kRowHeight; }
    float headerY() const { return 0.5f * size_.y - 0.5f * kHeaderHeight; }
    std::string part(const std::string& what, std::size_t k) const {
        return std::string(b_.prefix) + "Bracket" + what + std::to_string(k);
    }

    // The round's title, and its two marks in one place: "TO PLAY" while the round is to
    // come, "WON" once it is done (league entry shows the first and hides the second).
    void header(GameObject& root, std::size_t k, float x) {
        kit_.label(root, part("Title", k), kRoundTitles[k],
                   {x - 0.5f * cardWidth_ + 50.0f, headerY()}, {100.0f, kHeaderHeight},
                   kBodyFont - 6, kTitleColor, true, TextAlignment::MiddleLeft);
        const Vec2 at{x + 0.5f * cardWidth_ - 0.5f * kMark.x, headerY()};
        (gm_.*b_.rounds).push_back(&mark(root, b_.roundsName(), "TO PLAY", kToPlayFill, at));
        GameObject& won = mark(root, b_.roundHideName(), "WON", kWonFill, at);
        won.setActive(false);
        (gm_.*b_.roundHide).push_back(&won);
    }

    GameObject& mark(GameObject& root, const std::string& name, const char* caption, Color fill,
                     Vec2 at) {
        GameObject& o = kit_.element(root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, kMark);
        kit_.rounded(o, kMark, fill, false);
        kit_.label(o, name + "Text", caption, {}, kMark, kBodyFont - 12, kCaptionColor, true);
        return o;
    }

    // The round's match card: the player's slot (entry 2k) above the opponent.
    void card(GameObject& root, std::size_t k, float x) {
        const Vec2 size{cardWidth_, kCardHeight};
        GameObject& c =
            kit_.element(root, part("Card", k), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, cardY()}, size);
        kit_.rounded(c, size, kCardFill, false);
        const float rowY = rowOffset();
        slotRow(c, 2 * k, rowY);
        picture(kit_, c, part("Divider", k), {}, {cardWidth_ - 16.0f, 1.0f}, "", kLineColor);
        const Tournament::Round& round = Tournament::round(b_.league, static_cast<int>(k) + 1);
        const std::vector<std::string>& flags = gm_.*b_.flags;
        const std::string flag =
            round.flag >= 0 && static_cast<std::size_t>(round.flag) < flags.size()
                ? flags[static_cast<std::size_t>(round.flag)]
                : std::string(kEmptySlotPicture);
        picture(kit_, c, part("OpponentFlag", k), {flagX(), -rowY}, kCardFlag, flag);
        nameLabel(c, part("Opponent", k), round.opponent, -rowY, kBodyColor);
        cover(c, 2 * k, {0.0f, rowY}, {cardWidth_ - 8.0f, kRowHeight});
    }

    float flagX() const { return -0.5f * cardWidth_ + kCardFlagGap + 0.5f * kCardFlag.x; }

    // A name right of a card row's flag; two words may take two lines.
    Text& nameLabel(GameObject& c, const std::string& name, const std::string& text, float y,
                    Color color) {
        const float left = kCardFlagGap + kCardFlag.x + 6.0f;
        const float width = cardWidth_ - left - 6.0f;
        return kit_.label(c, name, text, {-0.5f * cardWidth_ + left + 0.5f * width, y},
                          {width, kRowHeight - 4.0f}, kBodyFont - 8, color, true,
                          TextAlignment::MiddleLeft);
    }

    // The player's slot on a card: an empty picture and "?" until the refresh fills it.
    void slotRow(GameObject& c, std::size_t entry, float y) {
        gm_.*b_.entryFlags[entry] =
            &picture(kit_, c, b_.entryFlagName(entry), {flagX(), y}, kCardFlag, kEmptySlotPicture);
        Text& name = nameLabel(c, b_.entryNameName(entry), "?", y, kTitleColor);
        name.overflow = engine::TextOverflow::Ellipsis;  // the player's name, cut on screen only
        gm_.*b_.entryNames[entry] = &name;
    }

    // The cover over the player's entry `entry` until the refresh lifts it.
    void cover(GameObject& parent, std::size_t entry, Vec2 at, Vec2 size) {
        GameObject& o =
            kit_.element(parent, b_.hideImagesName(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        kit_.rounded(o, size, kCoverFill, false);
        const bool first = entry == 0;
        kit_.label(o, b_.hideImagesName() + "Text", first ? "YOU" : "?", {}, size,
                   first ? kBodyFont - 4 : kBodyFont, first ? kAccent : kBodyColor, true);
        (gm_.*b_.hideImages).push_back(&o);
    }

    // From the card's right edge: both rows join, and the join runs on to the winner slot
    // (or to the champion after the final).
    void bracketLines(GameObject& root, float right) {
        const float top = cardY() + rowOffset();
        const float bottom = cardY() - rowOffset();
        constexpr float kStub = 6.0f;
        const std::string name = std::string(b_.prefix) + "BracketLine";
        for (const float y : {top, bottom})
            picture(kit_, root, name, {right + 0.5f * kStub, y}, {kStub, kLine}, "", kLineColor);
        picture(kit_, root, name, {right + kStub, cardY()}, {kLine, top - bottom + kLine}, "",
                kLineColor);
        // On through the winner slot to the next card, or after the final to the champion.
        const float start = right + kStub;
        const float end = right + kWinnerWidth;
        picture(kit_, root, name, {0.5f * (start + end), cardY()}, {end - start, kLine}, "",
                kLineColor);
    }

    // The winner of round k + 1 (entry 2k + 1): a small flag on the line, the name under it
    // (a long name runs on downwards, never over the flag).
    void winner(GameObject& root, std::size_t k, float x) {
        const std::size_t entry = 2 * k + 1;
        const float y = cardY() + 6.0f;
        gm_.*b_.entryFlags[entry] =
            &picture(kit_, root, b_.entryFlagName(entry), {x, y}, kWinnerFlag, kEmptySlotPicture);
        constexpr float kNameHeight = 46.0f;
        const float nameTop = y - 0.5f * kWinnerFlag.y - 2.0f;
        gm_.*b_.entryNames[entry] =
            &kit_.label(root, b_.entryNameName(entry), "?", {x, nameTop - 0.5f * kNameHeight},
                        {kWinnerWidth - 4.0f, kNameHeight}, kBodyFont - 12, kTitleColor, true,
                        TextAlignment::UpperCenter);
        cover(root, entry, {x, y - 12.0f}, {kWinnerWidth - 12.0f, 56.0f});
    }

    // The champion's slot (entry 7): the final's winner.
    void champion(GameObject& root, float x) {
        kit_.label(root, std::string(b_.prefix) + "BracketChampionTitle", "CHAMPION",
                   {x, headerY()}, {kChampionWidth, kHeaderHeight}, kBodyFont - 6, kAccent, true);
        const Vec2 size{kChampionWidth, kCardHeight};
        GameObject& c = kit_.element(root, std::string(b_.prefix) + "BracketChampion", {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {x, cardY()}, size);
        kit_.rounded(c, size, kCardFill, false);
        const std::size_t entry = LeagueBracket::kEntries - 1;
        gm_.*b_.entryFlags[entry] = &picture(kit_, c, b_.entryFlagName(entry), {0.0f, 16.0f},
                                             kChampionFlag, kEmptySlotPicture);
        gm_.*b_.entryNames[entry] =
            &kit_.label(c, b_.entryNameName(entry), "?", {0.0f, -32.0f},
                        {kChampionWidth - 10.0f, 44.0f}, kBodyFont - 8, kAccent, true);
    }

    ScreenKit& kit_;
    const LeagueBracket& b_;
    GameManager& gm_;
    Vec2 size_;
    float cardWidth_ = 0.0f;
};

}  // namespace

void buildBracket(ScreenKit& kit, GameObject& card, const char* prefix, GameManager& gm,
                  const Vec2& centre, const Vec2& size) {
    const LeagueBracket* b = bracketOf(prefix);
    if (!b) return;
    makeEmptySlotPicture(kit);
    GameObject& root = kit.element(card, std::string(prefix) + "Bracket", {0.5f, 0.5f},
                                   {0.5f, 0.5f}, centre, size);
    BracketBuilder(kit, *b, gm, size).build(root);
}

}  // namespace velmora::screens
