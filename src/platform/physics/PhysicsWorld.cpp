// The physics world: body and shape records, the fixed step (integration, swept solid
// contact, trigger and contact bookkeeping) and ray casts.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>  // Required for: std::sort, std::merge, std::clamp
#include <cmath>      // Required for: std::isfinite
#include <cstring>    // Required for: std::memcmp
#include <iterator>   // Required for: std::back_inserter
#include <limits>     // Required for: std::numeric_limits
#include <string>     // Required for: std::string, std::to_string

#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsMath.h"

namespace velmora::engine {

using physics::Aabb;
using physics::Separation;
using physics::ShapeGeometry;
using physics::SweepSpan;

namespace {

// Trigger sweeps: a span edge this close to a path piece's end counts as that end, so a
// body going on from one piece to the next inside a trigger does not flicker out and in.
constexpr float kTimeTolerance = 1e-5f;
// A start-of-move contact only blocks when the move goes into it at least this steeply
// (cosine); a shallower move is swept instead, so sliding along a floor keeps going.
constexpr float kApproachCosine = 1e-4f;
// How much a scan's box is grown before its hits are kept (see KeptScan), metres: what a fast
// shuttle covers in two steps (the fewest instructions in a match's autoplay).
constexpr float kKeptScanMargin = 1.0f;

void warn(const std::string& text) { logWarning("physics: " + text); }

// Bit for bit, not by value: -0 and 0 differ, and a NaN equals itself.
bool sameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }
bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Stable, in place and without a buffer: a step's events are few, and std::stable_sort
// would allocate one every step.
template <class T, class Less>
void insertionSort(std::vector<T>& items, Less less) {
    // Ascending by `less`. The comparison is strict, so items that compare equal keep the order
    // they were appended in; for trigger events this keeps an Exit ahead of a re-Enter of the same
    // pair at the same time.
    for (std::size_t i = 1; i < items.size(); ++i) {
        // A copy, because the shifting loop below overwrites slot i before the item is put back in
        // its final place.
        T moving = items[i];
        std::size_t j = i;
        for (; j > 0 && less(moving, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = moving;
    }
}

// Brings a caller's record into the ranges the step relies on, so that integrateVelocity can
// divide by the mass and by 1 + dt * drag without further checks.
BodyDef sanitized(BodyDef def) {
    def.rotation = physics::normalizedQuat(def.rotation);
    // Written as a negated comparison so that a NaN mass is caught as well as zero and negative
    // ones.
    if (!(def.mass > 0.0f)) {
        warn("body mass must be > 0, got " + std::to_string(def.mass) + "; using 1");
        def.mass = 1.0f;
    }
    // The zero comes first on purpose: std::max returns its first argument when the comparison is
    // false, so a NaN drag becomes 0 too.
    def.drag = std::max(0.0f, def.drag);
    def.angularDrag = std::max(0.0f, def.angularDrag);
    return def;
}

// The shape counterpart of the body version: sizes and friction are raised to at least 0,
// bounciness is held to 0..1, and the rotation is normalised because refreshShape multiplies and
// rotates with it.
ShapeDef sanitized(ShapeDef def) {
    def.rotation = physics::normalizedQuat(def.rotation);
    def.halfExtents = {std::max(0.0f, def.halfExtents.x), std::max(0.0f, def.halfExtents.y),
                       std::max(0.0f, def.halfExtents.z)};
    def.radius = std::max(0.0f, def.radius);
    def.height = std::max(0.0f, def.height);
    def.bounciness = std::clamp(def.bounciness, 0.0f, 1.0f);
    def.friction = std::max(0.0f, def.friction);
    // raycast shifts its 32-bit mask right by the layer, and a shift of 32 or more is undefined,
    // so the limit has to hold for each stored shape.
    if (def.layer > 31) {
        warn("shape layer must be 0..31, got " + std::to_string(def.layer) + "; using 31");
        def.layer = 31;
    }
    return def;
}

}  // namespace

// ---- Records and lookups ------------------------------------------------------------

const PhysicsWorld::Body* PhysicsWorld::missingBody(BodyId id, const char* op) const {
    // Handles are one-based slot numbers: value 1 is bodies_[0], which leaves 0 free for "no
    // body". A handle that fails the check is logged under the caller's name `op` and gives null;
    // the public methods turn that into a no-op or a default result.
    if (!VELMORA_ASSERT(contains(id), "a live body handle")) {
        warn(std::string(op) + ": unknown body handle " + std::to_string(id.value));
        return nullptr;
    }
    return &bodies_[id.value - 1];
}

const PhysicsWorld::Shape* PhysicsWorld::missingShape(ShapeId id, const char* op) const {
    if (!VELMORA_ASSERT(contains(id), "a live shape handle")) {
        warn(std::string(op) + ": unknown shape handle " + std::to_string(id.value));
        return nullptr;
    }
    return &shapes_[id.value - 1];
}

std::size_t PhysicsWorld::bodyCount() const { return liveBodies_; }
std::size_t PhysicsWorld::shapeCount() const { return liveShapes_; }

// Whether the shape takes part in the simulation at all. A disabled body switches off its shapes
// through this test without touching their own flags, so enabling the body again brings back just
// those that were enabled themselves.
bool PhysicsWorld::shapeActive(const Shape& s) const {
    return s.alive && s.def.enabled && (s.body == kNone || bodies_[s.body].def.enabled);
}

// Whether the step moves this body. Asleep, kinematic or disabled bodies stay put; the first two
// still act as obstacles through isObstacleFor, while a disabled one drops out through
// shapeActive.
bool PhysicsWorld::bodyMoves(std::uint32_t i) const {
    const Body& b = bodies_[i];
    return b.alive && b.def.enabled && !b.def.isKinematic && !b.sleeping;
}

// Solids that can block the given body: statics and the shapes of bodies that are not moving. Two
// moving bodies do not block each other, so stepping one body never has to push another.
bool PhysicsWorld::isObstacleFor(const Shape& s, std::uint32_t bodyIndex) const {
    return !s.def.isTrigger && s.body != bodyIndex && shapeActive(s) &&
           (s.body == kNone || !bodyMoves(s.body));
}

// The shape's world geometry from its def and its body's pose: the frame is the body's pose
// times the shape's own, and the centre sits at the def's offset in that frame. The parts
// that only turn with the rotation are worked out when it changes (see Shape::posed).
void PhysicsWorld::refreshShape(Shape& s) {
    // The rotation that decides whether the turned parts must be rebuilt: the shape's own for a
    // static, the body's for a shape on a body. In the second case a change of the shape's own
    // rotation goes unnoticed here, so whoever changes it must clear `posed`.
    const Quat turn = s.body == kNone ? s.def.rotation : bodies_[s.body].def.rotation;
    const bool reposed = !s.posed || !sameBits(turn, s.posedTurn);
    if (reposed) {
        Quat frameRot = s.def.rotation;
        s.bodyOffset = {};
        if (s.body != kNone) {
            const BodyDef& b = bodies_[s.body].def;
            s.bodyOffset = b.rotation.rotate(s.def.position);
            frameRot = b.rotation * s.def.rotation;
        }
        s.centreOffset = frameRot.rotate(s.def.centre);
        switch (s.def.type) {
            case ShapeType::Sphere:
                // Each geometry is built around the origin; the world centre is filled in further
                // down, so a move without a turn costs just a few additions.
                s.geometry = ShapeGeometry::sphere({}, s.def.radius);
                break;
            case ShapeType::Capsule:
                s.geometry = ShapeGeometry::capsule({}, frameRot, s.def.radius, s.def.height);
                break;
            case ShapeType::Box:
                s.geometry = ShapeGeometry::box({}, frameRot, s.def.halfExtents);
                break;
        }
        s.extent = s.geometry.extent();
        s.posedTurn = turn;
        s.posed = true;
    }
    const Vec3 framePos =
        s.body == kNone ? s.def.position : bodies_[s.body].def.position + s.bodyOffset;
    const Vec3 centre = framePos + s.centreOffset;
    // The same geometry as before (a body lying where it came to rest) keeps its stamp, so the
    // trigger pairs that found it overlapping need not test it again.
    if (reposed || !sameBits(centre, s.geometry.centre)) s.stamp = ++lastStamp_;
    // Assigned after the comparison above, which needs the old centre to tell whether the shape
    // has moved.
    s.geometry.centre = centre;
    s.bounds = {s.geometry.centre - s.extent, s.geometry.centre + s.extent};
    // Shapes on bodies have an unbounded box in the scan lists and are merged into tree results by
    // index, so their movement needs no update there. With a stale tree the next build reads
    // s.bounds anyway.
    if (s.body != kNone || staticTreeStale_) return;
    if (scanning_) {
        // Only the scan lists are read while scanning: the tree's boxes wait for its next build.
        if (!scanListsStale_) {
            // A static sits in two lists, the one for its kind and the one for all shapes, and
            // each keeps its own slot number. Both boxes must change together, or queries with
            // different filters would disagree about where the shape is.
            const int kind =
                static_cast<int>(s.def.isTrigger ? Statics::Triggers : Statics::Solids);
            const int all = static_cast<int>(Statics::All);
            // The old box has to be read before it is overwritten: the kept-scan check below
            // compares the sides before and after the move.
            const Aabb was = scanLists_[kind][s.kindSlot].box;
            scanLists_[kind][s.kindSlot].box = s.bounds;
            scanLists_[all][s.allSlot].box = s.bounds;
            // Kept hits stay right while the static stays on the same side of their box.
            for (const int k : {kind, all}) {
                // A kept scan holds the shapes whose boxes overlap its grown box. A static that
                // moves from outside to outside, or from inside to inside, leaves that set
                // unchanged; crossing the border in either direction forces a new scan.
                KeptScan& kept = keptScans_[k];
                if (kept.valid && kept.box.overlaps(was) != kept.box.overlaps(s.bounds))
                    kept.valid = false;
            }
        }
        return;
    }
    // Works out the index from the address, so `s` must be an element of shapes_ and not a copy.
    const auto index = static_cast<std::uint32_t>(&s - shapes_.data());
    (s.def.isTrigger ? staticTriggers_ : staticSolids_).update(index, s.bounds);
}

// Broad phase shared by solid contact, triggers and ray casts. The result is a superset in
// ascending index order: it may hold shapes outside `box`, disabled ones, and shapes on bodies of
// either kind, so callers test bounds, activity and isTrigger themselves. The returned reference
// points at a reused buffer, which a later call may refill.
const std::vector<std::uint32_t>& PhysicsWorld::gatherCandidates(const Aabb& box,
                                                                 Statics wanted) const {
    if (staticTreeStale_) [[unlikely]]
        buildStaticTrees();
    if (scanning_) [[likely]] {
        if (scanListsStale_) [[unlikely]]
            buildScanLists();
        // The kept hits are complete only for boxes lying wholly inside the kept box, so this
        // tests containment and not overlap. A box that sticks out on one side could miss a shape
        // there and is scanned afresh.
        const KeptScan& kept = keptScans_[static_cast<int>(wanted)];
        const Aabb& k = kept.box;
        if (kept.valid && k.min.x <= box.min.x && k.min.y <= box.min.y && k.min.z <= box.min.z &&
            box.max.x <= k.max.x && box.max.y <= k.max.y && box.max.z <= k.max.z)
            return kept.shapes;
        return rescan(box, wanted);
    }
    return queryTrees(box, wanted);
}

void PhysicsWorld::buildStaticTrees() const {
    std::vector<physics::StaticTree::Item> solids;
    std::vector<physics::StaticTree::Item> triggers;
    // Disabled statics are put in as well. Enabling a shape marks nothing stale, so leaving them
    // out here would keep them missing after they are switched on again.
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        if (s.alive && s.body == kNone)
            (s.def.isTrigger ? triggers : solids).push_back({i, s.bounds});
    }
    staticSolids_.build(std::move(solids));
    staticTriggers_.build(std::move(triggers));
    staticTreeStale_ = false;
    // Scanning needs both trees to agree, since one scan list serves the "all" filter across
    // solids and triggers.
    scanning_ = staticSolids_.scanned() && staticTriggers_.scanned();
    // The set of statics or their kinds may have changed, so the old slots and lists no longer
    // apply; they are built again when next asked for.
    scanListsStale_ = true;
}

const std::vector<std::uint32_t>& PhysicsWorld::rescan(const Aabb& box, Statics wanted) const {
    KeptScan& kept = keptScans_[static_cast<int>(wanted)];
    // Keeps the hits for a larger box than the one asked for, so that the following queries of a
    // body moving nearby fall inside it and need no scan.
    kept.box = box.expanded(kKeptScanMargin);
    kept.shapes.clear();
    for (const ScanEntry& e : scanLists_[static_cast<int>(wanted)])
        if (e.box.overlaps(kept.box)) kept.shapes.push_back(e.shape);
    kept.valid = true;
    return kept.shapes;
}

const std::vector<std::uint32_t>& PhysicsWorld::queryTrees(const Aabb& box, Statics wanted) const {
    candidates_.clear();
    treeHits_.clear();
    if (wanted != Statics::Triggers) staticSolids_.query(box, treeHits_);
    if (wanted != Statics::Solids) staticTriggers_.query(box, treeHits_);
    // std::merge needs both inputs sorted, and movingShapes_ is kept ascending. The ascending
    // result matters to callers too: moveBody settles ties by it and depenetrate does a binary
    // search in it.
    std::sort(treeHits_.begin(), treeHits_.end());
    std::merge(treeHits_.begin(), treeHits_.end(), movingShapes_.begin(), movingShapes_.end(),
               std::back_inserter(candidates_));
    return candidates_;
}

void PhysicsWorld::buildScanLists() const {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Shapes on bodies get this box, which passes the overlap test of a scan wherever they are.
    // They can then move without any change to the lists or the kept hits.
    const Aabb everywhere{{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}};
    for (std::vector<ScanEntry>& list : scanLists_) list.clear();
    std::vector<ScanEntry>& solids = scanLists_[static_cast<int>(Statics::Solids)];
    std::vector<ScanEntry>& triggers = scanLists_[static_cast<int>(Statics::Triggers)];
    std::vector<ScanEntry>& all = scanLists_[static_cast<int>(Statics::All)];
    for (std::uint32_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        if (!s.alive) continue;
        if (s.body != kNone) {
            // Entered in both kind lists whatever isTrigger says, so setTrigger on a body's shape
            // does not have to rebuild anything; the callers check the flag.
            solids.push_back({everywhere, i});
            triggers.push_back({everywhere, i});
            all.push_back({everywhere, i});
            continue;
        }
        std::vector<ScanEntry>& own = s.def.isTrigger ? triggers : solids;
        // Written through a const world: the slots are the lists' own bookkeeping.
        Shape& slots = const_cast<Shape&>(s);
        // Slots are taken before the entries are pushed, so each equals the index the entry will
        // get. With statics solid, trigger, solid as shapes 0, 1 and 2, shape 2 gets kindSlot 1
        // among the solids and allSlot 2.
        slots.kindSlot = static_cast<std::uint32_t>(own.size());
        slots.allSlot = static_cast<std::uint32_t>(all.size());
        own.push_back({s.bounds, i});
        all.push_back({s.bounds, i});
    }
    scanListsStale_ = false;
    // Kept hits were filtered from the old lists and may name shapes that have gone or lack new
    // ones.
    for (KeptScan& kept : keptScans_) kept.valid = false;
}

void PhysicsWorld::forgetMovingShape(std::uint32_t shapeIndex) {
    scanListsStale_ = true;
    // Relies on movingShapes_ being ascending; an index that is not in the list is left alone.
    const auto it = std::lower_bound(movingShapes_.begin(), movingShapes_.end(), shapeIndex);
    if (it != movingShapes_.end() && *it == shapeIndex) movingShapes_.erase(it);
}

void PhysicsWorld::refreshBodyShapes(std::uint32_t bodyIndex) {
    for (std::uint32_t si : bodies_[bodyIndex].shapes) refreshShape(shapes_[si]);
}

// ---- Bodies -----------------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    Body b;
    b.alive = true;
    b.def = sanitized(def);
    bodies_.push_back(std::move(b));
    ++liveBodies_;
    // The size after the push is the one-based handle of the new slot. Destroying a body leaves
    // its slot in place, so older handles keep pointing at their own record.
    return BodyId{static_cast<std::uint32_t>(bodies_.size())};
}

void PhysicsWorld::destroyBody(BodyId id) {
    Body* b = findBody(id, "destroyBody");
    if (!b) return;
    // The body's shapes go with it. Overlaps and contacts they were part of are still in the pair
    // tables, and the next step reports their Exit or End with the user data stored there.
    for (std::uint32_t si : b->shapes) {
        shapes_[si].alive = false;
        forgetMovingShape(si);
        --liveShapes_;
    }
    b->shapes.clear();
    b->alive = false;
    --liveBodies_;
}

std::vector<ShapeId> PhysicsWorld::bodyShapes(BodyId id) const {
    std::vector<ShapeId> out;
    if (const Body* b = findBody(id, "bodyShapes")) {
        for (std::uint32_t si : b->shapes) out.push_back(ShapeId{si + 1});
    }
    return out;
}

// A teleport: no path is recorded, so nothing between the old and the new place is touched.
// Velocity and sleep stay as they are. If the body ends up inside a solid, depenetrate pushes it
// out in the next step in which it moves.
void PhysicsWorld::setPosition(BodyId id, Vec3 p) {
    if (Body* b = findBody(id, "setPosition")) {
        b->def.position = p;
        refreshBodyShapes(id.value - 1);
    }
}

void PhysicsWorld::setRotation(BodyId id, Quat q) {
    if (Body* b = findBody(id, "setRotation")) {
        b->def.rotation = physics::normalizedQuat(q);
        refreshBodyShapes(id.value - 1);
    }
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const Body* b = findBody(id, "velocity");
    return b ? b->def.velocity : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    if (Body* b = findBody(id, "setVelocity")) {
        b->def.velocity = v;
        // The step skips sleeping bodies, so without waking it the new velocity would have no
        // effect.
        b->sleeping = false;
    }
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const Body* b = findBody(id, "angularVelocity");
    return b ? b->def.angularVelocity : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 w) {
    if (Body* b = findBody(id, "setAngularVelocity")) {
        b->def.angularVelocity = w;
        b->sleeping = false;
    }
}

Vec3 PhysicsWorld::velocityAtPoint(BodyId id, Vec3 worldPoint) const {
    const Body* b = findBody(id, "velocityAtPoint");
    if (!b) return {};
    // Linear velocity plus the part due to spin, w x r, with r measured from the centre of mass.
    // At w = (0, 0, 2) rad/s, a point 3 m along x from the centre gains 6 m/s along y.
    return b->def.velocity + cross(b->def.angularVelocity, worldPoint - b->def.position);
}

// Force and Acceleration add up until the next step, where integrateVelocity applies and clears
// them; Impulse and VelocityChange alter the velocity at once and show in velocity() straight
// away. An impulse of 10 on a 2 kg body adds 5 m/s. Kinematic bodies ignore all four modes.
void PhysicsWorld::addForce(BodyId id, Vec3 v, ForceMode mode) {
    Body* b = findBody(id, "addForce");
    if (!b || b->def.isKinematic) return;
    // Waking comes before the force is stored, because step throws away the pending forces of a
    // body that is asleep.
    b->sleeping = false;
    switch (mode) {
        case ForceMode::Force:
            b->force += v;
            break;
        case ForceMode::Acceleration:
            b->acceleration += v;
            break;
        case ForceMode::Impulse:
            b->def.velocity += v / b->def.mass;
            break;
        case ForceMode::VelocityChange:
            b->def.velocity += v;
            break;
    }
}

float PhysicsWorld::mass(BodyId id) const {
    const Body* b = findBody(id, "mass");
    return b ? b->def.mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float m) {
    Body* b = findBody(id, "setMass");
    if (!b) return;
    // Unlike createBody, which falls back to 1, a bad value here (NaN included) leaves the present
    // mass in force.
    if (!(m > 0.0f)) {
        warn("setMass: mass must be > 0, got " + std::to_string(m));
        return;
    }
    b->def.mass = m;
}

float PhysicsWorld::drag(BodyId id) const {
    const Body* b = findBody(id, "drag");
    return b ? b->def.drag : 0.0f;
}

void PhysicsWorld::setDrag(BodyId id, float d) {
    if (Body* b = findBody(id, "setDrag")) b->def.drag = std::max(0.0f, d);
}

float PhysicsWorld::angularDrag(BodyId id) const {
    const Body* b = findBody(id, "angularDrag");
    return b ? b->def.angularDrag : 0.0f;
}

void PhysicsWorld::setAngularDrag(BodyId id, float d) {
    if (Body* b = findBody(id, "setAngularDrag")) b->def.angularDrag = std::max(0.0f, d);
}

bool PhysicsWorld::usesGravity(BodyId id) const {
    const Body* b = findBody(id, "usesGravity");
    return b && b->def.useGravity;
}

void PhysicsWorld::setUseGravity(BodyId id, bool on) {
    if (Body* b = findBody(id, "setUseGravity")) b->def.useGravity = on;
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const Body* b = findBody(id, "isKinematic");
    return b && b->def.isKinematic;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Body* b = findBody(id, "setKinematic");
    if (!b) return;
    b->def.isKinematic = kinematic;
    // Forces gathered before the switch must not act after it. The velocity is kept, so a body
    // made non-kinematic later goes on with it unless it was changed meanwhile.
    b->force = {};
    b->acceleration = {};
}

void PhysicsWorld::sleep(BodyId id) {
    Body* b = findBody(id, "sleep");
    if (!b) return;
    // A sleeping body is an obstacle for moving ones. Being hit does not wake it, since respond
    // changes just the moving body; setting a velocity, adding a force or calling wakeUp does.
    // Speeds and pending forces are cleared so that it wakes at rest.
    b->sleeping = true;
    b->def.velocity = {};
    b->def.angularVelocity = {};
    b->force = {};
    b->acceleration = {};
}

void PhysicsWorld::wakeUp(BodyId id) {
    if (Body* b = findBody(id, "wakeUp")) b->sleeping = false;
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const Body* b = findBody(id, "isSleeping");
    return b && b->sleeping;
}

bool PhysicsWorld::isBodyEnabled(BodyId id) const {
    const Body* b = findBody(id, "isBodyEnabled");
    return b && b->def.enabled;
}

void PhysicsWorld::setBodyEnabled(BodyId id, bool enabled) {
    // The flag is enough: shapeActive and bodyMoves read it on each use. Overlaps and contacts of
    // a body switched off end in the next step.
    if (Body* b = findBody(id, "setBodyEnabled")) b->def.enabled = enabled;
}

std::uint64_t PhysicsWorld::bodyUserData(BodyId id) const {
    const Body* b = findBody(id, "bodyUserData");
    return b ? b->def.userData : 0;
}

void PhysicsWorld::setBodyUserData(BodyId id, std::uint64_t userData) {
    if (Body* b = findBody(id, "setBodyUserData")) b->def.userData = userData;
}

// ---- Shapes -------------------------------------------------------------------------

ShapeId PhysicsWorld::createShape(const ShapeDef& def, BodyId body) {
    std::uint32_t bodyIndex = kNone;
    if (body.valid()) {
        // A bad body handle yields no shape at all. Falling through would create a static shape in
        // the caller's name, fixed in the world.
        if (!findBody(body, "createShape")) return {};
        bodyIndex = body.value - 1;
    }
    Shape s;
    s.alive = true;
    s.def = sanitized(def);
    s.body = bodyIndex;
    shapes_.push_back(s);
    const auto index = static_cast<std::uint32_t>(shapes_.size() - 1);
    if (bodyIndex == kNone)
        staticTreeStale_ = true;
    else
        movingShapes_.push_back(index);  // the newest index: the list stays ascending
    scanListsStale_ = true;
    // Geometry first, then markStart, so that the start pose is taken from the shape's real place.
    // The shape is already in shapes_ here, because refreshShape works on the stored record.
    refreshShape(shapes_[index]);
    markStart(shapes_[index]);
    if (bodyIndex != kNone) bodies_[bodyIndex].shapes.push_back(index);
    ++liveShapes_;
    return ShapeId{index + 1};
}

void PhysicsWorld::destroyShape(ShapeId id) {
    Shape* s = findShape(id, "destroyShape");
    if (!s) return;
    if (s->body != kNone) {
        // The body's list and movingShapes_ both name the shape by index, so it must leave both; a
        // static is named by the trees instead, which are rebuilt.
        std::vector<std::uint32_t>& list = bodies_[s->body].shapes;
        list.erase(std::remove(list.begin(), list.end(), id.value - 1), list.end());
        forgetMovingShape(id.value - 1);
    } else {
        staticTreeStale_ = true;
    }
    s->alive = false;
    --liveShapes_;
}

ShapeDef PhysicsWorld::shapeDef(ShapeId id) const {
    const Shape* s = findShape(id, "shapeDef");
    return s ? s->def : ShapeDef{};
}

void PhysicsWorld::setShapeDef(ShapeId id, const ShapeDef& def) {
    if (Shape* s = findShape(id, "setShapeDef")) {
        // Compared before the record is replaced. A static that changes kind belongs in the other
        // tree; on a body the kind does not affect the lists.
        if (s->body == kNone && s->def.isTrigger != def.isTrigger) staticTreeStale_ = true;
        s->def = sanitized(def);
        // Type or size may differ while the rotation stays the same, which refreshShape could not
        // tell from the rotation alone.
        s->posed = false;
        // The stored rotation no longer comes from givenRotation, so the next setShapeTransform
        // must apply its argument even if it repeats the last one.
        s->rotationGiven = false;
        refreshShape(*s);
    }
}

BodyId PhysicsWorld::shapeBody(ShapeId id) const {
    const Shape* s = findShape(id, "shapeBody");
    return s && s->body != kNone ? BodyId{s->body + 1} : BodyId{};
}

void PhysicsWorld::setShapeTransform(ShapeId id, Vec3 position, Quat rotation) {
    if (Shape* s = findShape(id, "setShapeTransform")) {
        s->def.position = position;
        // Compares the raw argument with the raw argument of the last call, not with the
        // normalised rotation, which may differ in its last bits. A caller that sends the same
        // quaternion each frame thus skips the normalisation and leaves the stored rotation
        // untouched.
        if (!s->rotationGiven || !sameBits(rotation, s->givenRotation)) {
            s->def.rotation = physics::normalizedQuat(rotation);
            s->givenRotation = rotation;
            s->rotationGiven = true;
        }
        // A static shape's frame is its own pose; on a body it is part of the turned offsets.
        if (s->body != kNone) s->posed = false;
        refreshShape(*s);
    }
}

void PhysicsWorld::setShapeEnabled(ShapeId id, bool enabled) {
    if (Shape* s = findShape(id, "setShapeEnabled")) s->def.enabled = enabled;
}

bool PhysicsWorld::isShapeEnabled(ShapeId id) const {
    const Shape* s = findShape(id, "isShapeEnabled");
    return s && s->def.enabled;
}

void PhysicsWorld::setTrigger(ShapeId id, bool isTrigger) {
    if (Shape* s = findShape(id, "setTrigger")) {
        // Geometry is the same for both kinds, so just the choice of tree is affected. Pairs that
        // no longer fit the new kind are ended by the next step.
        if (s->body == kNone && s->def.isTrigger != isTrigger) staticTreeStale_ = true;
        s->def.isTrigger = isTrigger;
    }
}

std::uint64_t PhysicsWorld::shapeUserData(ShapeId id) const {
    const Shape* s = findShape(id, "shapeUserData");
    return s ? s->def.userData : 0;
}

ShapeGeometry PhysicsWorld::shapeGeometry(ShapeId id) const {
    const Shape* s = findShape(id, "shapeGeometry");
    return s ? s->geometry : ShapeGeometry{};
}

// ---- Step -------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    // Cleared before dt is checked, so a rejected step reports no events instead of repeating
    // those of the step before.
    triggerEvents_.clear();
    contactEvents_.clear();
    impacts_.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        warn("step: dt must be a positive number of seconds, got " + std::to_string(dt));
        return;
    }
    // Stamps the trigger pairs visited in this step; updateTriggers ends those that still carry an
    // older number.
    ++stepCount_;
    const auto bodyCount = static_cast<std::uint32_t>(bodies_.size());
    if (paths_.size() != bodyCount) {  // a body was made since the last step
        paths_.resize(bodyCount);
        stepOrigins_.resize(bodyCount);
    }
    // An empty path means that the body did not move in this step, which the trigger code relies
    // on. Clearing keeps the buffers for reuse.
    for (std::vector<PathSegment>& p : paths_) p.clear();

    // Statics never move within a step: only shapes on bodies need their start pose, a moving
    // body's once it is pushed out of whatever it starts in.
    for (std::uint32_t i = 0; i < bodyCount; ++i) {
        Body& b = bodies_[i];
        stepOrigins_[i] = b.def.position;
        if (!b.alive) continue;
        if (!bodyMoves(i)) {
            // Forces given to a body that is held, asleep or disabled are dropped here and not
            // saved up for when it moves again.
            b.force = {};
            b.acceleration = {};
            for (std::uint32_t si : b.shapes) markStart(shapes_[si]);
            continue;
        }
        integrateVelocity(b, dt);
        depenetrate(i);
        // Taken again after the push-out, since path offsets are measured from the pose recorded
        // by markStart. Without this the push-out would be counted as part of the move.
        stepOrigins_[i] = b.def.position;
        for (std::uint32_t si : b.shapes) markStart(shapes_[si]);
        moveBody(i, dt);
        // The turn is applied after the whole translation: moveBody sweeps with the orientation of
        // the start of the step. The shapes are then refreshed at the final pose, which
        // updateContacts measures.
        b.def.rotation = physics::integrateRotation(b.def.rotation, b.def.angularVelocity, dt);
        refreshBodyShapes(i);
    }

    updateTriggers();
    updateContacts();
}

void PhysicsWorld::integrateVelocity(Body& b, float dt) {
    // Velocity is updated before moveBody uses it, so a force acts on the position within the same
    // step. Gravity is an acceleration and does not depend on the mass.
    Vec3 dv = b.acceleration * dt + b.force * (dt / b.def.mass);
    if (b.def.useGravity) dv += gravity_ * dt;
    b.def.velocity += dv;
    // Dividing by 1 + dt * drag keeps the factor between 0 and 1 for any drag, so strong drag
    // slows a body but cannot reverse it. At 10 m/s, dt 0.02 and drag 5 the result is 10 / 1.1,
    // about 9.09 m/s.
    b.def.velocity *= 1.0f / (1.0f + dt * b.def.drag);
    b.def.angularVelocity *= 1.0f / (1.0f + dt * b.def.angularDrag);
    b.force = {};
    b.acceleration = {};
}

// A body that starts inside a solid (teleported there, or an obstacle placed over it) is
// pushed straight out before it moves, and loses its speed into that solid.
void PhysicsWorld::depenetrate(std::uint32_t bodyIndex) {
    Body& b = bodies_[bodyIndex];
    for (std::uint32_t si : b.shapes) {
        if (!shapeActive(shapes_[si]) || shapes_[si].def.isTrigger) continue;
        // A pointer and not a reference, because the list is fetched again after each push and may
        // then be a different one.
        const std::vector<std::uint32_t>* candidates =
            &gatherCandidates(shapes_[si].bounds, Statics::Solids);
        for (std::size_t k = 0; k < candidates->size(); ++k) {
            const std::uint32_t oi = (*candidates)[k];
            const Shape& other = shapes_[oi];
            if (other.body == bodyIndex) continue;  // its own shapes are in every list
            if (!shapes_[si].bounds.overlaps(other.bounds)) continue;
            if (!isObstacleFor(other, bodyIndex)) continue;
            const ShapeGeometry& mine = shapes_[si].geometry;
            const Separation sep = physics::separation(mine, other.geometry);
            if (sep.distance >= 0.0f) continue;
            // A negative distance is the depth of the overlap and the normal points away from the
            // obstacle: at -0.2 the body moves 0.2 m along it.
            b.def.position += sep.normal * -sep.distance;
            // Only the speed into the solid is taken away; motion along the surface or out of it
            // stays. The impact keeps the lost speed and gets time 0, so updateContacts can report
            // it as a contact at the start of the step.
            const float vn = dot(b.def.velocity, sep.normal);
            if (vn < 0.0f) b.def.velocity -= sep.normal * vn;
            impacts_.push_back({si, oi, sep.pointOnB, sep.normal, std::max(0.0f, -vn), 0.0f});
            refreshBodyShapes(bodyIndex);
            // Pushed out: the shapes after this one are tested at the new place.
            candidates = &gatherCandidates(shapes_[si].bounds, Statics::Solids);
            // The new list may have other entries, so the place is found by index value and not by
            // position. With {2, 5, 9} after a push out of 5, `next` is position 2, k becomes 1
            // and the loop's increment goes on at 9. Indices only rise, so each obstacle is met at
            // most once per shape and the loop ends.
            const auto next = std::upper_bound(candidates->begin(), candidates->end(), oi);
            k = static_cast<std::size_t>(next - candidates->begin()) - 1;  // wraps to go on at 0
        }
    }
}

// Moves the body through the step in straight pieces: find the earliest obstacle along the
// remaining move, go up to it, let respond change the velocity, then repeat with the time left.
// Pieces go to paths_ for the trigger sweeps and hits to impacts_ for the contact events.
void PhysicsWorld::moveBody(std::uint32_t bodyIndex, float dt) {
    Body& b = bodies_[bodyIndex];
    std::vector<PathSegment>& path = paths_[bodyIndex];
    float time = 0.0f;  // fraction of the step already moved
    // The limit bounds the work in corners, where a body may hit one surface after another. Time
    // left over when it is reached is not moved.
    for (int iter = 0; iter < kMaxContactIterations && time < 1.0f; ++iter) {
        const float remaining = 1.0f - time;
        const Vec3 u = b.def.velocity * (dt * remaining);
        // Less than 1e-12 m to go: the body counts as at rest, and the length used for the
        // steepness test below stays above zero.
        if (u.sqrLength() < 1e-24f) break;
        const float uLen = u.length();
        // Distance from the start pose. Geometry is always the start pose plus this offset, since
        // shape records are refreshed only after the move.
        const Vec3 offset = b.def.position - stepOrigins_[bodyIndex];

        // Sweep results are fractions of the move, so 2 stands for "no hit" and anything found is
        // smaller.
        float bestT = 2.0f;
        std::uint32_t bestMine = kNone;
        std::uint32_t bestOther = kNone;
        Separation bestSep{};
        for (std::uint32_t si : b.shapes) {
            const Shape& mine = shapes_[si];
            if (!shapeActive(mine) || mine.def.isTrigger) continue;
            const ShapeGeometry g = mine.start.translated(offset);
            const Aabb at{g.centre - mine.startExtent, g.centre + mine.startExtent};
            // Covers the whole move and the margin of two skins, so that obstacles counted as
            // touching below are not lost by the box test.
            const Aabb reach = at.swept(u).expanded(2.0f * kContactSkin);
            for (const std::uint32_t oi : gatherCandidates(reach, Statics::Solids)) {
                const Shape& other = shapes_[oi];
                if (other.body == bodyIndex) continue;  // its own shapes are in every list
                if (!reach.overlaps(other.bounds)) continue;
                if (!isObstacleFor(other, bodyIndex)) continue;
                const Separation sep = physics::separation(g, other.geometry);
                float t = 2.0f;
                if (sep.distance < 2.0f * kContactSkin) {
                    // Already touching: block only a move into the surface.
                    if (dot(u, sep.normal) < -kApproachCosine * uLen) {
                        // Blocked before moving at all: no path piece is added, and respond turns
                        // the velocity using the separation measured here.
                        t = 0.0f;
                    } else if (sep.distance >= 0.0f) {
                        // Swept with half of the present gap in place of the full skin. The gap
                        // may already be smaller than the skin, and sweeping with that would
                        // report a hit at the very start and stop a sliding body.
                        const SweepSpan span =
                            physics::sweep(g, u, other.geometry, 0.5f * sep.distance);
                        if (span.hit) t = span.enter;
                    }  // else: leaving an overlap; let it go
                } else {
                    // Sweeping with the skin stops the body a little short of the surface, so that
                    // the next iteration finds it touching and not overlapping.
                    const SweepSpan span = physics::sweep(g, u, other.geometry, kContactSkin);
                    if (span.hit) t = span.enter;
                }
                // Strictly earlier, so at equal times the first shape of the body and the lowest
                // obstacle index win, which keeps the result independent of how candidates were
                // found.
                if (t < bestT) {
                    bestT = t;
                    bestMine = si;
                    bestOther = oi;
                    bestSep = sep;
                }
            }
        }

        const Vec3 from = b.def.position;
        if (bestOther == kNone) {
            b.def.position = from + u;
            path.push_back({time, 1.0f, from, b.def.position});
            time = 1.0f;
            break;
        }
        // bestT is a fraction of the remaining move, not of the step. With 0.25 of the step used
        // and a hit at 0.5 of the rest, the time is 0.25 + 0.5 * 0.75 = 0.625.
        const float hitTime = time + bestT * remaining;
        if (bestT > 0.0f) {
            b.def.position = from + u * bestT;
            path.push_back({time, hitTime, from, b.def.position});
            // The normal where they meet, not where the move began.
            const ShapeGeometry g =
                shapes_[bestMine].start.translated(b.def.position - stepOrigins_[bodyIndex]);
            bestSep = physics::separation(g, shapes_[bestOther].geometry);
        }
        time = hitTime;
        // Read before respond, which replaces the velocity; afterwards the speed of the hit would
        // be lost.
        const float approach = -dot(b.def.velocity, bestSep.normal);
        respond(b, bestSep.normal, shapes_[bestMine], shapes_[bestOther]);
        impacts_.push_back({bestMine, bestOther, bestSep.pointOnB, bestSep.normal,
                            std::max(0.0f, approach), time});
    }
}

// Changes the velocity of the moving body for one contact. The obstacle is treated as immovable:
// its own velocity is not read and nothing is passed on to it.
void PhysicsWorld::respond(Body& b, Vec3 normal, const Shape& mine, const Shape& other) const {
    const float vn = dot(b.def.velocity, normal);
    // Already sliding along the surface or leaving it, so there is nothing to stop.
    if (vn >= 0.0f) return;
    float restitution = 0.5f * (mine.def.bounciness + other.def.bounciness);
    // Slow hits do not bounce, so a body settles on a surface instead of hopping ever lower.
    if (-vn < bounceThreshold_) restitution = 0.0f;
    // Cancels the approach speed and adds the bounce. With vn = -4 above the threshold and a mean
    // bounciness of 0.5, jn is 6 and the speed along the normal goes from -4 to 2.
    const float jn = -(1.0f + restitution) * vn;  // normal impulse per unit mass
    Vec3 v = b.def.velocity + normal * jn;
    // Coulomb friction: the tangential change is at most mu times the normal impulse.
    const Vec3 vt = v - normal * dot(v, normal);
    const float vtLen = vt.length();
    const float mu = 0.5f * (mine.def.friction + other.def.friction);
    // The smaller of the two limits keeps friction from reversing the slide. With mu 0.5 and jn 6
    // it can take 3 m/s: a slide of 5 m/s drops to 2, one of 2 m/s stops.
    if (vtLen > 0.0f) v -= vt * (std::min(vtLen, mu * jn) / vtLen);
    b.def.velocity = v;
}

Vec3 PhysicsWorld::bodyStepOrigin(std::uint32_t bodyIndex) const { return stepOrigins_[bodyIndex]; }

// ---- Triggers ---------------------------------------------------------------------

void PhysicsWorld::updateTriggers() {
    // Statics do not move in a step: they are tested by their box, only shapes on bodies
    // get a swept one.
    for (std::uint32_t si : movingShapes_) {
        Shape& s = shapes_[si];
        if (!paths_[s.body].empty()) {
            const Vec3 origin = bodyStepOrigin(s.body);
            const std::vector<PathSegment>& path = paths_[s.body];
            // The start pose's bounds moved along the path (its axes, so its extent, stay).
            const Vec3 e = s.startExtent;
            const auto boundsAt = [&](Vec3 offset) {
                const Vec3 c = s.start.centre + offset;
                return Aabb{c - e, c + e};
            };
            // Each piece is straight and the extent is fixed, so the boxes at the ends of the
            // pieces enclose everything in between.
            Aabb box = boundsAt(path.front().from - origin);
            for (const PathSegment& seg : path) box = box.merged(boundsAt(seg.to - origin));
            s.swept = box;
        } else {
            s.swept = s.bounds;
        }
    }

    // Pairing starts only when the swept box of each shape on a body is known, because the tests
    // below also read the partner's.
    nextTriggerPairs_.clear();
    for (const std::uint32_t si : movingShapes_) {
        const Shape& s = shapes_[si];
        if (!shapeActive(s)) continue;
        // A static partner must be a trigger unless this shape is one.
        for (const std::uint32_t ti :
             gatherCandidates(s.swept, s.def.isTrigger ? Statics::All : Statics::Triggers)) {
            const Shape& t = shapes_[ti];
            // (Its own body's shapes, itself among them, are in every list: turned away first.)
            if (t.body == s.body) continue;
            if (!s.swept.overlaps(t.body == kNone ? t.bounds : t.swept)) continue;
            if (!shapeActive(t)) continue;
            // Both shapes of such a pair are in movingShapes_ and would find each other, giving
            // each event twice. A static partner is met just once, from the moving shape, whatever
            // its index.
            if (t.body != kNone && ti < si) continue;  // body-body pairs: visited from the lower
            if (!s.def.isTrigger && !t.def.isTrigger) continue;
            evaluateTriggerPair(si, ti);
        }
    }
    // Overlaps not seen this step ended: partner gone, disabled, moved away, or no longer a trigger
    // pair.
    for (const auto& [key, pair] : triggerPairs_) {
        // evaluateTriggerPair marked the pairs it met and emitted their events itself; only the
        // rest need an Exit here. They use the stored user data, and time 0 since there is no
        // moment to compute.
        if (pair.seenStep == stepCount_) continue;
        triggerEvents_.push_back({TriggerEventKind::Exit, ShapeId{key.first + 1},
                                  ShapeId{key.second + 1}, pair.triggerUserData, pair.otherUserData,
                                  0.0f});
    }
    // Sorted before the swap makes it triggerPairs_, the table that the next step searches.
    nextTriggerPairs_.sort();
    triggerPairs_.swap(nextTriggerPairs_);
    // Ordered by time, then by handles, so the event order does not depend on the order in which
    // pairs were visited.
    insertionSort(triggerEvents_, [](const TriggerEvent& a, const TriggerEvent& b) {
        if (a.time != b.time) return a.time < b.time;
        if (a.trigger != b.trigger) return a.trigger < b.trigger;
        return a.other < b.other;
    });
}

// Follows one pair through the step, starting from whether it overlapped at the end of the last
// one, emits an event at each change and stores the pair if it ends up overlapping.
void PhysicsWorld::evaluateTriggerPair(std::uint32_t si, std::uint32_t ti) {
    const Shape& s = shapes_[si];
    const Shape& t = shapes_[ti];
    std::uint32_t trig = ti;
    std::uint32_t oth = si;
    // The key must be the same in each step, whichever shape led here. A lone trigger comes first;
    // of two triggers, the lower index does: si 7 and ti 3 give (3, 7), just as si 3 and ti 7 do.
    if (s.def.isTrigger && (!t.def.isTrigger || si < ti)) std::swap(trig, oth);
    const PairKey key{trig, oth};
    const Shape& tr = shapes_[trig];
    const Shape& ot = shapes_[oth];

    bool inside = false;
    TriggerPair* known = triggerPairs_.find(key);
    if (known) {
        inside = true;
        known->seenStep = stepCount_;
    }
    // These stay 0 when a sweep settles the pair. Real stamps are stored only by the branch that
    // tested the shapes where they now stand.
    std::uint64_t triggerStamp = 0;
    std::uint64_t otherStamp = 0;
    auto emit = [&](TriggerEventKind kind, float time) {
        triggerEvents_.push_back(
            {kind, ShapeId{trig + 1}, ShapeId{oth + 1}, tr.def.userData, ot.def.userData, time});
    };
    // One straight piece of relative motion during [t0, t1] of the step.
    auto follow = [&](const ShapeGeometry& a, Vec3 move, const ShapeGeometry& b, float t0,
                      float t1) {
        // The span gives the part of the move, from 0 to 1, during which the two shapes overlap.
        const SweepSpan span = physics::sweep(a, move, b);
        // Inside until now, yet this piece does not start inside: the overlap was lost between the
        // pieces or between steps, for example by a teleport, so the Exit belongs to the start of
        // the piece.
        if (inside && (!span.hit || span.enter > kTimeTolerance)) {
            emit(TriggerEventKind::Exit, t0);
            inside = false;
        }
        if (!span.hit) return;
        if (!inside) {
            // Turns a fraction of the piece into a fraction of the step: a piece from 0.2 to 0.6
            // entered at 0.5 gives 0.4.
            emit(TriggerEventKind::Enter, t0 + span.enter * (t1 - t0));
            inside = true;
        }
        // An overlap that lasts to the end of the piece stays open, and the next piece or the next
        // step decides about it.
        if (span.exit < 1.0f - kTimeTolerance) {
            emit(TriggerEventKind::Exit, t0 + span.exit * (t1 - t0));
            inside = false;
        }
    };

    const bool sMoves = s.body != kNone && !paths_[s.body].empty();
    const bool tMoves = t.body != kNone && !paths_[t.body].empty();
    if (!sMoves && !tMoves) {
        // Found overlapping by this same test with both shapes where they are now: still so.
        const bool same = known && known->triggerStamp == tr.stamp && known->otherStamp == ot.stamp;
        const bool now = same || physics::overlaps(s.geometry, t.geometry);
        // Neither shape travelled, so a change comes from placement, enabling or a change of the
        // shape, and is reported at the start of the step.
        if (now != inside) emit(now ? TriggerEventKind::Enter : TriggerEventKind::Exit, 0.0f);
        inside = now;
        triggerStamp = tr.stamp;
        otherStamp = ot.stamp;
    } else if (sMoves != tMoves) {
        // `fixed` did not travel in this step, so its current geometry holds for the whole of it;
        // only the mover is swept, piece by piece, so that bounces are followed.
        const Shape& mover = sMoves ? s : t;
        const Shape& fixed = sMoves ? t : s;
        const Vec3 origin = bodyStepOrigin(mover.body);
        for (const PathSegment& seg : paths_[mover.body])
            follow(mover.start.translated(seg.from - origin), seg.to - seg.from, fixed.geometry,
                   seg.t0, seg.t1);
    } else {
        // Both move: their relative motion, taken as straight over the step.
        const Vec3 ds = paths_[s.body].back().to - bodyStepOrigin(s.body);
        // Subtracting one move from the other lets the second shape stand still at its start pose:
        // moves of 3 m and 1 m along the same axis become a single sweep of 2 m.
        const Vec3 dtm = paths_[t.body].back().to - bodyStepOrigin(t.body);
        follow(s.start, ds - dtm, t.start, 0.0f, 1.0f);
    }
    // Only pairs still overlapping are carried over. A fast body that passes right through a
    // trigger has had both its Enter and its Exit emitted by now and leaves no record.
    if (inside)
        nextTriggerPairs_.add(
            key, TriggerPair{tr.def.userData, ot.def.userData, 0, triggerStamp, otherStamp});
}

// ---- Contacts ---------------------------------------------------------------------

void PhysicsWorld::updateContacts() {
    if (impacts_.empty() && contactPairs_.empty()) return;  // nothing touched, nor touches
    physics::PairTable<ContactPair>& next = nextContactPairs_;
    next.clear();
    // Builds the new table from this step's impacts. A pair counts as touching even if the body
    // bounced away before the end of the step; its End then comes from a later step.
    for (const Impact& imp : impacts_) {
        const PairKey key{imp.shape, imp.other};
        if (next.added(key)) continue;  // the first impact of a pair tells its story
        const Shape& a = shapes_[imp.shape];
        const Shape& o = shapes_[imp.other];
        next.add(key, ContactPair{a.def.userData, o.def.userData});
        // Contact that goes on from the last step: the pair stays in the table, but no second
        // Begin is sent.
        if (contactPairs_.find(key)) continue;
        contactEvents_.push_back({ContactEventKind::Begin, ShapeId{imp.shape + 1},
                                  ShapeId{imp.other + 1}, a.def.userData, o.def.userData, imp.point,
                                  imp.normal, imp.speed, imp.time});
    }
    // Pairs from the last step that had no impact in this one: they either still touch where the
    // shapes now stand or have ended.
    for (const auto& [key, pair] : contactPairs_) {
        if (next.added(key)) continue;
        const Shape& a = shapes_[key.first];
        const Shape& o = shapes_[key.second];
        const bool valid = shapeActive(a) && shapeActive(o) && !a.def.isTrigger && !o.def.isTrigger;
        // Resting without pressing (no gravity, no speed) still counts as touching.
        if (valid && physics::separation(a.geometry, o.geometry).distance <= 2.0f * kContactSkin) {
            // Kept with the user data it already had, so the End event still carries values even
            // if a shape is destroyed meanwhile.
            next.add(key, pair);
            continue;
        }
        // Shapes that moved apart are reported at time 1, since the gap was measured at the end of
        // the step. A pair ended by a destroyed or disabled shape, or one turned into a trigger,
        // gets time 0.
        contactEvents_.push_back({ContactEventKind::End, ShapeId{key.first + 1},
                                  ShapeId{key.second + 1}, pair.shapeUserData, pair.otherUserData,
                                  Vec3{}, Vec3{}, 0.0f, valid ? 1.0f : 0.0f});
    }
    next.sort();
    contactPairs_.swap(next);
    insertionSort(contactEvents_, [](const ContactEvent& a, const ContactEvent& b) {
        if (a.time != b.time) return a.time < b.time;
        if (a.shape != b.shape) return a.shape < b.shape;
        return a.other < b.other;
    });
}

// ---- Queries -------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            bool includeTriggers, std::uint32_t layerMask) const {
    // Finds the nearest hit by testing each candidate's exact geometry and keeping the closest.
    // The direction may have any length: it is normalised, so maxDistance and the reported
    // distance are in metres.
    const float len = direction.length();
    // The negated comparisons also turn away NaN lengths and distances; a zero direction has no
    // ray to follow.
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
    const Vec3 dir = direction / len;
    // Box around the whole cast: most shapes are turned away by it cheaply.
    const Aabb reach = Aabb{origin, origin}.swept(dir * maxDistance);
    std::optional<RayHit> best;
    for (const std::uint32_t i :
         gatherCandidates(reach, includeTriggers ? Statics::All : Statics::Solids)) {
        const Shape& s = shapes_[i];
        if (!reach.overlaps(s.bounds)) continue;
        // Triggers are checked again here because shapes on bodies are among the candidates
        // whichever filter was asked for.
        if (!shapeActive(s) || (s.def.isTrigger && !includeTriggers)) continue;
        // The shape's layer picks one bit of the mask: layer 3 is hit with mask 8, since 8 >> 3 is
        // 1, and missed with mask 4.
        if (((layerMask >> s.def.layer) & 1u) == 0u) continue;
        const auto hit = physics::raycastShape(s.geometry, origin, dir, maxDistance);
        // At equal distance the earlier candidate stays, which is the one with the smaller handle.
        if (!hit || (best && hit->distance >= best->distance)) continue;
        best = RayHit{origin + dir * hit->distance,
                      hit->normal,
                      hit->distance,
                      ShapeId{i + 1},
                      s.body == kNone ? BodyId{} : BodyId{s.body + 1},
                      s.def.userData};
    }
    return best;
}

}  // namespace velmora::engine
