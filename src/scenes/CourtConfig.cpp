// Reading and checking assets/court.json. Every field is required; keys starting with
// "_" are notes for the designers and are skipped; any other unknown key is an error, so
// a misspelt field is caught instead of silently falling back to a default.
#include "scenes/CourtConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "match/Badminton.h"

namespace velmora {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

CourtConfigError::CourtConfigError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? std::string() : field + ": ") + problem),
      file_(std::move(file)),
      field_(std::move(field)) {}

namespace {

const char* typeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// The range a number of the file must lie in, both ends included.
struct Range {
    double lo = 0.0;
    double hi = 0.0;
};

constexpr double kMaxLength = CourtConfig::kMaxLength;
constexpr Range kLength{CourtConfig::kMinLength, kMaxLength};  // sizes, metres
constexpr Range kDistance{0.0, kMaxLength};                    // may be zero
constexpr Range kPlace{-kMaxLength, kMaxLength};               // coordinates, offsets
constexpr Range kUnit{0.0, 1.0};                               // colour channels, fractions
constexpr Range kAngle{1.0, 89.0};                             // launch angles, degrees
constexpr Range kFieldOfView{5.0, 170.0};                      // degrees
constexpr Range kMass{0.0001, 100.0};                          // kg
constexpr Range kDrag{0.0, 100.0};                             // 1/s
constexpr Range kFriction{0.0, 10.0};
constexpr Range kSeconds{0.001, 60.0};
constexpr Range kImpulse{0.0, 100.0};    // N s
constexpr Range kRunSpeed{0.0, 100.0};   // m/s
constexpr Range kFactor{0.001, 100.0};   // launch factors
constexpr Range kIntensity{0.0, 100.0};  // light
constexpr std::size_t kMaxList = CourtConfig::kMaxListEntries;

std::string show(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Reads the fields of one JSON object, remembering the dotted path for error messages
// and which keys were read, so finish() can refuse keys nobody asked for.
class FieldReader {
public:
    FieldReader(const json& node, std::string path, const std::string& file)
        : node_(&node), path_(std::move(path)), file_(&file) {
        if (!node.is_object())
            throw CourtConfigError(*file_, path_.empty() ? "(top level)" : path_,
                                   std::string("expected an object, found ") + typeName(node));
    }

    std::string fieldPath(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw CourtConfigError(*file_, field, problem);
    }

    const json& get(const std::string& key) {
        used_.insert(key);
        auto it = node_->find(key);
        if (it == node_->end()) fail(fieldPath(key), "missing");
        return *it;
    }

    float number(const std::string& key, Range range) {
        return numberAt(get(key), fieldPath(key), range);
    }
    bool boolean(const std::string& key) {
        const json& j = get(key);
        if (!j.is_boolean())
            fail(fieldPath(key), std::string("expected true or false, found ") + typeName(j));
        return j.get<bool>();
    }
    Vec2 vec2(const std::string& key, Range range) {
        return vec2At(get(key), fieldPath(key), range);
    }
    Vec3 vec3(const std::string& key, Range range) {
        const std::vector<float> v = fixedNumbers(get(key), fieldPath(key), 3, range);
        return {v[0], v[1], v[2]};
    }
    // A box's edges: the error names the whole size, as the designer thinks of it.
    Vec3 sizeVec3(const std::string& key) {
        constexpr Range kAnyFinite{-std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::max()};
        const Vec3 v = vec3(key, kAnyFinite);
        for (const float edge : {v.x, v.y, v.z})
            if (!(edge >= kLength.lo && edge <= kLength.hi))
                fail(fieldPath(key), "every edge must be between " + show(kLength.lo) + " and " +
                                         show(kLength.hi) + ", got " + show(edge));
        return v;
    }
    Color color(const std::string& key) {
        const json& j = get(key);
        const std::string field = fieldPath(key);
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            fail(field,
                 std::string("expected a colour [r, g, b] or [r, g, b, a], found ") +
                     (j.is_array() ? "an array of " + std::to_string(j.size()) : typeName(j)));
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t k = 0; k < j.size(); ++k)
            c[k] = numberAt(j[k], field + "[" + std::to_string(k) + "]", kUnit);
        return {c[0], c[1], c[2], c[3]};
    }
    // A list of `minCount` to 64 numbers, each in `range`.
    std::vector<float> numbers(const std::string& key, std::size_t minCount, Range range) {
        return numbersAt(get(key), fieldPath(key), minCount, range);
    }
    // An array of `minCount` to `maxCount` entries.
    const json& array(const std::string& key, std::size_t minCount, std::size_t maxCount) {
        const json& j = get(key);
        if (!j.is_array())
            fail(fieldPath(key), std::string("expected an array, found ") + typeName(j));
        checkCount(j, fieldPath(key), minCount, maxCount);
        return j;
    }
    FieldReader object(const std::string& key) {
        return FieldReader(get(key), fieldPath(key), *file_);
    }

    // Refuses keys that were never read (notes starting with "_" excepted).
    void finish() const {
        for (auto it = node_->begin(); it != node_->end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '_') continue;
            if (!used_.count(key)) fail(fieldPath(key), "unknown field (misspelt?)");
        }
    }

    // ---- Helpers on bare values --------------------------------------------------------
    // The range is checked on the file's double, before it is narrowed to a float, so a
    // value beyond float range never turns into an infinity.
    float numberAt(const json& j, const std::string& field, Range range) const {
        if (!j.is_number()) fail(field, std::string("expected a number, found ") + typeName(j));
        const double d = j.get<double>();
        if (!std::isfinite(d)) fail(field, "must be a finite number");
        if (!(d >= range.lo && d <= range.hi))
            fail(field, "must be between " + show(range.lo) + " and " + show(range.hi) + ", got " +
                            show(d));
        return static_cast<float>(d);
    }
    Vec2 vec2At(const json& j, const std::string& field, Range range) const {
        const std::vector<float> v = fixedNumbers(j, field, 2, range);
        return {v[0], v[1]};
    }
    std::vector<float> fixedNumbers(const json& j, const std::string& field, std::size_t count,
                                    Range range) const {
        if (!j.is_array() || j.size() != count)
            fail(field, "expected " + std::to_string(count) + " numbers, found " +
                            (j.is_array() ? "an array of " + std::to_string(j.size())
                                          : std::string(typeName(j))));
        return numbersAt(j, field, count, range);
    }
    std::vector<float> numbersAt(const json& j, const std::string& field, std::size_t minCount,
                                 Range range) const {
        if (!j.is_array())
            fail(field, std::string("expected an array of numbers, found ") + typeName(j));
        checkCount(j, field, minCount, std::max(minCount, kMaxList));
        std::vector<float> out;
        out.reserve(j.size());
        for (std::size_t k = 0; k < j.size(); ++k)
            out.push_back(numberAt(j[k], field + "[" + std::to_string(k) + "]", range));
        return out;
    }
    void checkCount(const json& j, const std::string& field, std::size_t minCount,
                    std::size_t maxCount) const {
        if (j.size() < minCount)
            fail(field, "needs at least " + std::to_string(minCount) + " entries, has " +
                            std::to_string(j.size()));
        if (j.size() > maxCount)
            fail(field, "holds at most " + std::to_string(maxCount) + " entries, has " +
                            std::to_string(j.size()));
    }

private:
    const json* node_;
    std::string path_;
    const std::string* file_;
    std::set<std::string> used_;
};

BoxVolume readBox(FieldReader& r) {
    BoxVolume b;
    b.centre = r.vec3("centre", kPlace);
    b.size = r.sizeVec3("size");
    return b;
}

CourtConfig::Striker readStriker(FieldReader r, bool hasOwnTint) {
    CourtConfig::Striker s;
    s.rest = r.vec2("rest", kPlace);
    s.hitPoint = r.vec3("hitPoint", kPlace);
    {
        FieldReader zone = r.object("hitZone");
        s.hitZone = readBox(zone);
        zone.finish();
    }
    s.shootAngle = r.number("shootAngle", kAngle);
    s.speed_Player = r.numbers("speed_Player", CourtConfig::kSpeedEntries, kRunSpeed);
    s.body = r.color("bodyColor");
    if (hasOwnTint) {
        s.readyToShotColor = r.color("readyToShotColor");
        s.defaultColor = r.color("defaultColor");
    }
    s.trailStart = r.color("trailStart");
    s.trailEnd = r.color("trailEnd");
    r.finish();
    return s;
}

// The two halves: a point of the player's list must lie beyond the net (z > 0), one of
// the opponent's list on the player's side (z < 0), both inside the hall.
void checkPoint(const FieldReader& r, const CourtConfig& c, Vec2 p, bool onOpponentHalf,
                const std::string& field) {
    if (onOpponentHalf ? !(p.y > 0.0f) : !(p.y < 0.0f))
        r.fail(field, std::string("must lie on the ") +
                          (onOpponentHalf ? "opponent's half (z > 0)" : "player's half (z < 0)"));
    if (std::abs(p.x) > c.hall.width * 0.5f || std::abs(p.y) > c.hall.length * 0.5f)
        r.fail(field, "lies outside the hall");
}

CourtConfig parse(const json& root, const std::string& file) {
    CourtConfig c;
    c.sourcePath = file;
    FieldReader r(root, "", file);

    c.floorHeight = r.number("floorHeight", kPlace);
    if (!(c.floorHeight < Badminton::kStrikerHeight))
        r.fail("floorHeight",
               "must lie below the striker height 3.06, or the strikers stand underground");
    c.targetHeight = r.number("targetHeight", kPlace);
    if (!(c.targetHeight > c.floorHeight)) r.fail("targetHeight", "must lie above floorHeight");

    {
        FieldReader k = r.object("court");
        c.court.length = k.number("length", kLength);
        c.court.width = k.number("width", kLength);
        c.court.doublesWidth = k.number("doublesWidth", kLength);
        if (c.court.doublesWidth < c.court.width)
            k.fail(k.fieldPath("doublesWidth"), "must not be narrower than width");
        c.court.shortServiceLine = k.number("shortServiceLine", kLength);
        if (c.court.shortServiceLine >= c.court.length * 0.5f)
            k.fail(k.fieldPath("shortServiceLine"), "must lie inside the half court");
        c.court.doublesLongServiceLine = k.number("doublesLongServiceLine", kDistance);
        c.court.lineWidth = k.number("lineWidth", kLength);
        c.court.surface = k.color("surfaceColor");
        c.court.lines = k.color("lineColor");
        c.court.surround = k.color("surroundColor");
        k.finish();
    }
    {
        FieldReader n = r.object("net");
        c.net.heightAtPosts = n.number("heightAtPosts", kLength);
        c.net.heightAtCentre = n.number("heightAtCentre", kLength);
        if (c.net.heightAtCentre > c.net.heightAtPosts)
            n.fail(n.fieldPath("heightAtCentre"),
                   "a net sags: the centre cannot be higher than the posts");
        c.net.postX = n.number("postX", kLength);
        c.net.depth = n.number("depth", kLength);
        if (c.net.depth > c.net.heightAtCentre)
            n.fail(n.fieldPath("depth"), "the mesh band cannot reach below the floor");
        c.net.thickness = n.number("thickness", kLength);
        c.net.postSize = n.number("postSize", kLength);
        c.net.mesh = n.color("meshColor");
        c.net.tape = n.color("tapeColor");
        c.net.posts = n.color("postColor");
        n.finish();
    }
    {
        FieldReader h = r.object("hall");
        c.hall.width = h.number("width", kLength);
        c.hall.length = h.number("length", kLength);
        c.hall.height = h.number("height", kLength);
        if (c.hall.width <= c.court.doublesWidth)
            h.fail(h.fieldPath("width"), "the hall must be wider than the court");
        if (c.hall.length <= c.court.length)
            h.fail(h.fieldPath("length"), "the hall must be longer than the court");
        c.hall.floor = h.color("floorColor");
        c.hall.walls = h.color("wallColor");
        c.hall.stands = h.color("standColor");
        c.hall.ceiling = h.color("ceilingColor");
        h.finish();
    }
    c.landingThickness = r.number("landingThickness", kLength);
    {
        FieldReader s = r.object("shuttle");
        c.shuttle.mass = s.number("mass", kMass);
        c.shuttle.drag = s.number("drag", kDrag);
        c.shuttle.angularDrag = s.number("angularDrag", kDrag);
        c.shuttle.radius = s.number("radius", kLength);
        c.shuttle.bounciness = s.number("bounciness", kUnit);
        c.shuttle.friction = s.number("friction", kFriction);
        c.shuttle.gravityAtStart = s.boolean("gravityAtStart");
        c.shuttle.trailTime = s.number("trailTime", kSeconds);
        c.shuttle.trailWidth = s.number("trailWidth", kLength);
        c.shuttle.debugImpulse = s.number("debugImpulse", kImpulse);
        c.shuttle.cork = s.color("corkColor");
        c.shuttle.feathers = s.color("featherColor");
        s.finish();
    }
    {
        FieldReader st = r.object("strikers");
        c.player = readStriker(st.object("player"), false);
        c.opponent = readStriker(st.object("opponent"), true);
        st.finish();
    }
    {
        FieldReader w = r.object("shotWindow");
        c.shotWindow.volume = readBox(w);
        c.shotWindow.readyToShotColor = w.color("readyToShotColor");
        c.shotWindow.defaultColor = w.color("defaultColor");
        w.finish();
        c.player.readyToShotColor = c.shotWindow.readyToShotColor;
        c.player.defaultColor = c.shotWindow.defaultColor;
    }
    {
        const json& list = r.array("playerTargets", 0, kMaxList);
        if (list.size() != static_cast<std::size_t>(CourtConfig::kPlayerTargetCount))
            r.fail("playerTargets", "the shot tables need exactly " +
                                        std::to_string(CourtConfig::kPlayerTargetCount) +
                                        " points, found " + std::to_string(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = "playerTargets[" + std::to_string(i) + "]";
            const Vec2 p = r.vec2At(list[i], field, kPlace);
            checkPoint(r, c, p, true, field);
            c.playerTargets.push_back(p);
        }
    }
    {
        const json& list = r.array("opponentTargets", 0, kMaxList);
        if (list.size() < static_cast<std::size_t>(CourtConfig::kMinOpponentTargets))
            r.fail("opponentTargets", "needs at least " +
                                          std::to_string(CourtConfig::kMinOpponentTargets) +
                                          " points (index 5 is the player's serve spot), found " +
                                          std::to_string(list.size()));
        for (std::size_t j = 0; j < list.size(); ++j) {
            FieldReader t(list[j], "opponentTargets[" + std::to_string(j) + "]", file);
            CourtConfig::OpponentTarget target;
            target.point = t.vec2("point", kPlace);
            checkPoint(t, c, target.point, false, t.fieldPath("point"));
            target.taregetForceArray =
                t.numbers("taregetForceArray", CourtConfig::kPlayerTargetCount, kFactor);
            t.finish();
            c.opponentTargets.push_back(std::move(target));
        }
    }
    c.opponentSpeeds = r.numbers("opponentSpeeds", CourtConfig::kSpeedEntries, kRunSpeed);
    {
        FieldReader cams = r.object("cameras");
        FieldReader m = cams.object("match");
        c.cameras.matchOffset = m.vec3("offset", kPlace);
        c.cameras.matchLookAt = m.vec3("lookAt", kPlace);
        c.cameras.matchFieldOfView = m.number("fieldOfView", kFieldOfView);
        c.cameras.followSpeed = m.number("followSpeed", kUnit);
        m.finish();
        FieldReader p = cams.object("promo");
        c.cameras.promoPosition = p.vec3("position", kPlace);
        c.cameras.promoLookAt = p.vec3("lookAt", kPlace);
        c.cameras.promoFieldOfView = p.number("fieldOfView", kFieldOfView);
        p.finish();
        cams.finish();
    }
    {
        FieldReader l = r.object("light");
        c.light.direction = l.vec3("direction", kPlace);
        if (c.light.direction.sqrLength() == 0.0f)
            l.fail(l.fieldPath("direction"), "must not be the zero vector");
        c.light.color = l.color("color");
        c.light.intensity = l.number("intensity", kIntensity);
        c.light.ambient = l.color("ambient");
        l.finish();
    }
    r.finish();
    return c;
}

}  // namespace

// ---- Derived geometry -----------------------------------------------------------------

Vec3 CourtConfig::playerTargetPosition(int i) const {
    const Vec2 p = playerTargets.at(static_cast<std::size_t>(i));
    return {p.x, targetHeight, p.y};
}

Vec3 CourtConfig::opponentTargetPosition(int j) const {
    const Vec2 p = opponentTargets.at(static_cast<std::size_t>(j)).point;
    return {p.x, targetHeight, p.y};
}

float CourtConfig::netTopAt(float x) const {
    const float t = std::min(std::abs(x) / net.postX, 1.0f);
    return floorHeight + net.heightAtCentre + (net.heightAtPosts - net.heightAtCentre) * t;
}

std::vector<OrientedBox> CourtConfig::netColliders() const {
    // Each slab's top edge runs from the centre (x = 0) to a post; the slab reaches down
    // into the floor so nothing slips under it (a shuttle passing under the net is a
    // fault anyway, and the solid slab makes it drop on the hitter's side).
    const float rise = net.heightAtPosts - net.heightAtCentre;
    const float length = std::sqrt(net.postX * net.postX + rise * rise);
    const float angle = std::atan2(rise, net.postX) * engine::kRad2Deg;
    const float height = net.heightAtPosts + 0.2f;
    std::vector<OrientedBox> out;
    for (const float side : {1.0f, -1.0f}) {
        OrientedBox b;
        b.size = {length, height, net.thickness};
        b.rotation = Quat::angleAxis(side * angle, Vec3::forward());
        const Vec3 topMid{side * net.postX * 0.5f, floorHeight + net.heightAtCentre + rise * 0.5f,
                          0.0f};
        b.centre = topMid - b.rotation.rotate(Vec3::up()) * (height * 0.5f);
        out.push_back(b);
    }
    return out;
}

OrientedBox CourtConfig::floorCollider() const {
    constexpr float kThickness = 0.5f;
    OrientedBox b;
    b.size = {hall.width, kThickness, hall.length};
    b.centre = {0.0f, floorHeight - kThickness * 0.5f, 0.0f};
    return b;
}

Quat CourtConfig::playerFacing() { return Quat::identity(); }
Quat CourtConfig::opponentFacing() { return Quat::angleAxis(180.0f, Vec3::up()); }

// ---- Loading ------------------------------------------------------------------------------

namespace {

// Follows the reader through the text to say in which field it stopped: the reader gives
// up on a number too large for a double (1e400) before any value exists, so the dotted
// path is rebuilt from the keys and array places it has passed.
class FieldTracker : public nlohmann::json_sax<json> {
public:
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        value();
        frames_.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }
    bool end_object() override {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        value();
        frames_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string& lastToken, const json::exception&) override {
        token_ = lastToken;
        for (std::size_t k = 0; k < frames_.size(); ++k) {
            const Frame& f = frames_[k];
            if (f.isArray) {
                // Outer arrays hold the value being read; the innermost one failed on
                // the entry after those it has begun.
                const std::size_t index = k + 1 < frames_.size() ? f.begun - 1 : f.begun;
                field_ += "[" + std::to_string(index) + "]";
            } else {
                field_ += (field_.empty() ? "" : ".") + f.key;
            }
        }
        return false;
    }
    const std::string& field() const { return field_; }
    const std::string& token() const { return token_; }

private:
    struct Frame {
        bool isArray = false;
        std::size_t begun = 0;  // array entries begun so far
        std::string key;        // the object's key being read
    };
    bool value() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().begun;
        return true;
    }
    std::vector<Frame> frames_;
    std::string field_;
    std::string token_;  // the text the reader stopped on
};

// Follows the reader through `text` to where it stops.
FieldTracker trackReading(const std::string& text) {
    FieldTracker tracker;
    try {
        json::sax_parse(text, &tracker);
    } catch (const json::exception&) {
        // The tracker asks the reader to stop, so nothing is thrown; if it were, the
        // path so far is still the best guess.
    }
    return tracker;
}

}  // namespace

CourtConfig parseCourtConfig(const std::string& text, const std::string& sourceName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::out_of_range& e) {
        // A number beyond double range (1e400, -1e999): name its field.
        const FieldTracker stop = trackReading(text);
        throw CourtConfigError(sourceName, stop.field(),
                               "must be a finite number, got " +
                                   (stop.token().empty() ? std::string(e.what()) : stop.token()));
    } catch (const json::exception& e) {
        throw CourtConfigError(sourceName, "", std::string("not valid JSON: ") + e.what());
    }
    try {
        return parse(root, sourceName);
    } catch (const json::exception& e) {
        // The checks above ask before they read, so this means a check is missing; the
        // file is still refused with its name rather than ending the program.
        throw CourtConfigError(sourceName, "", std::string("unreadable value: ") + e.what());
    }
}

CourtConfig loadCourtConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CourtConfigError(path, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseCourtConfig(text.str(), path);
}

std::string defaultAssetDir() {
    // The environment may point a run at another asset folder (a test's spoilt court).
    if (const char* dir = std::getenv("VELMORA_ASSET_DIR"); dir && *dir) return dir;
#ifdef VELMORA_ASSET_DIR
    return VELMORA_ASSET_DIR;
#else
    return "assets";
#endif
}

std::string courtConfigPath(const std::string& assetDir) {
    return (assetDir.empty() ? defaultAssetDir() : assetDir) + "/court.json";
}

}  // namespace velmora
