/*
 * Reads a running engine into one JSON object, one top-level key per section. The shorter build
 * calls end in the two-argument one, where an empty section name asks for the whole state and an
 * empty rest sets no limit on names. Nothing is kept between calls: a build walks the engine again
 * and copies the values out. Sections in which names can repeat collect their values through
 * addNamed.
 */
#include "runner/StateDump.h"

#include <charconv>  // Required for: std::to_chars, std::from_chars
#include <cmath>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ads/AdsModule.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace velmora::headless {

using nlohmann::json;

namespace {

json vec(engine::Vec3 v) {
    return {{"x", StateDump::number(v.x)},
            {"y", StateDump::number(v.y)},
            {"z", StateDump::number(v.z)}};
}

json fieldValue(const engine::FieldPtr& field) {
    // The variant holds pointers, so the value is read at the moment of the call. The last branch
    // takes the types not named above it and needs r, g, b and a: a new field type without them
    // does not compile until it gets its own branch.
    return std::visit(
        [](auto* p) -> json {
            using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                          std::is_same_v<T, std::string>) {
                return *p;
            } else if constexpr (std::is_same_v<T, float>) {
                return StateDump::number(*p);
            } else if constexpr (std::is_same_v<T, engine::Vec2>) {
                return {{"x", StateDump::number(p->x)}, {"y", StateDump::number(p->y)}};
            } else if constexpr (std::is_same_v<T, engine::Vec3>) {
                return vec(*p);
            } else {
                return {{"r", StateDump::number(p->r)},
                        {"g", StateDump::number(p->g)},
                        {"b", StateDump::number(p->b)},
                        {"a", StateDump::number(p->a)}};
            }
        },
        field);
}

}  // namespace

StateDump::StateDump(engine::Engine& engine, const engine::LogSink* log)
    : engine_(&engine), log_(log) {}

json StateDump::number(float value) {
    // NaN and infinity skip the text step and stay floating-point numbers, so StateQuery::matches
    // can still test for NaN. Once dumped as text, nlohmann/json writes them as null.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32] = {};
    // Without a precision, to_chars writes the shortest text that identifies the float. Reading it
    // as a double gives the double nearest to that text: 0.1f becomes 0.1, where a plain cast
    // gives 0.10000000149011612.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double out = 0.0;
    std::from_chars(buf, res.ptr, out);
    return out;
}

void StateDump::addNamed(json& object, const std::string& key, json value) {
    auto it = object.find(key);
    if (it == object.end()) {
        object[key] = std::move(value);
    } else if (it->is_array()) {
        // An array here counts as the list of earlier values, so a value that is itself an array
        // must not be stored first: later ones would be appended into it.
        it->push_back(std::move(value));
    } else {
        // The old value is moved out before *it is overwritten. Values 1, 2 and 3 for one key go
        // from 1 to [1,2] to [1,2,3].
        json both = json::array({std::move(*it), std::move(value)});
        *it = std::move(both);
    }
}

json StateDump::build() const { return build({}); }

json StateDump::build(std::string_view section) const { return build(section, {}); }

bool StateDump::isSection(std::string_view name) {
    for (const char* section : kSections)
        if (name == section) return true;
    return false;
}

json StateDump::build(std::string_view only, std::string_view rest) const {
    engine::Engine& e = *engine_;
    const engine::GameTime& t = e.time();
    // A name that is not a section matches nothing below, so build returns an empty object for it
    // and reports no error.
    const auto want = [&](std::string_view section) { return only.empty() || only == section; };
    // Whether the path's rest goes on past `key`; whether it can go through `key` at all
    // (every key can without a rest).
    const auto past = [&](std::string_view key) {
        // The size test comes first and keeps the index in range. For the rest "Ball.y", key
        // "Ball" passes because a dot follows, while "Bal" fails because 'l' follows.
        return rest.size() > key.size() && rest.substr(0, key.size()) == key &&
               rest[key.size()] == '.';
    };
    // More than one key can fit: for "A.B.x" both "A" and "A.B" are kept, and StateQuery::find
    // then takes the longer.
    const auto fits = [&](std::string_view key) {
        return rest.empty() || rest == key || past(key);
    };
    json s = json::object();
    if (want("time")) s["time"] = t.time;
    if (want("timeScale")) s["timeScale"] = number(t.timeScale);
    if (want("frame")) s["frame"] = t.frameCount;
    if (want("realTime")) s["realTime"] = t.realtimeSinceStartup;
    if (want("scene")) s["scene"] = e.scene().name();
    if (want("quit")) s["quit"] = e.quitRequested();
    if (want("device")) {
        const engine::DeviceInfo& d = e.device();
        s["device"] = {{"memoryMB", d.memoryMB},
                       {"screenWidth", d.screenWidth},
                       {"screenHeight", d.screenHeight},
                       {"platform", d.platform}};
    }

    if (want("active") || want("positions") || want("texts")) {
        json active = json::object();
        json positions = json::object();
        json texts = json::object();
        for (const auto& obj : e.scene().objects()) {
            // Inactive objects stay in, destroyed ones are left out. Unnamed ones are skipped, as
            // StateQuery::find passes over empty keys.
            if (obj->isDestroyed() || obj->name().empty() || !fits(obj->name())) continue;
            if (want("active")) addNamed(active, obj->name(), obj->activeSelf());
            if (want("positions"))
                addNamed(positions, obj->name(), vec(obj->transform().position()));
            if (!want("texts")) continue;
            for (const engine::Text* text : obj->getComponents<engine::Text>())
                addNamed(texts, obj->name(), text->text);
            for (const engine::TextMesh* text : obj->getComponents<engine::TextMesh>())
                addNamed(texts, obj->name(), text->text);
        }
        if (want("active")) s["active"] = std::move(active);
        if (want("positions")) s["positions"] = std::move(positions);
        if (want("texts")) s["texts"] = std::move(texts);
    }

    if (want("fields")) {
        json fields = json::object();
        for (engine::Behaviour* b : e.scene().behaviours()) {
            if (!b->hasOwner() || b->isDestroyed() || b->gameObject().name().empty()) continue;
            // "Object.field" fits only a rest that goes on past the object's name.
            const std::string& owner = b->gameObject().name();
            if (!rest.empty() && !past(owner)) continue;
            engine::Fields exposed;
            b->exposeFields(exposed);
            for (const auto& [name, field] : exposed.entries()) {
                std::string key = owner + "." + name;
                // Two objects called Ball that each expose speed end up as an array under
                // "Ball.speed".
                if (fits(key)) addNamed(fields, key, fieldValue(field));
            }
        }
        // Class-wide fields go into the same object after the behaviours' fields, so a key used by
        // both holds an array with the class-wide value last.
        for (const auto& entry : engine::ClassFields::instance().entries())
            if (entry.field && fits(entry.name))
                addNamed(fields, entry.name, fieldValue(*entry.field));
        s["fields"] = std::move(fields);
    }

    if (want("prefs")) {
        json prefs = json::object();
        // No structured binding here: the web build's clang cannot capture one in a lambda.
        for (const auto& keyValue : e.prefs().snapshot()) {
            const std::string& key = keyValue.first;
            const engine::PrefValue& value = keyValue.second;
            if (const float* f = std::get_if<float>(&value))
                prefs[key] = number(*f);
            else
                std::visit([&](const auto& v) { prefs[key] = v; }, value);
        }
        s["prefs"] = std::move(prefs);
    }

    if (want("events")) {
        // A set provider replaces the ads module's list completely, even when it returns an empty
        // array. With neither, the array stays empty.
        json events = json::array();
        if (events_)
            events = events_();
        else if (engine::AdsModule* ads = engine::adsOf(e))
            for (const std::string& name : ads->localAnalytics().events()) events.push_back(name);
        s["events"] = std::move(events);
    }

    // Without a log sink the wanted keys are still present, as empty arrays.
    if (want("log") || want("logErrors")) {
        json log = json::array();
        json errors = json::array();
        if (log_) {
            for (const engine::LogLine& line : log_->lines()) {
                if (want("log")) log.push_back(line.text);
                if (want("logErrors") && line.level == engine::LogLevel::Error)
                    errors.push_back(line.text);
            }
        }
        if (want("log")) s["log"] = std::move(log);
        if (want("logErrors")) s["logErrors"] = std::move(errors);
    }
    return s;
}

}  // namespace velmora::headless
