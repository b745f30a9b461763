#pragma once
// The state of a running engine as one JSON object, for `dump` and `expect`:
//   time (game seconds), timeScale, frame, realTime, scene, quit (the game asked to end
//   the program), device {memoryMB, ...},
//   active    object name -> own active flag, for every named object
//   positions object name -> {"x","y","z"} world position
//   texts     object name -> text of its Text or TextMesh
//   fields    "Object.field" -> value of every exposed field of every behaviour, and
//             "Class.field" -> value of every registered class-wide field
//   prefs     key -> stored value
//   events    analytics events in order (from a provider hook; [] without one)
//   log       every log line's text in order; logErrors: the error lines alone
// Names that occur more than once (objects sharing a name, or an object with two texts)
// hold an array of the values in creation order instead of one value. Values are never
// arrays themselves, so an array always means a shared name.
// Floats are written with the shortest text that reads back as the same float (0.3, not
// 0.30000001192092896). Vec2, Vec3 and Color fields become {"x","y"(,"z")} and {"r","g","b","a"}.
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace velmora::engine {
class Engine;
class LogSink;
}  // namespace velmora::engine

namespace velmora::headless {

class StateDump {
public:
    using EventsProvider = std::function<nlohmann::json()>;

    // Reads `engine` (and the log lines of `log` when given); both must outlive the dump.
    explicit StateDump(engine::Engine& engine, const engine::LogSink* log = nullptr);

    // The analytics service hands its events over here; the provider returns a JSON array.
    void setEventsProvider(EventsProvider provider) { events_ = std::move(provider); }

    nlohmann::json build() const;
    // Only the top-level key `section` (one of kSections) of the whole state: what an
    // expectation on one value needs, without the cost of the rest.
    nlohmann::json build(std::string_view section) const;
    // Only what a path into `section` can reach: in the sections keyed by name (active,
    // positions, texts, fields) just the keys `rest` (the path after the section) starts
    // with. A path found here is found in the whole state with the same value (its longest
    // fitting key is among them); where it is not found, build(section) tells why.
    nlohmann::json build(std::string_view section, std::string_view rest) const;
    static constexpr const char* kSections[] = {
        "time",      "timeScale", "frame",  "realTime", "scene",  "quit", "device",   "active",
        "positions", "texts",     "fields", "prefs",    "events", "log",  "logErrors"};
    static bool isSection(std::string_view name);
    // Reads `engine` from now on (after the session started a new run).
    void rebind(engine::Engine& engine) { engine_ = &engine; }

    // Adds `value` under `key`; a second value for the same key turns it into an array.
    static void addNamed(nlohmann::json& object, const std::string& key, nlohmann::json value);
    // A float as the JSON number with the shortest decimal text that reads back the same.
    static nlohmann::json number(float value);

private:
    engine::Engine* engine_ = nullptr;
    const engine::LogSink* log_ = nullptr;
    EventsProvider events_;
};

}  // namespace velmora::headless
