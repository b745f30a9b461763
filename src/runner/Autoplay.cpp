#include "runner/Autoplay.h"

#include <algorithm>
#include <chrono>  // Required for: steady_clock, to measure the run's own speed
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "runner/HeadlessSession.h"
#include "runner/MatchRecord.h"

namespace velmora::headless {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A behaviour of `object` exposing the operation `name`, or nullptr.
engine::Behaviour* behaviourWithOperation(engine::GameObject& object, const std::string& name,
                                          const engine::Operation** op) {
    for (const auto& c : object.components())
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()))
            if (const engine::Operation* found = b->operations().find(name)) {
                *op = found;
                return b;
            }
    return nullptr;
}

// The exposed field `name` of type T on any behaviour of `object`, or nullptr.
template <class T>
T* objectField(engine::GameObject* object, const std::string& name) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) {
            engine::Fields fields;
            b->exposeFields(fields);
            for (const auto& [fieldName, ptr] : fields.entries())
                if (fieldName == name)
                    if (T* const* p = std::get_if<T*>(&ptr)) return *p;
        }
    return nullptr;
}

template <class T>
T* classField(const std::string& name) {
    for (const auto& e : engine::ClassFields::instance().entries())
        if (e.name == name && e.field)
            if (T* const* p = std::get_if<T*>(&*e.field)) return *p;
    return nullptr;
}

bool showing(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

const char* const kDirections[] = {"left", "straight", "right"};
// The swipe bands the player's swipe shot reads, degrees: [low, high] for each direction,
// in the order of kDirections (the low edge of "straight" and "right" is exclusive).
constexpr float kBands[3][2] = {{0.0f, 80.0f}, {80.0f, 100.0f}, {100.0f, 180.0f}};

}  // namespace

// What the bot reads and calls, found by name once per scene.
struct Autoplay::Bindings {
    std::weak_ptr<engine::Component> playerAlive;
    engine::Behaviour* player = nullptr;
    engine::Behaviour* manager = nullptr;
    const engine::Operation* shoot = nullptr;
    const engine::Operation* restart = nullptr;
    bool* myTurn = nullptr;
    bool* readyToShot = nullptr;
    bool* isPaused = nullptr;
    int* playerScore = nullptr;
    int* opponentScore = nullptr;
    int* checkTrigValue = nullptr;  // optional: without it only the player's shots count
    engine::Rigidbody* ball = nullptr;
    // The draggable shot control; needed only when the bot swipes.
    engine::Ref<engine::GameObject> shotControl;

    // Empty when everything the bot needs is there, else what is missing.
    std::string bind(engine::Scene& scene) {
        *this = {};
        std::string missing;
        auto need = [&](bool ok, const char* what) {
            if (!ok) missing += (missing.empty() ? "" : ", ") + std::string(what);
        };
        engine::GameObject* playerObject = scene.find("Player");
        engine::GameObject* managerObject = scene.find("GameManager");
        if (playerObject) player = behaviourWithOperation(*playerObject, "shoot", &shoot);
        if (player) playerAlive = player->weak_from_this();
        if (managerObject)
            manager = behaviourWithOperation(*managerObject, "restart_button", &restart);
        myTurn = objectField<bool>(playerObject, "myTurn");
        isPaused = objectField<bool>(managerObject, "isPaused");
        readyToShot = classField<bool>("ShotTimeActivator.readyToShot");
        playerScore = classField<int>("GameManager.playerScore");
        opponentScore = classField<int>("GameManager.opponentScore");
        checkTrigValue = objectField<int>(scene.find("Opponent"), "checkTrigValue");
        if (engine::GameObject* b = scene.find("Ball")) ball = b->getComponent<engine::Rigidbody>();
        shotControl = scene.find("shootBtn");
        need(shoot != nullptr, "Player.shoot");
        need(myTurn != nullptr, "Player.myTurn");
        need(restart != nullptr, "GameManager.restart_button");
        need(isPaused != nullptr, "GameManager.isPaused");
        need(readyToShot != nullptr, "ShotTimeActivator.readyToShot");
        need(playerScore != nullptr && opponentScore != nullptr,
             "GameManager.playerScore/opponentScore");
        return missing;
    }
    bool alive() const { return !playerAlive.expired(); }
};

Autoplay::Autoplay(HeadlessSession& session, AutoplayOptions options, std::ostream& out)
    : session_(&session),
      options_(options),
      out_(&out),
      bind_(std::make_unique<Bindings>()),
      botRandom_(options.seed * 0x9E3779B97F4A7C15ull + 1) {}

Autoplay::~Autoplay() = default;

void Autoplay::reseed(std::uint64_t seed) {
    botRandom_.seed(seed * 0x9E3779B97F4A7C15ull + 1);
    note("seed " + std::to_string(seed));
    session_->engine().random().seed(seed);
}

void Autoplay::note(const std::string& scriptLine) const {
    if (MatchRecord* record = session_->record())
        record->addScript(session_->engine().time().frameCount, scriptLine);
}

void Autoplay::noteClick(const std::string& button) const {
    if (MatchRecord* record = session_->record())
        record->addClick(session_->engine().time().frameCount, button);
}

std::string Autoplay::prepare() {
    engine::Engine& engine = session_->engine();
    if (!engine.hasScene(kMatchScene))
        return std::string("the match scene \"") + kMatchScene + "\" is not built in";
    if (engine.scene().name() != kMatchScene) {
        note(std::string("load ") + kMatchScene);
        engine.loadScene(kMatchScene);
    }
    if (std::string missing = bind_->bind(engine.scene()); !missing.empty())
        return "the match scene lacks what the bot needs: " + missing;
    if (options_.swipeShare > 0.0 && !bind_->shotControl)
        return "the match scene has no shot control \"shootBtn\" to swipe";
    return {};
}

// ---- The match screen and the shot control ---------------------------------------------

std::string Autoplay::showMatchScreen() {
    engine::Scene& scene = session_->engine().scene();
    auto callManager = [&](const char* operation) {
        const engine::Operation* op = bind_->manager->operations().find(operation);
        if (op) note(std::string("call GameManager.") + operation);
        if (op) op->call({});
        return op != nullptr;
    };
    // A click on a showing button runs what the scene wired to it; false when there is none.
    auto click = [&](const char* name) {
        engine::GameObject* o = scene.find(name);
        const engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button || !showing(o)) return false;
        noteClick(name);
        button->onClick.invoke();
        return true;
    };
    // A first run opens on the profile screen; its Continue leads to the mode selection.
    if (showing(scene.find("EnterName")) && !click("enterNameContinue"))
        return "the profile screen is up without a \"enterNameContinue\" to press";
    // The main menu's Play leads to the mode selection.
    if (showing(scene.find("MainMenu")) && !callManager("Play"))
        return "the main menu is up and GameManager has no Play";
    // The mode selection's friendly match opens the match screen.
    if (showing(scene.find("ModeSelection")) && !click("friendlyButton"))
        return "the mode selection is up without a \"friendlyButton\" to press";
    note("call GameManager.restart_button");
    bind_->restart->call({});
    if (options_.swipeShare > 0.0) return whyNoSwipe();
    return {};
}

std::string Autoplay::whyNoSwipe() const {
    const engine::GameObject* control = bind_->shotControl.get();
    if (!control) return "the shot control \"shootBtn\" is gone";
    const engine::UiSystem* ui = session_->engine().module<engine::UiSystem>();
    if (!ui) return "the engine runs no user interface, so the shot control takes no touch";
    if (!ui->isShowing(*control)) return "the shot control \"shootBtn\" is not showing";
    const std::optional<engine::Vec2> centre = ui->screenCenter(*control);
    if (!centre) return "the shot control \"shootBtn\" has no place on the screen";
    const engine::Graphic* hit = engine::UiSystem::raycast(session_->engine().scene(), *centre);
    for (const engine::GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        if (o == control) return {};
    return "a touch at the shot control's centre reaches " +
           (hit ? "\"" + hit->gameObject().name() + "\"" : std::string("nothing")) +
           ", not \"shootBtn\"";
}

int Autoplay::queueSwipe(float angleDeg) {
    engine::Engine& engine = session_->engine();
    const engine::GameObject* control = bind_->shotControl.get();
    const engine::UiSystem* ui = engine.module<engine::UiSystem>();
    const std::optional<engine::Vec2> from =
        control && ui ? ui->screenCenter(*control) : std::optional<engine::Vec2>{};
    if (!from) return 0;
    const double rad = static_cast<double>(angleDeg) * kPi / 180.0;
    const engine::Vec2 dir{static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))};
    // One finger change is applied per frame: down, the moves, up, each on its own frame.
    engine::Input& input = engine.input();
    input.queueTouch(0, engine::TouchPhase::Began, *from);
    engine::Vec2 at = *from;
    for (int i = 1; i <= kSwipeMoveFrames; ++i) {
        at = *from + dir * (kSwipeLengthPixels * static_cast<float>(i) /
                            static_cast<float>(kSwipeMoveFrames));
        input.queueTouch(0, engine::TouchPhase::Moved, at);
    }
    input.queueTouch(0, engine::TouchPhase::Ended, at);
    return kSwipeMoveFrames + 2;
}

double Autoplay::drawReaction() {
    const double spread = std::max(0.0, options_.reactionSpread);
    const double delay = options_.reactionMean + (botRandom_.value() * 2.0 - 1.0) * spread;
    return std::max(0.0, delay);
}

float Autoplay::drawSwipeAngle(int direction) {
    const float low = kBands[direction][0] + kBandMarginDegrees;
    const float high = kBands[direction][1] - kBandMarginDegrees;
    return botRandom_.range(low, high);
}

// ---- A match ---------------------------------------------------------------------------

namespace {
// 5 s at 60 frames a second: the result dialog shows 4.2 s after the deciding point.
constexpr int kResultDialogFrames = 300;
// 10 s at 60 frames a second: the splash loads the match scene after 4 s.
constexpr int kBootFrames = 600;
}  // namespace

Autoplay::MatchResult Autoplay::playMatch() {
    engine::Engine& engine = session_->engine();
    Bindings& bind = *bind_;
    MatchResult result;
    if (std::string why = showMatchScreen(); !why.empty()) {
        result.error = "the match cannot start: " + why;
        return result;
    }
    const double matchStart = engine.time().time;
    int lastPlayer = *bind.playerScore;
    int lastOpponent = *bind.opponentScore;
    int lastTrig = bind.checkTrigValue ? *bind.checkTrigValue : 0;
    // The rally under way.
    int playerShots = 0;
    int opponentHits = 0;
    double rallyStart = engine.time().time;
    long rallyFrames = 0;
    // The decision for the shuttle now coming: which opponent hit it follows (-1: none yet).
    int decidedFor = -1;
    bool take = false;
    bool bySwipe = false;
    int attempts = 0;
    int direction = 1;
    // The thumb's reaction to the shuttle now coming: game time its window was first seen
    // open, the drawn delay, and whether the window closed before the thumb moved.
    double windowSeenAt = 0.0;
    double reaction = 0.0;
    bool late = false;
    // A swipe under way: frames until its touch lifts, and the rally it belongs to.
    int swipeFramesLeft = 0;
    int swipeRally = -1;

    while (*bind.playerScore < kPointsToWin && *bind.opponentScore < kPointsToWin) {
        session_->frame();
        if (!bind.alive()) {
            if (std::string missing = bind.bind(engine.scene()); !missing.empty()) {
                result.error = "the match scene lost what the bot needs: " + missing;
                break;
            }
        }
        if (bind.checkTrigValue && *bind.checkTrigValue != lastTrig) {
            if (*bind.checkTrigValue > lastTrig) opponentHits += *bind.checkTrigValue - lastTrig;
            lastTrig = *bind.checkTrigValue;
        }
        // The frame just run applied the swipe's lift: its shot was made there, or refused.
        if (swipeFramesLeft > 0 && --swipeFramesLeft == 0 && swipeRally == result.rallies) {
            if (!*bind.myTurn) {
                ++playerShots;
                ++result.swipeShots;
                take = false;
            } else {
                ++result.refusedSwipes;
            }
        }

        const int ps = *bind.playerScore;
        const int os = *bind.opponentScore;
        if (ps != lastPlayer || os != lastOpponent) {
            const bool playerWon = ps > lastPlayer;
            const double seconds = engine.time().time - rallyStart;
            ++result.rallies;
            ++rallyNumber_;
            result.shots += playerShots + opponentHits;
            result.longestRally = std::max(result.longestRally, playerShots + opponentHits);
            result.rallySeconds += seconds;
            if (!options_.quiet) {
                char line[160];
                std::snprintf(line, sizeof line, "rally %d: %d shots, %.1f s, %s wins, %d-%d",
                              rallyNumber_, playerShots + opponentHits, seconds,
                              playerWon ? "player" : "opponent", ps, os);
                *out_ << line << '\n';
            }
            lastPlayer = ps;
            lastOpponent = os;
            playerShots = 0;
            opponentHits = 0;
            decidedFor = -1;
            late = false;
            rallyStart = engine.time().time;
            rallyFrames = 0;
            continue;
        }
        // Counted in frames, so a rally frozen at time scale 0 is caught too.
        if (++rallyFrames > static_cast<long>(kStuckRallySeconds * 60.0)) {
            *out_ << "autoplay: rally " << rallyNumber_ + 1 << " stuck: no point in "
                  << kStuckRallySeconds << " s of frames (score " << ps << "-" << os << ")"
                  << std::endl;
            result.stuck = true;
            break;
        }

        if (swipeFramesLeft > 0) continue;  // the thumb is still on the control
        if (!*bind.readyToShot || !*bind.myTurn || *bind.isPaused) {
            // The window shut before the thumb moved: this shuttle is missed.
            if (decidedFor == opponentHits && take && !*bind.readyToShot) late = true;
            continue;
        }
        if (decidedFor != opponentHits) {
            decidedFor = opponentHits;
            attempts = 0;
            late = false;
            const bool serve =
                playerShots == 0 && opponentHits == 0 &&
                (!bind.ball || bind.ball->isKinematic() || bind.ball->velocity().length() < 0.1f);
            take = serve || botRandom_.value() < options_.skill;
            bySwipe = options_.swipeShare > 0.0 && botRandom_.value() < options_.swipeShare;
            direction = botRandom_.range(0, 3);
            windowSeenAt = engine.time().time;
            reaction = drawReaction();
        }
        // A refused shot is tried again on the next frames, as a thumb would.
        if (!take || late || attempts >= kAttemptsPerShuttle) continue;
        // A swipe is released at its last frame: it starts that much before the reaction ends.
        const double lead = bySwipe ? (kSwipeMoveFrames + 1) / 60.0 : 0.0;
        if (engine.time().time - windowSeenAt + 1e-9 < reaction - lead) continue;
        ++attempts;
        if (bySwipe) {
            swipeFramesLeft = queueSwipe(drawSwipeAngle(direction));
            swipeRally = result.rallies;
            continue;
        }
        note(std::string("call Player.shoot ") + kDirections[direction]);
        bind.shoot->call(std::string(kDirections[direction]));
        if (!*bind.myTurn || !*bind.readyToShot) {
            ++playerShots;
            ++result.buttonShots;
            take = false;
        }
    }
    // A thumb still on the control lifts before the next match starts.
    while (swipeFramesLeft-- > 0) session_->frame();

    result.playerScore = *bind.playerScore;
    result.opponentScore = *bind.opponentScore;
    result.simulatedSeconds = engine.time().time - matchStart;
    // Like a player, wait for the result dialog before the next match: the match end's
    // delayed calls (4.2 s after the deciding point) freeze the game when they come, and a
    // restart does not cancel them.
    for (int i = 0; i < kResultDialogFrames && engine.time().timeScale != 0.0f; ++i)
        session_->frame();
    // The log grows with every shot; a long run keeps only the current match's lines.
    session_->log().clear();
    return result;
}

std::string Autoplay::reactionLine(const AutoplayOptions& o) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "bot: reacts %.0f ms +- %.0f ms after the shot window opens, misses when it "
                  "closes first",
                  o.reactionMean * 1000.0, o.reactionSpread * 1000.0);
    return line;
}

// ---- The verb --------------------------------------------------------------------------

int Autoplay::run() {
    engine::Engine& engine = session_->engine();
    if (!engine.hasScene(kMatchScene)) {
        // The game did not install (its start-up wrote why to stderr): a failure, not a match.
        *out_ << "autoplay: the match scene \"" << kMatchScene
              << "\" could not be built, so there is nothing to play" << std::endl;
        return 1;
    }
    // Nobody watches an autoplay unless it keeps a record, whose state hash takes in
    // everything the scene shows.
    engine.setPresenting(session_->record() != nullptr);
    // A cold start (--boot) shows the splash first: play it out until the match scene loads.
    for (int f = 0; f < kBootFrames && engine.scene().name() != kMatchScene; ++f) session_->frame();
    if (std::string why = prepare(); !why.empty()) {
        *out_ << "autoplay: " << why << std::endl;
        return 1;
    }
    if (!bind_->checkTrigValue)
        *out_
            << "autoplay: no Opponent.checkTrigValue in the scene: counting the player's shots only"
            << std::endl;
    *out_ << "autoplay: " << options_.matches << " matches to " << kPointsToWin << ", skill "
          << options_.skill << ", swipe share " << options_.swipeShare << ", seed " << options_.seed
          << std::endl
          << reactionLine(options_) << std::endl;

    const auto wallStart = std::chrono::steady_clock::now();
    bool failed = false;
    for (int match = 1; match <= options_.matches; ++match) {
        const MatchResult r = playMatch();
        summary_.rallies += r.rallies;
        summary_.shots += r.shots;
        summary_.rallySeconds += r.rallySeconds;
        summary_.simulatedSeconds += r.simulatedSeconds;
        summary_.buttonShots += r.buttonShots;
        summary_.swipeShots += r.swipeShots;
        summary_.refusedSwipes += r.refusedSwipes;
        summary_.longestRally = std::max(summary_.longestRally, r.longestRally);
        if (!r.error.empty()) {
            *out_ << "autoplay: match " << match << ": " << r.error << std::endl;
            failed = true;
            break;
        }
        if (r.stuck) {
            *out_ << "autoplay: match " << match << " stopped" << std::endl;
            summary_.stuck = true;
            break;
        }
        ++summary_.matches;
        if (r.playerWon()) ++summary_.playerWins;
        *out_ << "match " << match << ": " << (r.playerWon() ? "player" : "opponent") << " wins "
              << r.playerScore << "-" << r.opponentScore << " in " << r.rallies << " rallies"
              << std::endl;
    }

    summary_.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const Summary& s = summary_;
    const double rallies = std::max(1, s.rallies);
    char line[480];
    std::snprintf(
        line, sizeof line,
        "summary: %d matches, player won %d, %d rallies, mean rally %.2f s, %.2f shots per rally, "
        "%.1f simulated s in %.3f real s (%.0f simulated s per real s), player shots %ld by "
        "button, %ld by swipe, %ld swipes refused, longest rally %d shots, mean match %.1f s",
        s.matches, s.playerWins, s.rallies, s.rallySeconds / rallies,
        static_cast<double>(s.shots) / rallies, s.simulatedSeconds, s.realSeconds,
        s.realSeconds > 0 ? s.simulatedSeconds / s.realSeconds : 0.0, s.buttonShots, s.swipeShots,
        s.refusedSwipes, s.longestRally, s.simulatedSeconds / std::max(1, s.matches));
    *out_ << line << std::endl;
    return s.stuck || failed ? 1 : 0;
}

}  // namespace velmora::headless
