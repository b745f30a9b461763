// The static court of the match scene: the hall, the court surface and its lines, the net
// and the landing volumes. Solid colliders: the hall floor, the walls and the net (the
// shuttle's only obstacles); triggers: the landing volumes.
#include <algorithm>
#include <cmath>
#include <string>

#include "match/CrowdIdle.h"
#include "match/FoulDetector.h"
#include "platform/Collider.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextureRegistry.h"
#include "scenes/MatchScene.h"
#include "scenes/ScenePieces.h"

namespace velmora {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Vec3;
using scenes::material;
using scenes::meshObject;

namespace {

// Layers drawn on the floor's top, lifted a little each so they never fight for depth.
constexpr float kSurroundLift = 0.002f;
constexpr float kSurfaceLift = 0.004f;
constexpr float kLineLift = 0.006f;
constexpr float kWallThickness = 0.3f;

// A flat rectangle on the floor (the Plane primitive is 10 x 10).
GameObject& floorPatch(engine::Scene& scene, GameObject& parent, const std::string& name, float y,
                       float cx, float cz, float sizeX, float sizeZ,
                       std::shared_ptr<engine::Material> mat) {
    GameObject& o = meshObject(scene, &parent, name, PrimitiveType::Plane, {cx, y, cz},
                               {sizeX / 10.0f, 1.0f, sizeZ / 10.0f}, std::move(mat));
    o.getComponent<engine::MeshRenderer>()->castShadows = false;
    return o;
}

// The net's weave: thin threads on holes that let the far court show through, one thread
// every few pixels (the material's colour tints it). Made once per run.
std::shared_ptr<engine::Texture> netWeave(const engine::Scene& scene) {
    constexpr const char* kName = "court.netWeave";
    constexpr int kWidth = 512, kHeight = 64, kPitch = 4;
    engine::RenderModule* render = engine::renderOf(scene.engine());
    if (!render) return nullptr;
    engine::TextureRegistry& textures = render->textures();
    if (auto existing = textures.texture(kName)) return existing;
    auto weave = textures.createTexture(kName, kWidth, kHeight, {1.0f, 1.0f, 1.0f, 0.06f});
    // Threaded when first drawn: a run that never draws (headless) keeps no pixels for it.
    weave->paintLater([](engine::Texture& t) {
        for (int x = 0; x < kWidth; x += kPitch)
            t.fillRect(x, 0, 1, kHeight, engine::Color::white());
        for (int y = 0; y < kHeight; y += kPitch)
            t.fillRect(0, y, kWidth, 1, engine::Color::white());
    });
    return weave;
}

// A solid box that is also drawn.
GameObject& solidBox(engine::Scene& scene, GameObject& parent, const std::string& name,
                     const OrientedBox& box, std::shared_ptr<engine::Material> mat) {
    GameObject& o = meshObject(scene, &parent, name, PrimitiveType::Cube, box.centre, box.size,
                               std::move(mat), box.rotation);
    o.addComponent<engine::BoxCollider>();  // unit box, scaled by the object
    return o;
}

void buildHall(engine::Scene& scene, GameObject& root, const CourtConfig& c) {
    GameObject& hall = scene.createObject("Hall", &root);
    const auto floorMat = material("hallFloor", c.hall.floor);
    const auto wallMat = material("hallWalls", c.hall.walls);
    const auto standMat = material("stands", c.hall.stands);

    solidBox(scene, hall, "Floor", c.floorCollider(), floorMat);

    // Walls stand just outside the floor, so a wild shuttle drops back onto it.
    const float w = c.hall.width;
    const float l = c.hall.length;
    const float h = c.hall.height;
    const float y = c.floorHeight + h * 0.5f;
    const float t = kWallThickness;
    solidBox(scene, hall, "WallBack", {{0.0f, y, -(l + t) * 0.5f}, {w + 2.0f * t, h, t}, {}},
             wallMat);
    solidBox(scene, hall, "WallFront", {{0.0f, y, (l + t) * 0.5f}, {w + 2.0f * t, h, t}, {}},
             wallMat);
    solidBox(scene, hall, "WallLeft", {{-(w + t) * 0.5f, y, 0.0f}, {t, h, l}, {}}, wallMat);
    solidBox(scene, hall, "WallRight", {{(w + t) * 0.5f, y, 0.0f}, {t, h, l}, {}}, wallMat);
    meshObject(scene, &hall, "Ceiling", PrimitiveType::Cube,
               {0.0f, c.floorHeight + h + t * 0.5f, 0.0f}, {w + 2.0f * t, t, l + 2.0f * t},
               material("ceiling", c.hall.ceiling));

    // Three rows of stands along each long wall, with a seated crowd in cheerful colours.
    const engine::Color crowd[] = {{0.85f, 0.25f, 0.2f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f},
                                   {0.2f, 0.5f, 0.9f, 1.0f},   {0.9f, 0.9f, 0.9f, 1.0f},
                                   {0.3f, 0.75f, 0.35f, 1.0f}, {0.6f, 0.3f, 0.7f, 1.0f}};
    std::vector<std::shared_ptr<engine::Material>> crowdMats;
    for (std::size_t k = 0; k < std::size(crowd); ++k)
        crowdMats.push_back(material("crowd" + std::to_string(k), crowd[k]));
    const engine::Color skins[] = {
        {0.96f, 0.8f, 0.66f, 1.0f}, {0.78f, 0.57f, 0.42f, 1.0f}, {0.5f, 0.34f, 0.24f, 1.0f}};
    std::vector<std::shared_ptr<engine::Material>> skinMats;
    for (std::size_t k = 0; k < std::size(skins); ++k)
        skinMats.push_back(material("crowdSkin" + std::to_string(k), skins[k]));
    // A head on the body capsule (radius 0.5, top at y 1 in its own units), 0.22 m across.
    constexpr float kBodyScale = 0.35f;
    constexpr float kHead = 0.22f / kBodyScale;
    constexpr int kRows = 3;
    constexpr float kRowDepth = 0.9f;
    constexpr float kRowRise = 0.45f;
    constexpr float kSeatPitch = 0.8f;
    constexpr float kSeatInset = 0.5f;  // from the stand's end to the first seat
    // Seats a row holds, counted first so the row never depends on a float stepping on
    // (a long hall would stop it advancing); capped for the longest hall the file allows.
    constexpr int kMaxSeatsPerRow = 256;
    const float standLength = l * 0.7f;
    const float seatsThatFit = std::ceil((standLength - kSeatInset) / kSeatPitch);
    const int seatsPerRow =
        seatsThatFit > 0.0f
            ? static_cast<int>(std::min(seatsThatFit, static_cast<float>(kMaxSeatsPerRow)))
            : 0;
    int seat = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (int row = 0; row < kRows; ++row) {
            const float x = side * (w * 0.5f - kRowDepth * (static_cast<float>(row) + 0.5f));
            const float top = kRowRise * static_cast<float>(kRows - row);
            meshObject(scene, &hall, "Stand", PrimitiveType::Cube,
                       {x, c.floorHeight + top * 0.5f, 0.0f}, {kRowDepth, top, standLength},
                       standMat);
            // Each row of spectators is its own root: a row that moves is drawn again alone,
            // and the hall stays still. They cast no shadows, so moving costs no shadow pass.
            GameObject& crowdRow = scene.createObject("CrowdRow");
            crowdRow.addComponent<CrowdIdle>().phase =
                2.3f * static_cast<float>(row) + (side > 0.0f ? 3.5f : 0.0f);
            for (int k = 0; k < seatsPerRow; ++k, ++seat) {
                if ((seat * 7) % 5 == 0) continue;  // a few empty seats
                const float z =
                    -standLength * 0.5f + kSeatInset + kSeatPitch * static_cast<float>(k);
                GameObject& body = meshObject(
                    scene, &crowdRow, "Spectator", PrimitiveType::Capsule,
                    {x, c.floorHeight + top + 0.35f, z}, {kBodyScale, kBodyScale, kBodyScale},
                    crowdMats[static_cast<std::size_t>(seat) % crowdMats.size()]);
                body.getComponent<engine::MeshRenderer>()->castShadows = false;
                GameObject& head =
                    meshObject(scene, &body, "SpectatorHead", PrimitiveType::Sphere,
                               {0.0f, 1.0f + 0.45f * kHead, 0.0f}, {kHead, kHead, kHead},
                               skinMats[static_cast<std::size_t>(seat * 5 + k) % skinMats.size()]);
                head.getComponent<engine::MeshRenderer>()->castShadows = false;
            }
        }
    }
}

void buildLines(engine::Scene& scene, GameObject& root, const CourtConfig& c) {
    GameObject& court = scene.createObject("CourtSurface", &root);
    const float halfL = c.court.length * 0.5f;
    const float sw = c.court.width * 0.5f;
    const float dw = c.court.doublesWidth * 0.5f;
    const float lw = c.court.lineWidth;
    floorPatch(scene, court, "Surround", c.floorHeight + kSurroundLift, 0.0f, 0.0f,
               c.court.doublesWidth + 2.0f, c.court.length + 3.0f,
               material("courtSurround", c.court.surround));
    floorPatch(scene, court, "Surface", c.floorHeight + kSurfaceLift, 0.0f, 0.0f,
               c.court.doublesWidth, c.court.length, material("courtSurface", c.court.surface));

    // Lines lie inside the measures: a court's sizes run to the lines' outer edges.
    GameObject& lines = scene.createObject("Lines", &root);
    const auto lineMat = material("courtLines", c.court.lines);
    const float y = c.floorHeight + kLineLift;
    auto across = [&](const std::string& name, float z) {
        floorPatch(scene, lines, name, y, 0.0f, z, c.court.doublesWidth, lw, lineMat);
    };
    auto along = [&](const std::string& name, float x, float z0, float z1) {
        floorPatch(scene, lines, name, y, x, 0.5f * (z0 + z1), lw, z1 - z0, lineMat);
    };
    for (const float s : {-1.0f, 1.0f}) {
        const std::string half = s < 0.0f ? "Player" : "Opponent";
        across("BackLine" + half, s * (halfL - lw * 0.5f));
        across("DoublesLongServiceLine" + half,
               s * (halfL - c.court.doublesLongServiceLine + lw * 0.5f));
        across("ShortServiceLine" + half, s * (c.court.shortServiceLine + lw * 0.5f));
        const float zShort = s * c.court.shortServiceLine;
        const float zBack = s * halfL;
        along("CentreLine" + half, 0.0f, std::min(zShort, zBack), std::max(zShort, zBack));
    }
    for (const float s : {-1.0f, 1.0f}) {
        const std::string side = s < 0.0f ? "Left" : "Right";
        along("SinglesSideLine" + side, s * (sw - lw * 0.5f), -halfL, halfL);
        along("DoublesSideLine" + side, s * (dw - lw * 0.5f), -halfL, halfL);
    }
}

void buildNet(engine::Scene& scene, GameObject& root, const CourtConfig& c) {
    GameObject& net = scene.createObject("Net", &root);
    // The solid net: the slabs the shuttle is stopped by (not drawn).
    for (const OrientedBox& slab : c.netColliders()) {
        GameObject& o = scene.createObject("NetCollider", &net);
        o.transform().setLocalPosition(slab.centre);
        o.transform().setLocalRotation(slab.rotation);
        o.addComponent<engine::BoxCollider>().setSize(slab.size);
    }
    // What is drawn: the mesh band under the white tape, and the two posts.
    const auto meshMat = material("netMesh", c.net.mesh);
    // A woven band the court shows through, not a dark sheet.
    if (auto weave = netWeave(scene)) {
        meshMat->mainTexture = weave;
        meshMat->transparent = true;
    }
    const auto tapeMat = material("netTape", c.net.tape);
    const auto postMat = material("netPosts", c.net.posts);
    constexpr float kTape = 0.075f;
    for (const OrientedBox& slab : c.netColliders()) {
        const Vec3 up = slab.rotation.rotate(Vec3::up());
        const Vec3 top = slab.centre + up * (slab.size.y * 0.5f);
        const float length = slab.size.x;
        meshObject(scene, &net, "NetBand", PrimitiveType::Cube, top - up * (c.net.depth * 0.5f),
                   {length, c.net.depth - kTape, 0.004f}, meshMat, slab.rotation);
        meshObject(scene, &net, "NetTape", PrimitiveType::Cube, top - up * (kTape * 0.5f),
                   {length, kTape, 0.01f}, tapeMat, slab.rotation);
    }
    for (const float s : {-1.0f, 1.0f}) {
        const float h = c.net.heightAtPosts;
        meshObject(scene, &net, "NetPost", PrimitiveType::Cylinder,
                   {s * c.net.postX, c.floorHeight + h * 0.5f, 0.0f},
                   {c.net.postSize, h * 0.5f, c.net.postSize}, postMat);
    }
}

GameObject& landingVolume(engine::Scene& scene, GameObject& parent, const CourtConfig& c,
                          const std::string& name, float x0, float x1, float z0, float z1,
                          bool isPlayerSide) {
    GameObject& o = scene.createObject(name, &parent);
    o.transform().setLocalPosition({0.5f * (x0 + x1), c.floorHeight, 0.5f * (z0 + z1)});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({x1 - x0, c.landingThickness, z1 - z0});
    box.setTrigger(true);
    o.addComponent<FoulDetector>().isPlayerSide = isPlayerSide;
    return o;
}

void buildLandingVolumes(engine::Scene& scene, GameObject& root, const CourtConfig& c) {
    GameObject& volumes = scene.createObject("LandingVolumes", &root);
    const float halfL = c.court.length * 0.5f;
    const float sw = c.court.width * 0.5f;
    const float hw = c.hall.width * 0.5f;
    const float hl = c.hall.length * 0.5f;
    // In the lines: each half for its own side.
    landingVolume(scene, volumes, c, "playerCourtLanding", -sw, sw, -halfL, 0.0f, true);
    landingVolume(scene, volumes, c, "opponentCourtLanding", -sw, sw, 0.0f, halfL, false);
    // Out beyond a half's lines: against the side across the net.
    for (const float s : {-1.0f, 1.0f}) {
        const bool playerHalf = s < 0.0f;
        const std::string half = playerHalf ? "player" : "opponent";
        const bool isPlayerSide = !playerHalf;
        const float zNet = 0.0f;
        const float zBack = s * halfL;
        const float zWall = s * hl;
        landingVolume(scene, volumes, c, half + "OutBack", -hw, hw, std::min(zBack, zWall),
                      std::max(zBack, zWall), isPlayerSide);
        landingVolume(scene, volumes, c, half + "OutLeft", -hw, -sw, std::min(zNet, zBack),
                      std::max(zNet, zBack), isPlayerSide);
        landingVolume(scene, volumes, c, half + "OutRight", sw, hw, std::min(zNet, zBack),
                      std::max(zNet, zBack), isPlayerSide);
    }
}

}  // namespace

GameObject& buildCourt(engine::Scene& scene, const CourtConfig& config) {
    GameObject& root = scene.createObject("Court");
    buildHall(scene, root, config);
    buildLines(scene, root, config);
    buildNet(scene, root, config);
    buildLandingVolumes(scene, root, config);
    return root;
}

}  // namespace velmora
