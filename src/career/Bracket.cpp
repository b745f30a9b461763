// The league brackets drawn from the stored win counts, the difficulty sliders, and the
// fifteen operations that show or hide a whole bracket list.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "career/LeagueBracket.h"
#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/ui/Image.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace velmora {

using progress::League;

namespace {

using PanelList = LeagueBracket::PanelList;
using engine::setShown;

// What one win count shows. The rounds list is hidden whole, then shown from `roundsFrom`
// to its last round; the round marks 0 to `roundMarks` - 1 are shown, after hiding the
// whole list unless the row keeps it; the covers 0 to `coversLifted` - 1 are hidden; the
// entries 0 to `entriesFilled` - 1 get the player's flag and name.
struct Row {
    std::size_t roundsFrom = 0;
    std::size_t roundMarks = 0;
    bool roundMarksReset = true;
    std::size_t coversLifted = 0;
    std::size_t entriesFilled = 0;
    bool champion = false;
};

// Win counts 1 to 4; a count of 0 leaves the picture league entry set.
constexpr std::array<Row, LeagueBracket::kRounds> kRows{{
    {1, 1, true, 4, 3, false},
    {2, 2, true, 6, 5, false},
    {3, 3, true, 7, 7, false},
    {4, 4, false, 7, 8, true},
}};

// The difficulty the sliders take from a league's win count 0 to 3.
struct Difficulty {
    float movement = 50.0f;
    float power = 50.0f;
};
constexpr std::array<Difficulty, LeagueBracket::kRounds> kDifficulty{{
    {50.0f, 50.0f},
    {60.0f, 60.0f},
    {70.0f, 60.0f},
    {80.0f, 60.0f},
}};

void setAll(const PanelList& list, bool shown) {
    for (const auto& entry : list) setShown(entry, shown);
}

// Sets entries [from, to) of `list`, as far as the list reaches.
void setRange(const PanelList& list, std::size_t from, std::size_t to, bool shown) {
    for (std::size_t k = from; k < std::min(to, list.size()); ++k) setShown(list[k], shown);
}

}  // namespace

// ---- The bracket ------------------------------------------------------------------------

void GameManager::refreshBrackets() {
    // Until the store changes, a pass that found no league to draw finds none again.
    if (RefreshReads::unchangedSince(prefs(), bracketsIdle_)) return;
    bool drawn = false;
    const std::string& name = refreshReads_.displayName(prefs());
    for (const LeagueBracket& b : LeagueBracket::all()) {
        const int count = refreshReads_.winCount(prefs(), b.league);
        if (count < 1 || count > static_cast<int>(kRows.size())) continue;
        drawn = true;
        const Row& row = kRows[static_cast<std::size_t>(count - 1)];
        // Short lists lose the entries they lack; the rest of the row still applies.
        const auto need = [this](const PanelList& list, const std::string& listName,
                                 std::size_t needed) {
            if (list.size() < needed)
                reportShortBracketList(listName, "has " + std::to_string(list.size()) +
                                                     " entries where the bracket needs " +
                                                     std::to_string(needed));
        };

        const PanelList& rounds = this->*b.rounds;
        setAll(rounds, false);
        if (row.roundsFrom < LeagueBracket::kRounds)
            need(rounds, b.roundsName(), LeagueBracket::kRounds);
        setRange(rounds, row.roundsFrom, LeagueBracket::kRounds, true);

        const PanelList& marks = this->*b.roundHide;
        if (row.roundMarksReset) setAll(marks, false);
        need(marks, b.roundHideName(), row.roundMarks);
        setRange(marks, 0, row.roundMarks, true);

        const PanelList& covers = this->*b.hideImages;
        need(covers, b.hideImagesName(), row.coversLifted);
        setRange(covers, 0, row.coversLifted, false);

        const std::vector<std::string>& flags = this->*b.flags;
        const bool flagKnown = selected_flag_index >= 0 &&
                               static_cast<std::size_t>(selected_flag_index) < flags.size();
        if (!flagKnown)
            reportShortBracketList(b.flagsName, "has no entry " +
                                                    std::to_string(selected_flag_index) +
                                                    " for the chosen flag (" +
                                                    std::to_string(flags.size()) + " entries)");
        for (std::size_t k = 0; k < row.entriesFilled; ++k) {
            if (flagKnown)
                engine::showSprite(this->*b.entryFlags[k],
                                   flags[static_cast<std::size_t>(selected_flag_index)]);
            engine::setText(this->*b.entryNames[k], name);
        }

        if (row.champion) {
            setShown(this->*b.startGroup, false);
            setShown(this->*b.champion, true);
        }
    }
    bracketsIdle_ = drawn ? RefreshReads::Mark{} : RefreshReads::markOf(prefs());
}

void GameManager::reportShortBracketList(const std::string& list, const std::string& problem) {
    if (std::find(shortBracketListsReported_.begin(), shortBracketListsReported_.end(), list) !=
        shortBracketListsReported_.end())
        return;
    shortBracketListsReported_.push_back(list);
    engine::logError("GameManager: the bracket list " + list + " " + problem +
                     "; what it lacks is left out");
}

// ---- The difficulty sliders ---------------------------------------------------------------

// Each league in the order asian, indian, world would write both sliders from its own count;
// the last one with a count of 0 to 3 decides, so only its values are written, once.
void GameManager::refreshDifficultySliders() {
    const engine::Preferences& p = prefs();
    if (!RefreshReads::unchangedSince(p, difficultyRead_)) {
        difficultyRow_ = -1;
        for (League league : {League::asian, League::indian, League::world}) {
            const int count = refreshReads_.winCount(p, league);
            if (count >= 0 && count < static_cast<int>(kDifficulty.size())) difficultyRow_ = count;
        }
        difficultyRead_ = RefreshReads::markOf(p);
    }
    if (difficultyRow_ < 0) return;
    const Difficulty& decided = kDifficulty[static_cast<std::size_t>(difficultyRow_)];
    writeSlider(movement, decided.movement, movementWritten_);
    writeSlider(power, decided.power, powerWritten_);
}

void GameManager::writeSlider(const engine::Ref<engine::Slider>& ref, float value,
                              SliderWrite& kept) {
    engine::Slider* slider = ref.get();
    if (!slider) return;
    // Asked for another value, moved since (a drag, the skill step) or given another range:
    // written again.
    if (slider == kept.slider && value == kept.asked && slider->value() == kept.value &&
        slider->minValue == kept.minValue && slider->maxValue == kept.maxValue &&
        slider->wholeNumbers == kept.wholeNumbers)
        return;
    slider->setValue(value);
    kept = {
        slider, value, slider->value(), slider->minValue, slider->maxValue, slider->wholeNumbers};
}

// ---- The list operations ----------------------------------------------------------------

void GameManager::closeAllRoundsBefore() { setAll(asian_tounament_rounds, false); }
void GameManager::closeAllRoundsBeforeIND() { setAll(indian_tounament_rounds, false); }
void GameManager::closeAllRoundsBeforeWORLD() { setAll(world_tounament_rounds, false); }
void GameManager::closeAllRoundsAfter() { setAll(asian_tounament_round_hide, false); }
void GameManager::closeAllRoundsAfterIND() { setAll(indian_tounament_round_hide, false); }
void GameManager::closeAllRoundsWorldAfter() { setAll(world_tounament_round_hide, false); }
void GameManager::closeAllRoundsAfterActive() { setAll(asian_tounament_round_hide, true); }
void GameManager::closeAllRoundsAfterActiveIND() { setAll(indian_tounament_round_hide, true); }
void GameManager::closeAllRoundsAfterActiveWORLD() { setAll(world_tounament_round_hide, true); }
void GameManager::closeAllRoundsImages() { setAll(asian_tounament_hide_images, false); }
void GameManager::closeAllRoundsImagesIND() { setAll(indian_tounament_hide_images, false); }
void GameManager::closeAllRoundsImagesActive() { setAll(asian_tounament_hide_images, true); }
void GameManager::closeAllRoundsImagesActiveIND() { setAll(indian_tounament_hide_images, true); }
void GameManager::closeAllRoundsImagesActiveWORLD() { setAll(world_tounament_hide_images, true); }
// The world league has no operation that hides its covers: this one shows them too.
void GameManager::closeAllRoundsWorldImages() { setAll(world_tounament_hide_images, true); }

void GameManager::exposeBracketOperations(engine::Operations& ops) {
    ops.add("closeAllRoundsBefore", this, &GameManager::closeAllRoundsBefore);
    ops.add("closeAllRoundsBeforeIND", this, &GameManager::closeAllRoundsBeforeIND);
    ops.add("closeAllRoundsBeforeWORLD", this, &GameManager::closeAllRoundsBeforeWORLD);
    ops.add("closeAllRoundsAfter", this, &GameManager::closeAllRoundsAfter);
    ops.add("closeAllRoundsAfterIND", this, &GameManager::closeAllRoundsAfterIND);
    ops.add("closeAllRoundsWorldAfter", this, &GameManager::closeAllRoundsWorldAfter);
    ops.add("closeAllRoundsAfterActive", this, &GameManager::closeAllRoundsAfterActive);
    ops.add("closeAllRoundsAfterActiveIND", this, &GameManager::closeAllRoundsAfterActiveIND);
    ops.add("closeAllRoundsAfterActiveWORLD", this, &GameManager::closeAllRoundsAfterActiveWORLD);
    ops.add("closeAllRoundsImages", this, &GameManager::closeAllRoundsImages);
    ops.add("closeAllRoundsImagesIND", this, &GameManager::closeAllRoundsImagesIND);
    ops.add("closeAllRoundsImagesActive", this, &GameManager::closeAllRoundsImagesActive);
    ops.add("closeAllRoundsImagesActiveIND", this, &GameManager::closeAllRoundsImagesActiveIND);
    ops.add("closeAllRoundsImagesActiveWORLD", this, &GameManager::closeAllRoundsImagesActiveWORLD);
    ops.add("closeAllRoundsWorldImages", this, &GameManager::closeAllRoundsWorldImages);
}

// The bracket keeps no scalar state of its own: it is drawn from the store each frame.
void GameManager::exposeBracketFields(engine::Fields&) {}

void GameManager::registerBracketClassFields() {}

}  // namespace velmora
