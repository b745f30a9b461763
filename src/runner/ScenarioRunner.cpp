/*
 * Runs script commands against a headless session, either a whole script or one line at a time for
 * a replay. Text is parsed into commands, each is checked against an earlier quit, noted in the
 * session's match record if it acts outside the input, and then carried out by execute(). A failed
 * expectation comes back as false, while a command that cannot be carried out throws ScriptError,
 * which run() and runLine() turn into a message and an exit code. The line of the quit, the count
 * of held expectations and the state dump are shared between commands, and a restart has to bring
 * the dump and the quit line up to date.
 */
#include "runner/ScenarioRunner.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/ads/AdsModule.h"
#include "platform/prefs/Preferences.h"
#include "runner/HeadlessSession.h"
#include "runner/MatchRecord.h"
#include "runner/ScriptError.h"
#include "runner/ScriptParser.h"
#include "runner/StateHash.h"
#include "runner/StateQuery.h"

namespace velmora::headless {

using nlohmann::json;

namespace {

// Indent -1 keeps the JSON on one line, and the replace handler puts a substitute character for
// invalid UTF-8, where the default handler would throw in the middle of a dump.
std::string dumpText(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Frames of 1/60 s that cover `seconds` of real time. The parser keeps `seconds` within an
// hour, so the count fits easily in 64 bits; a value that slipped past it is refused here
// rather than converted (a huge or non-finite double has no integer value).
std::int64_t framesFor(const ScriptCommand& cmd) {
    const double seconds = cmd.numbers[0];
    // Written as a negated range so that NaN is refused too: each comparison with it is false,
    // which makes the whole condition true.
    if (!(seconds >= 0.0 && seconds <= ScriptParser::kMaxWaitSeconds))
        throw ScriptError(cmd.line, "wait: SECONDS out of range");
    // Part of a frame counts as a whole one: 0.01 s is 0.6 frames and runs 1. The small
    // subtraction keeps a product that lands a rounding error above 30 from becoming 31; for 0 s
    // the result is still 0.
    return static_cast<std::int64_t>(std::ceil(seconds * 60.0 - 1e-6));
}

}  // namespace

// Session and streams are kept as pointers, so they must outlive the runner. The dump is bound to
// the engine the session has now, which is why a restart must rebind it.
ScenarioRunner::ScenarioRunner(HeadlessSession& session, std::string scriptName, std::ostream& out,
                               std::ostream& err)
    : session_(&session),
      scriptName_(std::move(scriptName)),
      out_(&out),
      err_(&err),
      dump_(session.engine(), &session.log()),
      ui_(session) {}

int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *err_ << scriptName_ << ": error: cannot read the script file\n";
        return kScriptError;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return run(text.str());
}

int ScenarioRunner::run(std::string_view source) {
    std::vector<ScriptCommand> commands;
    try {
        // The whole source is parsed before the first command runs, so a syntax error on the last
        // line leaves the session untouched.
        commands = ScriptParser::parse(source);
    } catch (const ScriptError& e) {
        *err_ << scriptName_ << ":" << e.line() << ": error: " << e.what() << "\n";
        return kScriptError;
    }
    for (const ScriptCommand& cmd : commands) {
        try {
            checkRunning(cmd);
            const bool held = execute(cmd);
            // Only the first quit is noted, 0 meaning none so far. The check follows execute(), so
            // the command during which the game quit is finished, and checkRunning() judges those
            // after it.
            if (quitLine_ == 0 && session_->quitRequested()) {
                quitLine_ = cmd.line;
                *err_ << scriptName_ << ":" << cmd.line
                      << ": the game quit; no frame runs after this one\n";
            }
            if (!held) {
                printRecentLog();
                return kExpectationFailed;
            }
        } catch (const ScriptError& e) {
            *err_ << scriptName_ << ":" << e.line() << ": error: " << e.what() << "\n";
            printRecentLog();
            return kScriptError;
        }
    }
    *err_ << scriptName_ << ": ok: " << commands.size() << " commands, " << expectationsPassed_
          << " expectations held, " << session_->engine().time().frameCount << " frames\n";
    return kOk;
}

// Unlike run(), this prints neither the recent log, a quit notice nor a summary; the caller
// decides what a failure means. A line that holds no command counts as done.
int ScenarioRunner::runLine(std::string_view text, int line) {
    try {
        const std::optional<ScriptCommand> cmd = ScriptParser::parseLine(line, text);
        if (!cmd) return kOk;
        checkRunning(*cmd);
        const bool held = execute(*cmd);
        if (quitLine_ == 0 && session_->quitRequested()) quitLine_ = cmd->line;
        return held ? kOk : kExpectationFailed;
    } catch (const ScriptError& e) {
        *err_ << scriptName_ << ":" << e.line() << ": error: " << e.what() << "\n";
        return kScriptError;
    }
}

void ScenarioRunner::record(const ScriptCommand& cmd) const {
    MatchRecord* record = session_->record();
    if (!record || !actsOutsideInput(cmd.verb)) return;
    // Called before the command is carried out, so the frame count is the one at which it takes
    // effect; for a restart that is the count before the new run begins.
    record->addScript(session_->engine().time().frameCount,
                      cmd.verb == Verb::Restart ? "restart" : cmd.source);
}

void ScenarioRunner::printRecentLog() const {
    const std::vector<engine::LogLine> lines = session_->log().lines();
    if (lines.empty()) return;
    // Sizes are compared before subtracting because they are unsigned: a log shorter than the
    // limit would otherwise wrap round to a huge start index.
    const std::size_t first = lines.size() > kRecentLogLines ? lines.size() - kRecentLogLines : 0;
    *err_ << scriptName_ << ": the last " << lines.size() - first << " of " << lines.size()
          << " log lines:\n";
    for (std::size_t i = first; i < lines.size(); ++i) *err_ << "  " << lines[i].text << "\n";
}

engine::GameObject& ScenarioRunner::findObject(const ScriptCommand& cmd,
                                               const std::string& name) const {
    // An object can still be found by name after its destruction, so it is tested as well and
    // reported as unknown.
    engine::GameObject* object = session_->engine().scene().find(name);
    if (!object || object->isDestroyed())
        throw ScriptError(cmd.line, "unknown object '" + name + "'");
    return *object;
}

// After a quit the state and the log can still be read, but anything that needs a running game
// throws. Restart is let through because it clears quitLine_, after which all verbs work again.
void ScenarioRunner::checkRunning(const ScriptCommand& cmd) const {
    if (quitLine_ == 0) return;
    switch (cmd.verb) {
        case Verb::Expect:
        case Verb::ExpectLog:
        case Verb::Dump:
        case Verb::Restart:
            return;
        default:
            throw ScriptError(cmd.line,
                              "the game quit at line " + std::to_string(quitLine_) +
                                  ": only expect, expect-log, dump and restart may follow");
    }
}

// Both numeric branches dereference the conversion unchecked, so the text must already be known to
// read as a number of that type. A type other than int or float is stored as a string.
void ScenarioRunner::setPref(const ScriptCommand& cmd) {
    engine::Preferences& prefs = session_->engine().prefs();
    if (cmd.valueType == "int")
        prefs.setInt(cmd.name, static_cast<int>(*ScriptParser::toInteger(cmd.text)));
    else if (cmd.valueType == "float")
        prefs.setFloat(cmd.name, static_cast<float>(*ScriptParser::toNumber(cmd.text)));
    else
        prefs.setString(cmd.name, cmd.text);
}

bool ScenarioRunner::execute(const ScriptCommand& cmd) {
    engine::Engine& engine = session_->engine();
    record(cmd);
    switch (cmd.verb) {
        case Verb::Wait:
            // The frame count is worked out once, before the first frame: wait 0.5 gives 30
            // frames. A range error therefore throws before any of them runs.
            for (std::int64_t i = framesFor(cmd); i > 0; --i) session_->frame();
            return true;
        case Verb::Frames:
            for (std::int64_t i = 0; i < cmd.count; ++i) session_->frame();
            return true;
        case Verb::Call:
            call(cmd);
            return true;
        case Verb::Press: {
            engine::GameObject& object = findObject(cmd, cmd.object);
            // An empty reason means the button can be pressed; otherwise the reason becomes the
            // error text and nothing is pressed.
            if (std::string why = ui_.whyNotPressable(object); !why.empty())
                throw ScriptError(cmd.line, "press: " + why);
            ui_.press(object);
            return true;
        }
        case Verb::Tap:
        case Verb::Swipe: {
            engine::GameObject& object = findObject(cmd, cmd.object);
            if (std::string why = ui_.whyNoScreenPlace(object); !why.empty())
                throw ScriptError(cmd.line, (cmd.verb == Verb::Tap ? "tap: " : "swipe: ") + why);
            if (cmd.verb == Verb::Tap)
                ui_.tap(object);
            else
                ui_.swipe(object, cmd.numbers[0], cmd.numbers[1], cmd.numbers[2]);
            return true;
        }
        case Verb::Touch: {
            // Any name but down and move ends the touch. The finger is always 0, and no frame runs
            // here, so the touch waits in the queue for a later command that runs one.
            const engine::TouchPhase phase = cmd.name == "down"   ? engine::TouchPhase::Began
                                             : cmd.name == "move" ? engine::TouchPhase::Moved
                                                                  : engine::TouchPhase::Ended;
            engine.input().queueTouch(
                0, phase, {static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])});
            return true;
        }
        case Verb::Key:
            // Press and release are queued for separate frames, so the key stays down for one
            // whole frame; the command moves the game on by two.
            engine.input().queueKey(cmd.name, true);
            session_->frame();
            engine.input().queueKey(cmd.name, false);
            session_->frame();
            return true;
        case Verb::Type:
            // As a keyboard types: the text reaches the focused field in the next frame.
            engine.input().queueText(cmd.text);
            session_->frame();
            return true;
        case Verb::Place: {
            engine::GameObject& object = findObject(cmd, cmd.object);
            object.transform().setPosition({static_cast<float>(cmd.numbers[0]),
                                            static_cast<float>(cmd.numbers[1]),
                                            static_cast<float>(cmd.numbers[2])});
            // A body keeps its motion when its transform is set, so both velocities are cleared to
            // make it start at rest in the new place.
            if (engine::Rigidbody* body = object.getComponent<engine::Rigidbody>()) {
                body->setVelocity({});
                body->setAngularVelocity({});
            }
            return true;
        }
        case Verb::SetMemory:
            engine.device().memoryMB = static_cast<int>(cmd.count);
            return true;
        case Verb::Seed:
            engine.random().seed(static_cast<std::uint64_t>(cmd.count));
            return true;
        case Verb::Log:
            session_->log().setEcho(cmd.count != 0);
            return true;
        case Verb::Load:
            // Checked first so that a wrong name is reported with its script line.
            if (!engine.hasScene(cmd.object))
                throw ScriptError(cmd.line, "unknown scene '" + cmd.object + "'");
            engine.loadScene(cmd.object);
            return true;
        case Verb::Spawn:
            engine.scene().createObject(cmd.object);
            return true;
        case Verb::Dump:
            *out_ << dumpText(dump_.build()) << std::endl;
            return true;
        case Verb::StateHash:
            *out_ << "state-hash " << StateHash::hex(StateHash::ofState(dump_.build()))
                  << std::endl;
            return true;
        case Verb::Expect:
            return expect(cmd);
        case Verb::ExpectLog:
            return expectLog(cmd);
        case Verb::SetPref:
            setPref(cmd);
            return true;
        // Without an ads module the command does nothing and still counts as done.
        case Verb::SetAds:
            // On top of the settings in force; later requests follow them.
            if (engine::AdsModule* ads = engine::adsOf(engine))
                ads->backend().setConfig(
                    engine::AdConfig::parse(cmd.text, ads->backend().config()));
            return true;
        case Verb::Restart:
            session_->restart();
            // The session may now hold another engine, so the dump must follow it, and the
            // reference taken at the top of this method must not be used from here on. The count
            // of held expectations runs on across restarts.
            dump_.rebind(session_->engine());
            quitLine_ = 0;
            return true;
    }
    return true;
}

// Goes through the object's behaviours in component order and calls the first operation of that
// name; a later behaviour with the same name is not reached. The operations of those passed over
// are gathered for the error message.
void ScenarioRunner::call(const ScriptCommand& cmd) {
    engine::GameObject& object = findObject(cmd, cmd.object);
    std::string known;
    for (const auto& component : object.components()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
        if (!behaviour) continue;
        const engine::Operations& ops = behaviour->operations();
        if (const engine::Operation* op = ops.find(cmd.name)) {
            // Converted outside the try block, so a bad argument stops the script as a script
            // error, while an exception from the operation itself only gives a warning.
            const engine::OpArg arg = convertArgument(cmd, op->kind);
            try {
                op->call(arg);
            } catch (const std::exception& e) {
                // As for a button's listener: the failure is logged and the game goes on.
                engine::logError("exception in call " + cmd.object + "." + cmd.name + ": " +
                                 e.what());
                *err_ << scriptName_ << ":" << cmd.line << ": warning: " << cmd.object << "."
                      << cmd.name << " threw: " << e.what() << "\n";
            }
            return;
        }
        std::string names;
        for (const auto& [name, unused] : ops.all()) names += (names.empty() ? "" : " ") + name;
        // Builds a list such as "A: start stop; B: none", one entry for each behaviour.
        known += (known.empty() ? "" : "; ") + std::string(behaviour->typeName()) + ": " +
                 (names.empty() ? "none" : names);
    }
    throw ScriptError(
        cmd.line,
        "object '" + cmd.object + "' has no operation '" + cmd.name + "' (" +
            (known.empty() ? std::string("it has no behaviours") : "operations: " + known) + ")");
}

engine::OpArg ScenarioRunner::convertArgument(const ScriptCommand& cmd,
                                              engine::ArgKind kind) const {
    const std::string target = cmd.object + "." + cmd.name;
    switch (kind) {
        case engine::ArgKind::None:
            if (!cmd.text.empty())
                throw ScriptError(cmd.line, target + " takes no argument, got '" + cmd.text + "'");
            return {};
        case engine::ArgKind::Int: {
            // Lets an operation with an integer argument be called with true or false, passed as 1
            // and 0.
            if (cmd.text == "true") return 1;
            if (cmd.text == "false") return 0;
            const auto v = ScriptParser::toInteger(cmd.text);
            // The parsed integer is wider than int, so the range is tested before the cast:
            // 3000000000 is refused and not cut down to another number.
            if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
                throw ScriptError(cmd.line, target + " takes an integer, got '" + cmd.text + "'");
            return static_cast<int>(*v);
        }
        case engine::ArgKind::Float: {
            const auto v = ScriptParser::toNumber(cmd.text);
            if (!v) throw ScriptError(cmd.line, target + " takes a number, got '" + cmd.text + "'");
            return static_cast<float>(*v);
        }
        case engine::ArgKind::String:
            return cmd.text;
        case engine::ArgKind::Object:
            if (cmd.text.empty()) throw ScriptError(cmd.line, target + " takes an object name");
            // The operation gets a pointer to the scene's own object, looked up at the moment of
            // the call; an unknown or destroyed one throws.
            return &findObject(cmd, cmd.text);
    }
    return {};
}

bool ScenarioRunner::expect(const ScriptCommand& cmd) {
    // The keys of its section the path can go through are all it can read; when it is not
    // found there, the whole section (or for an unknown one the whole state) is read again,
    // so the message lists every key.
    const std::string_view path = cmd.name;
    // For "a.b.c" the section is "a" and the rest "b.c". Without a dot the section is the whole
    // path and the rest is empty.
    const std::size_t dot = path.find('.');
    const std::string_view section = path.substr(0, dot);
    const std::string_view rest =
        dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    const bool known = StateDump::isSection(section);
    json state = known ? dump_.build(section, rest) : dump_.build();
    StateQuery::Lookup found = StateQuery::find(state, cmd.name);
    if (!found.value && known) {
        state = dump_.build(section);
        // The lookup is repeated because the state it was made on has just been replaced; its
        // problem text now comes from the full section.
        found = StateQuery::find(state, cmd.name);
    }
    if (!found.value) {
        *err_ << scriptName_ << ":" << cmd.line << ": expect failed: " << cmd.name << ": "
              << found.problem << "\n";
        return false;
    }
    if (!StateQuery::matches(*found.value, cmd.text)) {
        *err_ << scriptName_ << ":" << cmd.line << ": expect failed: " << cmd.name << ": expected "
              << cmd.text << ", actual " << dumpText(*found.value) << "\n";
        return false;
    }
    // Counted only when the expectation holds, for the summary line at the end of run().
    ++expectationsPassed_;
    return true;
}

// Searches the log as it stands and runs no frame, so a message that is still to come needs a wait
// before this command.
bool ScenarioRunner::expectLog(const ScriptCommand& cmd) {
    if (session_->log().contains(cmd.text)) {
        ++expectationsPassed_;
        return true;
    }
    *err_ << scriptName_ << ":" << cmd.line << ": expect failed: no log line contains '" << cmd.text
          << "'\n";
    return false;
}

}  // namespace velmora::headless
