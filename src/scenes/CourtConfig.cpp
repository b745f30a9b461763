// Reading and checking assets/court.json. Every field is required; keys starting with
// "_" are notes for the designers and are skipped; any other unknown key is an error, so
// a misspelt field is caught instead of silently falling back to a default.
#include "scenes/CourtConfig.h"

#include <cmath>
#include <fstream>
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

// Words the type that was found for the "expected ..., found ..." messages. The library keeps
// integers, unsigned integers and floats as three types, but all three read as "a number" here.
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

// Reads the fields of one JSON object, remembering the dotted path for error messages
// and which keys were read, so finish() can refuse keys nobody asked for.
class FieldReader {
public:
    // Keeps pointers to the node and the file name, not copies, so both must outlive the reader.
    // The type check comes first because every later lookup relies on the node being an object.
    // The error uses path_, since the parameter `path` has already been moved from.
    FieldReader(const json& node, std::string path, const std::string& file)
        : node_(&node), path_(std::move(path)), file_(&file) {
        if (!node.is_object())
            throw CourtConfigError(*file_, path_.empty() ? "(top level)" : path_,
                                   std::string("expected an object, found ") + typeName(node));
    }

    // The root reader has an empty path, so its keys appear without a leading dot: "floorHeight"
    // at the top, but "strikers.player.rest" two levels down.
    std::string fieldPath(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }

    // Takes the complete path and adds nothing to it, so callers pass the result of fieldPath() or
    // a path they have built themselves. [[noreturn]] tells the compiler that the code after a
    // failed check is not reached.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw CourtConfigError(*file_, field, problem);
    }

    // Marks the key as used before looking it up, which is what finish() later compares against.
    // The result refers into the parsed document and is valid only as long as that document lives.
    const json& get(const std::string& key) {
        used_.insert(key);
        auto it = node_->find(key);
        if (it == node_->end()) fail(fieldPath(key), "missing");
        return *it;
    }

    float number(const std::string& key) { return numberAt(get(key), fieldPath(key)); }
    float positive(const std::string& key) {
        const float v = number(key);
        // Tested after the value has been narrowed to float, so a tiny number such as 1e-50, which
        // becomes 0 as a float, is refused as well.
        if (!(v > 0.0f)) fail(fieldPath(key), "must be greater than 0, is " + show(v));
        return v;
    }
    float nonNegative(const std::string& key) {
        const float v = number(key);
        if (v < 0.0f) fail(fieldPath(key), "must not be negative, is " + show(v));
        return v;
    }
    // Both ends are allowed: with lo = 0 and hi = 1, exactly 0 and exactly 1 pass.
    float inRange(const std::string& key, float lo, float hi) {
        const float v = number(key);
        if (v < lo || v > hi)
            fail(fieldPath(key), "must lie in " + show(lo) + ".." + show(hi) + ", is " + show(v));
        return v;
    }
    bool boolean(const std::string& key) {
        const json& j = get(key);
        if (!j.is_boolean())
            fail(fieldPath(key), std::string("expected true or false, found ") + typeName(j));
        return j.get<bool>();
    }
    Vec2 vec2(const std::string& key) { return vec2At(get(key), fieldPath(key)); }
    Vec3 vec3(const std::string& key) {
        const std::vector<float> v = fixedNumbers(get(key), fieldPath(key), 3);
        return {v[0], v[1], v[2]};
    }
    // Zero is refused along with negative edges, because a box with a zero edge encloses no
    // volume. The message names the whole field, not the single component.
    Vec3 positiveVec3(const std::string& key) {
        const Vec3 v = vec3(key);
        if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f))
            fail(fieldPath(key), "every edge must be greater than 0");
        return v;
    }
    Color color(const std::string& key) {
        const json& j = get(key);
        const std::string field = fieldPath(key);
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            fail(field,
                 std::string("expected a colour [r, g, b] or [r, g, b, a], found ") +
                     (j.is_array() ? "an array of " + std::to_string(j.size()) : typeName(j)));
        // Alpha starts at 1 and is overwritten only when a fourth entry exists, so [0.2, 0.4, 0.6]
        // becomes the opaque colour (0.2, 0.4, 0.6, 1).
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t k = 0; k < j.size(); ++k) {
            // The index goes into the path, so a bad blue channel is reported as, for example,
            // "court.lineColor[2]".
            c[k] = numberAt(j[k], field + "[" + std::to_string(k) + "]");
            if (c[k] < 0.0f || c[k] > 1.0f)
                fail(field + "[" + std::to_string(k) + "]",
                     "colour channels lie in 0..1, is " + show(c[k]));
        }
        return {c[0], c[1], c[2], c[3]};
    }
    // A list of at least `minCount` numbers.
    std::vector<float> numbers(const std::string& key, std::size_t minCount) {
        return numbersAt(get(key), fieldPath(key), minCount);
    }
    // Checks only that the value is a list. Its length and its elements are left to the caller,
    // which checks them with vec2At() or wraps each one in a FieldReader.
    const json& array(const std::string& key) {
        const json& j = get(key);
        if (!j.is_array())
            fail(fieldPath(key), std::string("expected an array, found ") + typeName(j));
        return j;
    }
    // The child starts with its own empty set of used keys, and the parent records only that `key`
    // itself was read. Each child therefore needs its own finish() call; finishing the parent does
    // not look inside it.
    FieldReader object(const std::string& key) {
        return FieldReader(get(key), fieldPath(key), *file_);
    }

    // Refuses keys that were never read (notes starting with "_" excepted).
    void finish() const {
        // Call this after the last read, because a key not yet read counts as unknown. A misspelt
        // required key is usually reported as missing by get() before this point; what is caught
        // here is a surplus key, such as one standing beside the correct spelling.
        for (auto it = node_->begin(); it != node_->end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '_') continue;
            if (!used_.count(key)) fail(fieldPath(key), "unknown field (misspelt?)");
        }
    }

    // ---- Helpers on bare values --------------------------------------------------------
    float numberAt(const json& j, const std::string& field) const {
        // Integers and floats both pass, so a designer may write 3 or 3.0. Text such as "3" in
        // quotes is refused, not converted.
        if (!j.is_number()) fail(field, std::string("expected a number, found ") + typeName(j));
        const double d = j.get<double>();
        if (!std::isfinite(d)) fail(field, "must be a finite number");
        return static_cast<float>(d);
    }
    Vec2 vec2At(const json& j, const std::string& field) const {
        const std::vector<float> v = fixedNumbers(j, field, 2);
        return {v[0], v[1]};
    }
    std::vector<float> fixedNumbers(const json& j, const std::string& field,
                                    std::size_t count) const {
        // Demands the exact length before handing over to numbersAt(), which checks only a
        // minimum. That is why vec2At() and vec3() can index the result without further checks.
        if (!j.is_array() || j.size() != count)
            fail(field, "expected " + std::to_string(count) + " numbers, found " +
                            (j.is_array() ? "an array of " + std::to_string(j.size())
                                          : std::string(typeName(j))));
        return numbersAt(j, field, count);
    }
    // Extra entries beyond `minCount` are read, checked and kept, so the result can be longer than
    // asked for. Callers that need an exact length compare it themselves or use fixedNumbers().
    std::vector<float> numbersAt(const json& j, const std::string& field,
                                 std::size_t minCount) const {
        if (!j.is_array())
            fail(field, std::string("expected an array of numbers, found ") + typeName(j));
        if (j.size() < minCount)
            fail(field, "needs at least " + std::to_string(minCount) + " entries, has " +
                            std::to_string(j.size()));
        std::vector<float> out;
        out.reserve(j.size());
        for (std::size_t k = 0; k < j.size(); ++k)
            out.push_back(numberAt(j[k], field + "[" + std::to_string(k) + "]"));
        return out;
    }

    // Stream formatting keeps small values readable: 0.0000001 prints as 1e-07, where
    // std::to_string would print 0.000000.
    static std::string show(float v) {
        std::ostringstream os;
        os << v;
        return os.str();
    }

private:
    // Neither pointer owns anything: the JSON tree belongs to parseCourtConfig(), and the file
    // name is passed down by reference from there.
    const json* node_;
    std::string path_;
    const std::string* file_;
    std::set<std::string> used_;
};

// Takes the reader by reference so that "centre" and "size" are marked as used in the caller's own
// reader. It does not call finish(), because the caller may have more keys in the same object, as
// the shot window does with its colours.
BoxVolume readBox(FieldReader& r) {
    BoxVolume b;
    b.centre = r.vec3("centre");
    b.size = r.positiveVec3("size");
    return b;
}

// Takes the reader by value, so this function owns it and finishes it. When hasOwnTint is false
// the two tint colours are not read, which means that writing them in that striker's object is
// refused by finish() as unknown fields; parse() fills them in later.
CourtConfig::Striker readStriker(FieldReader r, bool hasOwnTint) {
    CourtConfig::Striker s;
    s.rest = r.vec2("rest");
    s.hitPoint = r.vec3("hitPoint");
    {
        FieldReader zone = r.object("hitZone");
        s.hitZone = readBox(zone);
        zone.finish();
    }
    // The limits keep the launch angle off both horizontal and vertical, where a ballistic launch
    // formula degenerates: tan(0) is 0 and cos(90 degrees) is 0.
    s.shootAngle = r.inRange("shootAngle", 1.0f, 89.0f);
    s.speed_Player = r.numbers("speed_Player", CourtConfig::kSpeedEntries);
    // Goes through the whole list, including entries beyond the required 15. Zero is accepted, so
    // a level may stand still.
    for (std::size_t k = 0; k < s.speed_Player.size(); ++k)
        if (s.speed_Player[k] < 0.0f)
            r.fail(r.fieldPath("speed_Player[" + std::to_string(k) + "]"),
                   "a running speed must not be negative");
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
    // Court points are (x, z) on the floor plan, so p.y holds z here. The strict comparisons
    // refuse a point exactly on the net line, z = 0, for both halves.
    if (onOpponentHalf ? !(p.y > 0.0f) : !(p.y < 0.0f))
        r.fail(field, std::string("must lie on the ") +
                          (onOpponentHalf ? "opponent's half (z > 0)" : "player's half (z < 0)"));
    // The hall is centred on the origin, so half its size is the limit on either side: a 16 m wide
    // hall accepts |x| up to and including 8. c.hall must already be filled in when this runs.
    if (std::abs(p.x) > c.hall.width * 0.5f || std::abs(p.y) > c.hall.length * 0.5f)
        r.fail(field, "lies outside the hall");
}

// Reads the sections in an order that later checks depend on: the hall is compared with the court,
// target points are tested against the hall, and the player's tints come from the shot window.
// Moving a section ahead of one it is compared with would test it against the struct's default
// values instead of the file's. The first problem throws, so a caller receives either a complete
// config or none.
CourtConfig parse(const json& root, const std::string& file) {
    CourtConfig c;
    c.sourcePath = file;
    FieldReader r(root, "", file);

    c.floorHeight = r.number("floorHeight");
    if (!(c.floorHeight < Badminton::kStrikerHeight))
        r.fail("floorHeight",
               "must lie below the striker height 3.06, or the strikers stand underground");
    // Net and target heights use different origins: this one is absolute, like floorHeight, while
    // the net heights below are measured from the floor.
    c.targetHeight = r.number("targetHeight");
    if (!(c.targetHeight > c.floorHeight)) r.fail("targetHeight", "must lie above floorHeight");

    {
        FieldReader k = r.object("court");
        c.court.length = k.positive("length");
        c.court.width = k.positive("width");
        c.court.doublesWidth = k.positive("doublesWidth");
        // Equal widths are allowed. The order also lets the hall check below compare with
        // doublesWidth alone, as it is then known to be the larger of the two.
        if (c.court.doublesWidth < c.court.width)
            k.fail(k.fieldPath("doublesWidth"), "must not be narrower than width");
        c.court.shortServiceLine = k.positive("shortServiceLine");
        // The line is measured from the net, so it has to stay short of half the length: a 13.40 m
        // court puts the limit at 6.70 m, and 6.70 itself is refused.
        if (c.court.shortServiceLine >= c.court.length * 0.5f)
            k.fail(k.fieldPath("shortServiceLine"), "must lie inside the half court");
        c.court.doublesLongServiceLine = k.nonNegative("doublesLongServiceLine");
        c.court.lineWidth = k.positive("lineWidth");
        c.court.surface = k.color("surfaceColor");
        c.court.lines = k.color("lineColor");
        c.court.surround = k.color("surroundColor");
        k.finish();
    }
    {
        FieldReader n = r.object("net");
        c.net.heightAtPosts = n.positive("heightAtPosts");
        c.net.heightAtCentre = n.positive("heightAtCentre");
        // Equal heights are accepted and give a straight top edge. The check also keeps the rise
        // used by netTopAt() and netColliders() from being negative.
        if (c.net.heightAtCentre > c.net.heightAtPosts)
            n.fail(n.fieldPath("heightAtCentre"),
                   "a net sags: the centre cannot be higher than the posts");
        c.net.postX = n.positive("postX");
        c.net.depth = n.positive("depth");
        // The band hangs down from the top edge, so its tightest spot is the centre, where the net
        // is lowest. With 1.524 m there and a band of 0.76 m, 0.764 m stays open below it.
        if (c.net.depth > c.net.heightAtCentre)
            n.fail(n.fieldPath("depth"), "the mesh band cannot reach below the floor");
        c.net.thickness = n.positive("thickness");
        c.net.postSize = n.positive("postSize");
        c.net.mesh = n.color("meshColor");
        c.net.tape = n.color("tapeColor");
        c.net.posts = n.color("postColor");
        n.finish();
    }
    {
        FieldReader h = r.object("hall");
        c.hall.width = h.positive("width");
        c.hall.length = h.positive("length");
        c.hall.height = h.positive("height");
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
    c.landingThickness = r.positive("landingThickness");
    {
        FieldReader s = r.object("shuttle");
        c.shuttle.mass = s.positive("mass");
        c.shuttle.drag = s.nonNegative("drag");
        c.shuttle.angularDrag = s.nonNegative("angularDrag");
        c.shuttle.radius = s.positive("radius");
        c.shuttle.bounciness = s.inRange("bounciness", 0.0f, 1.0f);
        c.shuttle.friction = s.nonNegative("friction");
        c.shuttle.gravityAtStart = s.boolean("gravityAtStart");
        c.shuttle.trailTime = s.positive("trailTime");
        c.shuttle.trailWidth = s.positive("trailWidth");
        c.shuttle.debugImpulse = s.nonNegative("debugImpulse");
        c.shuttle.cork = s.color("corkColor");
        c.shuttle.feathers = s.color("featherColor");
        s.finish();
    }
    {
        // Each striker's reader is handed straight to readStriker(), which finishes it. Finishing
        // `st` here covers only the names of the strikers.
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
        // The player was read without tints of its own, so it shares the shot window's. The copy
        // has to wait until both objects have been read.
        c.player.readyToShotColor = c.shotWindow.readyToShotColor;
        c.player.defaultColor = c.shotWindow.defaultColor;
    }
    {
        const json& list = r.array("playerTargets");
        // An exact count, unlike the opponent's list, because the position in this list is the
        // index into each opponent target's factor table.
        if (list.size() != static_cast<std::size_t>(CourtConfig::kPlayerTargetCount))
            r.fail("playerTargets", "the shot tables need exactly " +
                                        std::to_string(CourtConfig::kPlayerTargetCount) +
                                        " points, found " + std::to_string(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = "playerTargets[" + std::to_string(i) + "]";
            // The element is a bare pair and not an object, so it has no keys to track, and `r`
            // serves only for the number checks and the error text.
            const Vec2 p = r.vec2At(list[i], field);
            checkPoint(r, c, p, true, field);
            c.playerTargets.push_back(p);
        }
    }
    {
        const json& list = r.array("opponentTargets");
        if (list.size() < static_cast<std::size_t>(CourtConfig::kMinOpponentTargets))
            r.fail("opponentTargets", "needs at least " +
                                          std::to_string(CourtConfig::kMinOpponentTargets) +
                                          " points (index 5 is the player's serve spot), found " +
                                          std::to_string(list.size()));
        for (std::size_t j = 0; j < list.size(); ++j) {
            // The elements are objects in a list, so each gets its own reader with the index in
            // its path; a bad point is then reported as "opponentTargets[5].point".
            FieldReader t(list[j], "opponentTargets[" + std::to_string(j) + "]", file);
            CourtConfig::OpponentTarget target;
            target.point = t.vec2("point");
            checkPoint(t, c, target.point, false, t.fieldPath("point"));
            // One factor is needed for each of the player's 15 targets: entry i belongs to
            // playerTargets[i], so reordering that list means reordering every table here too.
            target.taregetForceArray =
                t.numbers("taregetForceArray", CourtConfig::kPlayerTargetCount);
            for (std::size_t i = 0; i < target.taregetForceArray.size(); ++i)
                if (!(target.taregetForceArray[i] > 0.0f))
                    t.fail(t.fieldPath("taregetForceArray[" + std::to_string(i) + "]"),
                           "a launch factor must be greater than 0");
            t.finish();
            // The target is moved to avoid copying its factor list, and it must not be read after
            // this line.
            c.opponentTargets.push_back(std::move(target));
        }
    }
    c.opponentSpeeds = r.numbers("opponentSpeeds", CourtConfig::kSpeedEntries);
    {
        FieldReader cams = r.object("cameras");
        // Both camera readers are finished before their parent, so an unknown key inside "match"
        // is reported before "promo" is read at all.
        FieldReader m = cams.object("match");
        c.cameras.matchOffset = m.vec3("offset");
        c.cameras.matchLookAt = m.vec3("lookAt");
        c.cameras.matchFieldOfView = m.inRange("fieldOfView", 5.0f, 170.0f);
        // A fraction of the way covered per frame: 0 leaves the camera where it is, and 1 closes
        // the whole gap at once.
        c.cameras.followSpeed = m.inRange("followSpeed", 0.0f, 1.0f);
        m.finish();
        FieldReader p = cams.object("promo");
        c.cameras.promoPosition = p.vec3("position");
        c.cameras.promoLookAt = p.vec3("lookAt");
        c.cameras.promoFieldOfView = p.inRange("fieldOfView", 5.0f, 170.0f);
        p.finish();
        cams.finish();
    }
    {
        FieldReader l = r.object("light");
        c.light.direction = l.vec3("direction");
        // A zero vector has no direction and cannot be normalised. Any other length is accepted,
        // and the vector is stored as given, not scaled to unit length.
        if (c.light.direction.sqrLength() == 0.0f)
            l.fail(l.fieldPath("direction"), "must not be the zero vector");
        c.light.color = l.color("color");
        c.light.intensity = l.nonNegative("intensity");
        c.light.ambient = l.color("ambient");
        l.finish();
    }
    // Must stay the last step: every section read above has by now marked its name as used, so
    // whatever is left over at the top level is unknown.
    r.finish();
    return c;
}

}  // namespace

// ---- Derived geometry -----------------------------------------------------------------

Vec3 CourtConfig::playerTargetPosition(int i) const {
    // at() throws std::out_of_range for a bad index. A negative `i` turns into a huge unsigned
    // value in the cast and is caught the same way.
    const Vec2 p = playerTargets.at(static_cast<std::size_t>(i));
    return {p.x, targetHeight, p.y};
}

Vec3 CourtConfig::opponentTargetPosition(int j) const {
    const Vec2 p = opponentTargets.at(static_cast<std::size_t>(j)).point;
    return {p.x, targetHeight, p.y};
}

float CourtConfig::netTopAt(float x) const {
    // t runs from 0 at the centre to 1 at a post and is capped there, so beyond the posts the
    // result stays at post height. With the default sizes, x = 1.525 gives t = 0.5 and 2.16 +
    // 1.524 + 0.026 * 0.5 = 3.697. postX must not be 0, which the parser ensures.
    const float t = std::min(std::abs(x) / net.postX, 1.0f);
    return floorHeight + net.heightAtCentre + (net.heightAtPosts - net.heightAtCentre) * t;
}

std::vector<OrientedBox> CourtConfig::netColliders() const {
    // Each slab's top edge runs from the centre (x = 0) to a post; the slab reaches down
    // into the floor so nothing slips under it (a shuttle passing under the net is a
    // fault anyway, and the solid slab makes it drop on the hitter's side).
    const float rise = net.heightAtPosts - net.heightAtCentre;
    // The slab lies along the sloping edge, so its length is the hypotenuse and not postX. With
    // the defaults the rise is 0.026 over 3.05, a tilt of about 0.49 degrees.
    const float length = std::sqrt(net.postX * net.postX + rise * rise);
    const float angle = std::atan2(rise, net.postX) * engine::kRad2Deg;
    // The extra 0.2 m is what sinks the slab into the floor. With the defaults it is 1.75 m tall
    // and its lower edge ends near 1.95, below the floor top at 2.16.
    const float height = net.heightAtPosts + 0.2f;
    std::vector<OrientedBox> out;
    for (const float side : {1.0f, -1.0f}) {
        OrientedBox b;
        b.size = {length, height, net.thickness};
        // The angle changes sign with the side, so both top edges climb outwards from the centre
        // to their post instead of tilting the same way.
        b.rotation = Quat::angleAxis(side * angle, Vec3::forward());
        const Vec3 topMid{side * net.postX * 0.5f, floorHeight + net.heightAtCentre + rise * 0.5f,
                          0.0f};
        // Starts at the middle of the top edge and goes half the height down along the slab's own
        // tilted up axis. Using the world's up axis instead would shift the top edge away from the
        // line that netTopAt() describes.
        b.centre = topMid - b.rotation.rotate(Vec3::up()) * (height * 0.5f);
        out.push_back(b);
    }
    return out;
}

OrientedBox CourtConfig::floorCollider() const {
    constexpr float kThickness = 0.5f;
    OrientedBox b;
    b.size = {hall.width, kThickness, hall.length};
    // Lowered by half the thickness so that the upper face, not the middle, sits at floorHeight:
    // with 2.16 the centre is at 1.91.
    b.centre = {0.0f, floorHeight - kThickness * 0.5f, 0.0f};
    return b;
}

Quat CourtConfig::playerFacing() { return Quat::identity(); }
Quat CourtConfig::opponentFacing() { return Quat::angleAxis(180.0f, Vec3::up()); }

// ---- Loading ------------------------------------------------------------------------------

CourtConfig parseCourtConfig(const std::string& text, const std::string& sourceName) {
    // `root` has to live until parse() returns, because the readers point into it. The returned
    // config holds its own copies and does not depend on it.
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // parse_error, and out_of_range for a number no double can hold ("1e999").
        throw CourtConfigError(sourceName, "", std::string("not valid JSON: ") + e.what());
    }
    return parse(root, sourceName);
}

CourtConfig loadCourtConfig(const std::string& path) {
    // Binary mode hands the bytes to the parser as they are stored, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CourtConfigError(path, "", "cannot open the file");
    std::ostringstream text;
    // An empty file leaves the text empty, which the JSON parser then refuses, so it is reported
    // as invalid JSON and not as a file that cannot be opened.
    text << in.rdbuf();
    return parseCourtConfig(text.str(), path);
}

std::string defaultAssetDir() {
#ifdef VELMORA_ASSET_DIR
    // The macro has to expand to something a std::string can be made from, such as a quoted path.
    return VELMORA_ASSET_DIR;
#else
    // A relative path, so it is resolved against the directory the program is run from.
    return "assets";
#endif
}

std::string courtConfigPath(const std::string& assetDir) {
    // The slash is added here, so `assetDir` is expected without one at the end: "data" gives
    // "data/court.json".
    return (assetDir.empty() ? defaultAssetDir() : assetDir) + "/court.json";
}

}  // namespace velmora
