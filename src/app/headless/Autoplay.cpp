/*
 * Lets a bot play whole matches and reports how they went. run() looks up the game's objects,
 * fields and operations by name, then steps the session a frame at a time, reading rallies and
 * shots from changes in the scores and the opponent's hit counter and calling the player's shoot
 * operation when a shot is possible. A missing name or a rally that never ends stops the run with
 * 1. Where the match scene does not exist, runBareEngine() steps the engine for a fixed number of
 * frames instead.
 */
#include "app/headless/Autoplay.h"

#include <chrono>  // Required for: steady_clock, to measure the run's own speed
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

#include "app/headless/HeadlessSession.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"

namespace velmora::headless {

namespace {

// A behaviour of `object` exposing the operation `name`, or nullptr.
engine::Behaviour* behaviourWithOperation(engine::GameObject& object, const std::string& name,
                                          const engine::Operation** op) {
    // The first behaviour in component order that has the operation wins. `op` is written only on
    // success, so the caller has to start it as nullptr.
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
    // Null is accepted, so the result of a scene search can be passed in directly.
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) {
            // The table is a local, but the pointer returned is the one the behaviour put into it,
            // so it is good only while that behaviour lives. A field with the right name and
            // another type is passed over.
            engine::Fields fields;
            b->exposeFields(fields);
            for (const auto& [fieldName, ptr] : fields.entries())
                if (fieldName == name)
                    if (T* const* p = std::get_if<T*>(&ptr)) return *p;
        }
    return nullptr;
}

// Like objectField(), but for fields registered under a class, with the class in the name, as in
// "GameManager.playerScore". No scene object is needed to find them.
template <class T>
T* classField(const std::string& name) {
    for (const auto& e : engine::ClassFields::instance().entries())
        if (e.name == name && e.field)
            if (T* const* p = std::get_if<T*>(&*e.field)) return *p;
    return nullptr;
}

// What the bot reads and calls, found by name once per match.
struct Bindings {
    // The only sign that the raw pointers below have gone stale: when the player component is
    // destroyed this expires, and bind() must run again before they are used.
    std::weak_ptr<engine::Component> playerAlive;
    engine::Behaviour* player = nullptr;
    const engine::Operation* shoot = nullptr;
    const engine::Operation* restart = nullptr;
    bool* myTurn = nullptr;
    bool* readyToShot = nullptr;
    bool* isPaused = nullptr;
    int* playerScore = nullptr;
    int* opponentScore = nullptr;
    int* checkTrigValue = nullptr;  // optional: without it only the player's shots count
    engine::Rigidbody* ball = nullptr;

    // Empty when everything the bot needs is there, else what is missing.
    std::string bind(engine::Scene& scene) {
        *this = {};
        // The reset above drops what an earlier scene left, so a name not found this time is null
        // and gets reported.
        std::string missing;
        // Joins the missing names with commas, as in "Player.shoot, Player.myTurn", so one message
        // names them all.
        auto need = [&](bool ok, const char* what) {
            if (!ok) missing += (missing.empty() ? "" : ", ") + std::string(what);
        };
        engine::GameObject* playerObject = scene.find("Player");
        engine::GameObject* manager = scene.find("GameManager");
        if (playerObject) player = behaviourWithOperation(*playerObject, "shoot", &shoot);
        if (player) playerAlive = player->weak_from_this();
        if (manager) behaviourWithOperation(*manager, "restart_button", &restart);
        myTurn = objectField<bool>(playerObject, "myTurn");
        isPaused = objectField<bool>(manager, "isPaused");
        readyToShot = classField<bool>("ShotTimeActivator.readyToShot");
        playerScore = classField<int>("GameManager.playerScore");
        opponentScore = classField<int>("GameManager.opponentScore");
        checkTrigValue = objectField<int>(scene.find("Opponent"), "checkTrigValue");
        // The ball and checkTrigValue are not passed to need(), so a match can run without them;
        // run() tests both for null before use.
        if (engine::GameObject* b = scene.find("Ball")) ball = b->getComponent<engine::Rigidbody>();
        need(shoot != nullptr, "Player.shoot");
        need(myTurn != nullptr, "Player.myTurn");
        need(restart != nullptr, "GameManager.restart_button");
        need(isPaused != nullptr, "GameManager.isPaused");
        need(readyToShot != nullptr, "ShotTimeActivator.readyToShot");
        need(playerScore != nullptr && opponentScore != nullptr,
             "GameManager.playerScore/opponentScore");
        return missing;
    }
    // Watches the player alone and takes it that the other bound objects come and go with it. It
    // is false before the first bind().
    bool alive() const { return !playerAlive.expired(); }
};

const char* const kDirections[] = {"left", "straight", "right"};

}  // namespace

Autoplay::Autoplay(HeadlessSession& session, AutoplayOptions options, std::ostream& out)
    : session_(&session), options_(options), out_(&out) {}

int Autoplay::runBareEngine() {
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) session_->frame();
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The engine's whole clock, unlike run(), which subtracts the time at which its matches began.
    summary_.simulatedSeconds = session_->engine().time().time;
    summary_.realSeconds = real;
    *out_ << "autoplay: the match scene \"" << kMatchScene
          << "\" is not built in yet, so there is nothing to play; "
          << "ran the " << (session_->gameInstalled() ? "game's" : "bare") << " engine for "
          << kFrames << " frames (" << summary_.simulatedSeconds << " simulated s in "
          << real * 1000.0 << " ms)" << std::endl;
    // A scene that does not exist is not counted as a failure.
    return 0;
}

int Autoplay::run() {
    engine::Engine& engine = session_->engine();
    if (!engine.hasScene(kMatchScene)) return runBareEngine();
    if (engine.scene().name() != kMatchScene) engine.loadScene(kMatchScene);

    Bindings bind;
    if (std::string missing = bind.bind(engine.scene()); !missing.empty()) {
        *out_ << "autoplay: the match scene lacks what the bot needs: " << missing << std::endl;
        return 1;
    }
    if (!bind.checkTrigValue)
        *out_
            << "autoplay: no Opponent.checkTrigValue in the scene: counting the player's shots only"
            << std::endl;
    *out_ << "autoplay: " << options_.matches << " matches to " << kPointsToWin << ", skill "
          << options_.skill << ", seed " << options_.seed << std::endl;

    // The bot draws from a generator of its own, so its choices use up none of the game's random
    // numbers, and the same seed repeats them. The + 1 gives seed 0 a nonzero start.
    engine::Random botRandom(options_.seed * 0x9E3779B97F4A7C15ull + 1);
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = engine.time().time;

    for (int match = 1; match <= options_.matches && !summary_.stuck; ++match) {
        bind.restart->call({});
        // Read after the restart, so that putting the scores back is not taken for a point.
        int lastPlayer = *bind.playerScore;
        int lastOpponent = *bind.opponentScore;
        int lastTrig = bind.checkTrigValue ? *bind.checkTrigValue : 0;
        int matchRallies = 0;
        // The rally under way.
        int playerShots = 0;
        int opponentHits = 0;
        double rallyStart = engine.time().time;
        long rallyFrames = 0;
        // The decision for the shuttle now coming: which opponent hit it follows (-1: none yet).
        int decidedFor = -1;
        bool take = false;
        int attempts = 0;
        const char* direction = "straight";

        // restart_button must already have brought both scores below kPointsToWin, or the match
        // would end here without a frame.
        while (*bind.playerScore < kPointsToWin && *bind.opponentScore < kPointsToWin) {
            session_->frame();
            // Checked straight after the frame, since a frame may replace the scene, and before a
            // bound pointer is read again.
            if (!bind.alive()) {
                if (std::string missing = bind.bind(engine.scene()); !missing.empty()) {
                    *out_ << "autoplay: the match scene lost what the bot needs: " << missing
                          << std::endl;
                    return 1;
                }
            }
            // Only a rise counts as hits: from 3 to 5 adds two. A fall is taken as the counter
            // starting over and just becomes the new base.
            if (bind.checkTrigValue && *bind.checkTrigValue != lastTrig) {
                if (*bind.checkTrigValue > lastTrig)
                    opponentHits += *bind.checkTrigValue - lastTrig;
                lastTrig = *bind.checkTrigValue;
            }

            const int ps = *bind.playerScore;
            const int os = *bind.opponentScore;
            if (ps != lastPlayer || os != lastOpponent) {
                // A change that is not a rise of the player's score goes to the opponent.
                const bool playerWon = ps > lastPlayer;
                const double seconds = engine.time().time - rallyStart;
                ++summary_.rallies;
                ++matchRallies;
                summary_.shots += playerShots + opponentHits;
                summary_.rallySeconds += seconds;
                if (!options_.quiet) {
                    // snprintf cuts a longer line to fit the buffer.
                    char line[160];
                    std::snprintf(line, sizeof line, "rally %d: %d shots, %.1f s, %s wins, %d-%d",
                                  summary_.rallies, playerShots + opponentHits, seconds,
                                  playerWon ? "player" : "opponent", ps, os);
                    *out_ << line << '\n';
                }
                lastPlayer = ps;
                lastOpponent = os;
                playerShots = 0;
                opponentHits = 0;
                // No hit count equals -1, so the next rally's first shuttle gets a decision of its
                // own.
                decidedFor = -1;
                rallyStart = engine.time().time;
                rallyFrames = 0;
                // Skips the shot logic for this frame and goes back to the loop's test, which ends
                // the match if this was the last point.
                continue;
            }
            // Counted in frames, so a rally frozen at time scale 0 is caught too.
            if (++rallyFrames > static_cast<long>(kStuckRallySeconds * 60.0)) {
                *out_ << "autoplay: rally " << summary_.rallies + 1 << " of match " << match
                      << " stuck: no point in " << kStuckRallySeconds << " s of frames (score "
                      << ps << "-" << os << ")" << std::endl;
                summary_.stuck = true;
                break;
            }

            if (!*bind.readyToShot || !*bind.myTurn || *bind.isPaused) continue;
            // A new opponent hit means a new shuttle, so the bot decides once per shuttle and not
            // once per frame. Drawing again each frame would defeat the skill setting: at 0.5, ten
            // ready frames would give a shot 99.9% of the time.
            if (decidedFor != opponentHits) {
                decidedFor = opponentHits;
                attempts = 0;
                // A serve is the rally's first shot with the ball held, nearly still or not found.
                const bool serve = playerShots == 0 && opponentHits == 0 &&
                                   (!bind.ball || bind.ball->isKinematic() ||
                                    bind.ball->velocity().length() < 0.1f);
                // A serve is taken whatever the skill, or the rally might never begin. It draws no
                // number here, because || stops at true.
                take = serve || botRandom.value() < options_.skill;
                // The upper end of range() has to be exclusive, as kDirections has entries 0 to 2
                // only. The direction is drawn even for a shuttle the bot lets pass.
                direction = kDirections[botRandom.range(0, 3)];
            }
            // A refused shot is tried again on the next frames, as a thumb would.
            if (!take || attempts >= 3) continue;
            // After three refused calls the bot leaves this shuttle alone until the next decision
            // resets the count.
            ++attempts;
            bind.shoot->call(std::string(direction));
            // The call's result is not used: a shot counts as accepted when the game has cleared
            // one of these flags by the time it returns. Clearing `take` then prevents a second
            // shot at the same shuttle.
            if (!*bind.myTurn || !*bind.readyToShot) {
                ++playerShots;
                take = false;
            }
        }
        // Leaves before the counts below, so a stuck match is neither a played match nor a win,
        // and its log lines are kept.
        if (summary_.stuck) break;
        const bool won = *bind.playerScore >= kPointsToWin;
        ++summary_.matches;
        if (won) ++summary_.playerWins;
        *out_ << "match " << match << ": " << (won ? "player" : "opponent") << " wins "
              << *bind.playerScore << "-" << *bind.opponentScore << " in " << matchRallies
              << " rallies" << std::endl;
        // The log grows with every shot; a long run keeps only the current match's lines.
        session_->log().clear();
    }

    summary_.simulatedSeconds = engine.time().time - gameStart;
    summary_.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const Summary& s = summary_;
    // At least 1, so a run without any rally prints means of 0 instead of dividing by zero.
    const double rallies = std::max(1, s.rallies);
    char line[400];
    std::snprintf(
        line, sizeof line,
        "summary: %d matches, player won %d, %d rallies, mean rally %.2f s, %.2f shots per rally, "
        "%.1f simulated s in %.3f real s (%.0f simulated s per real s)",
        s.matches, s.playerWins, s.rallies, s.rallySeconds / rallies,
        static_cast<double>(s.shots) / rallies, s.simulatedSeconds, s.realSeconds,
        s.realSeconds > 0 ? s.simulatedSeconds / s.realSeconds : 0.0);
    *out_ << line << std::endl;
    return s.stuck ? 1 : 0;
}

}  // namespace velmora::headless
