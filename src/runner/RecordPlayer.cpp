/*
 * Replays a match record: it refuses one made with other tuning data unless forced, starts a
 * session from the recorded settings and walks the events in order. Before each event the session
 * runs frames until its count reaches the event's; then the event goes to the input queue, the
 * device, a button or a ScenarioRunner working on the same session. After the last event it runs
 * on to the end frame and hashes the state through that runner's dump.
 */
#include "runner/RecordPlayer.h"

#include <ostream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "runner/ScenarioRunner.h"
#include "runner/StateHash.h"
#include "scenes/CourtConfig.h"

namespace velmora::headless {

RecordPlayer::RecordPlayer(std::string name, Options options, std::ostream& out, std::ostream& err)
    : name_(std::move(name)), options_(options), out_(&out), err_(&err) {}

// All values come from the record except memoryStore, which keeps the saved values in memory;
// echoLog is left to play(), being a choice of the replay and not of the recorded run.
SessionOptions RecordPlayer::sessionOptions(const MatchRecord& record) {
    SessionOptions s;
    s.seed = record.seed;
    s.memoryMB = record.memoryMB;
    s.screenWidth = record.screenWidth;
    s.screenHeight = record.screenHeight;
    s.platform = record.platform;
    s.boot = record.boot;
    s.ads = record.ads;
    s.memoryStore = true;
    s.initialPrefs = record.prefs;
    return s;
}

int RecordPlayer::playFile(const std::string& path) {
    MatchRecord record;
    try {
        record = MatchRecord::load(path);
    } catch (const RecordError& e) {
        *err_ << name_ << (e.line() > 0 ? ":" + std::to_string(e.line()) : std::string())
              << ": error: " << e.what() << "\n";
        return kBadRecord;
    }
    return play(record);
}

int RecordPlayer::play(const MatchRecord& record) {
    const std::string tuning = StateHash::hex(StateHash::tuningHash(defaultAssetDir()));
    if (record.tuning != tuning) {
        if (!options_.force) {
            *err_ << name_ << ": error: the record was made with other tuning data (its tuning "
                  << record.tuning << ", this game's " << tuning
                  << "); --force plays it anyway, most likely to another end\n";
            return kBadRecord;
        }
        *err_ << name_ << ": warning: other tuning data (record " << record.tuning << ", this game "
              << tuning << "), played as --force asks\n";
    }
    SessionOptions s = sessionOptions(record);
    s.echoLog = options_.echoLog;
    HeadlessSession session(s);
    if (!session.gameInstalled()) {
        *err_ << name_ << ": error: the game cannot start (see above)\n";
        return kBadRecord;
    }
    // Recorded commands run as script lines of the record, so errors name its lines.
    std::ostringstream ignored;
    ScenarioRunner runner(session, name_, ignored, *err_);
    // An event of frame 5 is applied once five frames have run, so the next frame is the first to
    // see it; events sharing a frame run none between them. A quit has to end the loop too, since
    // the count may then never reach its target.
    auto runTo = [&session](std::int64_t frame) {
        while (session.engine().time().frameCount < frame && !session.quitRequested())
            session.frame();
    };
    for (const MatchRecord::Event& e : record.events) {
        runTo(e.frame);
        // Fetched anew for each event, because a recorded restart may have put another engine in
        // the session.
        engine::Engine& engine = session.engine();
        engine::Input& input = engine.input();
        switch (e.kind) {
            case MatchRecord::Kind::Touch:
                input.queueTouch(e.id, e.phase, {e.x, e.y});
                break;
            case MatchRecord::Kind::Button:
                input.queueMouseButton(e.id, e.down);
                break;
            case MatchRecord::Kind::Pointer:
                input.queueMousePosition({e.x, e.y});
                break;
            case MatchRecord::Kind::Key:
                input.queueKey(e.text, e.down);
                break;
            case MatchRecord::Kind::Text:
                input.queueText(e.text);
                break;
            case MatchRecord::Kind::Step:
                session.advance(e.x);
                break;
            case MatchRecord::Kind::Screen:
                engine.device().screenWidth = e.id;
                engine.device().screenHeight = e.other;
                engine.device().platform = e.text;
                break;
            case MatchRecord::Kind::Script:
                // A failed expectation ends the replay just as a script error does; runLine has
                // printed the message by then.
                if (runner.runLine(e.text, e.line) != ScenarioRunner::kOk) return kBadRecord;
                break;
            case MatchRecord::Kind::Click: {
                engine::GameObject* object = engine.scene().find(e.text);
                engine::Button* button = object && !object->isDestroyed()
                                             ? object->getComponent<engine::Button>()
                                             : nullptr;
                if (!button) {
                    *err_ << name_ << ":" << e.line << ": error: no button '" << e.text
                          << "' to click\n";
                    return kBadRecord;
                }
                button->onClick.invoke();
                break;
            }
        }
    }
    runTo(record.endFrame);
    // The runner's dump is rebound on a restart, so it reads the engine now running.
    hash_ = StateHash::hex(StateHash::ofState(runner.stateDump().build()));
    *out_ << "state-hash " << hash_ << std::endl;
    return kOk;
}

}  // namespace velmora::headless
