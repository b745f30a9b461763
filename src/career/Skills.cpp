// The skills and the shop: the skill step that spends XP on power, movement and technic, the
// skill display (values, markers, sliders) and the balance display, rewritten every frame.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/FloatFormat.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace velmora {

namespace {

using ObjectRef = engine::Ref<engine::GameObject>;
using TextRef = engine::Ref<engine::Text>;

// One row of the step table: the slider's value before the step, its XP cost and the level
// it writes. A step raises the slider by kStepSize.
struct Step {
    float from = 0.0f;
    int cost = 0;
    int level = 0;
};
constexpr std::array<Step, 5> kSteps{{
    {50.0f, 10, 2},
    {60.0f, 20, 3},
    {70.0f, 40, 4},
    {80.0f, 60, 5},
    {90.0f, 80, 6},
}};
constexpr float kStepSize = 10.0f;
// With this much XP a refused step is silent: the skill is at the top, or its slider stands
// between steps.
constexpr int kSilentRefusalXp = 80;
constexpr int kTopLevel = 6;
constexpr std::size_t kMarkers = 5;
constexpr float kFirstPercent = 50.0f;
constexpr float kNoticeSeconds = 3.0f;
constexpr const char* kNotEnoughXp = "You don't have enough bouns.";

// The pieces of one skill on the shop and its two keys.
struct Skill {
    const char* stepKey;
    const char* name;
    progress::IntKey levelKey;
    progress::FloatKey percentKey;
    engine::Ref<engine::Slider> GameManager::*slider;
    TextRef GameManager::*valueText;
    std::vector<ObjectRef> GameManager::*markers;
    const char* markersName;
    ObjectRef GameManager::*nextCosts;
    ObjectRef GameManager::*topNote;
};

// In the order of the display: technic, movement, power.
const std::array<Skill, 3> kSkills{{
    {"technic_enhance", "technic", progress::value_technic, progress::technicPercent,
     &GameManager::technic, &GameManager::technic_text, &GameManager::techic_txt, "techic_txt",
     &GameManager::xp_120_technic, &GameManager::xp_full_technic},
    {"movement_enhance", "movement", progress::value_movement, progress::movementPercent,
     &GameManager::movement, &GameManager::movement_text, &GameManager::movement_txt,
     "movement_txt", &GameManager::xp_120_movement, &GameManager::xp_full_movement},
    {"power_enhance", "power", progress::value_power, progress::powerPercent, &GameManager::power,
     &GameManager::power_text, &GameManager::power_txt, "power_txt", &GameManager::xp_120_power,
     &GameManager::xp_full_power},
}};

const Skill* skillOfKey(const std::string& key) {
    for (const Skill& s : kSkills)
        if (key == s.stepKey) return &s;
    return nullptr;
}

void hideAll(const std::vector<ObjectRef>& list) {
    for (const ObjectRef& o : list) engine::setShown(o, false);
}

// The balance texts and the balance each one shows.
struct BalanceText {
    progress::IntKey balance;
    TextRef GameManager::*text;
};
const std::array<BalanceText, 14> kBalanceTexts{{
    {progress::totalcoins, &GameManager::coins_total_onAllLeagues_panel},
    {progress::totalcoins, &GameManager::coins_total_onMatchDetails_panel},
    {progress::totalcoins, &GameManager::total_coins_onStore},
    {progress::totalcoins, &GameManager::game_mode_savedTickets},
    {progress::totalcoins, &GameManager::game_mode_savedTickets_openmatch},
    {progress::totalcoins, &GameManager::cash_total},
    {progress::totalcoins, &GameManager::cash_total1},
    {progress::totalXp, &GameManager::totalXP_AllLeagues_panel},
    {progress::totalXp, &GameManager::totalXP_matchDetail_panel},
    {progress::totalXp, &GameManager::total_XP_onStore},
    {progress::totalXp, &GameManager::game_mode_savedXP},
    {progress::totalXp, &GameManager::game_mode_savedXP_openmatch},
    {progress::totalXp, &GameManager::bonus_xp},
    {progress::totalXp, &GameManager::bonus_xp1},
}};

}  // namespace

// ---- The skill step ------------------------------------------------------------------------

void GameManager::skillStep(const std::string& key) {
    const Skill* skill = skillOfKey(key);
    if (!skill) return;
    engine::Slider* slider = (this->*skill->slider).get();
    if (!slider) {
        engine::logWarning(std::string("GameManager: no ") + skill->name +
                           " slider; the skill step does nothing");
        return;
    }
    engine::Preferences& p = prefs();
    const float v = slider->value();
    for (const Step& row : kSteps) {
        // The skill levels step by exactly 10 from 50, so the slider is compared exactly.
        if (v != row.from || progress::read(p, progress::totalXp) < row.cost) continue;
        progress::write(p, skill->levelKey, row.level);
        slider->setValue(v + kStepSize);
        progress::write(p, skill->percentKey, slider->value());
        progress::write(p, progress::totalXp, progress::read(p, progress::totalXp) - row.cost);
        return;
    }
    if (progress::read(p, progress::totalXp) >= kSilentRefusalXp) return;
    if (engine::GameObject* notice = notenoughXP.get()) {
        notice->setActive(true);
        if (engine::Text* text = notice->getComponentInChildren<engine::Text>())
            text->text = kNotEnoughXp;
    }
    invoke("hide_text_bouns", kNoticeSeconds);
}

void GameManager::hide_text_bouns() { engine::setShown(notenoughXP, false); }

void GameManager::hide_power_btns() { hideAll(power_txt); }

void GameManager::hide_movement_btns() { hideAll(movement_txt); }

void GameManager::hide_technic_btns() { hideAll(techic_txt); }

// ---- The displays --------------------------------------------------------------------------

void GameManager::refreshSkillDisplay() {
    engine::Preferences& p = prefs();
    RefreshReads& reads = refreshReads_;
    const bool watched = engine().presenting();  // the value labels only matter to eyes
    // Unwatched, a pass that wrote nothing and found no skill raised does the same again
    // until the store changes.
    if (!watched && RefreshReads::unchangedSince(p, skillsIdle_)) return;
    bool acted = watched;
    static_assert(kSkillPins + 2 * std::tuple_size_v<decltype(kSkills)> <= kMarkerPins);
    for (std::size_t i = 0; i < kSkills.size(); ++i) {
        const Skill& skill = kSkills[i];
        const std::size_t percentPin = kSkillPins + 2 * i;
        if (reads.read(p, skill.percentKey, percentPin) == 0.0f) {
            progress::write(p, skill.percentKey, kFirstPercent);
            acted = true;
        }
        if (watched) engine::setText(this->*skill.valueText, reads.text(p, skill.percentKey));

        // A skill never raised (level 0) keeps its slider and markers as they are.
        const int level = reads.read(p, skill.levelKey, percentPin + 1);
        if (level < 2 || level > kTopLevel) continue;
        acted = true;
        if (engine::Slider* slider = (this->*skill.slider).get())
            slider->setValue(reads.read(p, skill.percentKey, percentPin));
        const std::vector<ObjectRef>& markers = this->*skill.markers;
        hideAll(markers);
        const std::size_t lit =
            level == kTopLevel ? kMarkers - 1 : static_cast<std::size_t>(level - 1);
        if (lit < markers.size()) engine::setShown(markers[lit], true);
        if (markers.size() < kMarkers && !(shortMarkerListsLogged_ & (1u << i))) {
            shortMarkerListsLogged_ |= 1u << i;
            engine::logWarning("GameManager: " + std::string(skill.markersName) + " has " +
                               std::to_string(markers.size()) + " of its " +
                               std::to_string(kMarkers) + " step markers; missing ones stay dark");
        }
        if (level == kTopLevel) {
            engine::setShown(this->*skill.nextCosts, false);
            engine::setShown(this->*skill.topNote, true);
        }
    }
    skillsIdle_ = acted ? RefreshReads::Mark{} : RefreshReads::markOf(p);
}

void GameManager::refreshBalanceTexts() {
    // Labels are only read by eyes: with nobody watching (the headless autoplay) they wait.
    if (!engine().presenting()) return;
    // The table lists each balance's labels together: one read per balance, not per label.
    engine::Preferences& p = prefs();
    const progress::IntKey* lastKey = nullptr;
    const std::string* lastText = nullptr;
    for (const BalanceText& b : kBalanceTexts) {
        if (!lastKey || lastKey->name != b.balance.name ||
            lastKey->readDefault != b.balance.readDefault) {
            lastKey = &b.balance;
            lastText = &refreshReads_.text(p, b.balance);
        }
        engine::setText(this->*b.text, *lastText);
    }
}

// ---- Name tables ---------------------------------------------------------------------------

void GameManager::exposeSkillOperations(engine::Operations& ops) {
    ops.add("hide_text_bouns", this, &GameManager::hide_text_bouns);
    ops.add("hide_power_btns", this, &GameManager::hide_power_btns);
    ops.add("hide_movement_btns", this, &GameManager::hide_movement_btns);
    ops.add("hide_technic_btns", this, &GameManager::hide_technic_btns);
}

// The skills have no scalar fields: their state is the stored keys and the scene's objects.
void GameManager::exposeSkillFields(engine::Fields&) {}

// No class-wide state either.
void GameManager::registerSkillClassFields() {}

}  // namespace velmora
