// The pieces of the match screen's cues.
#include "scenes/MatchCues.h"

#include "match/RallyCues.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/ScenePieces.h"
#include "scenes/UiPieces.h"

namespace velmora {

using engine::Color;
using engine::GameObject;
using engine::TextAlignment;

namespace {

constexpr Color kFlashColor{1.0f, 0.62f, 0.2f, 1.0f};
constexpr Color kBannerColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBannerBack{0.05f, 0.07f, 0.12f, 0.78f};
// The mark: a flat disc over the court's paint and a thin post standing in it, which
// shows from the low camera even when the disc lies foreshortened far away.
constexpr float kMarkDiameter = 0.8f;
constexpr float kMarkThickness = 0.004f;
constexpr float kMarkLift = 0.012f;
constexpr float kPostDiameter = 0.12f;
constexpr float kPostHeight = 1.0f;

}  // namespace

void buildRallyCuePieces(engine::Scene& scene, const CourtConfig& c, GameObject& gamePlayUI,
                         RallyCues& cues) {
    // Just above the shot buttons, where the thumb's eye already is.
    GameObject& flash = scenes::element(scene, gamePlayUI, "shotTimingText", {0.5f, 0.0f},
                                        {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 60.0f});
    cues.shotTimingText =
        &scenes::label(flash, "TOO EARLY", 44, TextAlignment::MiddleCenter, kFlashColor, true);

    // Over the near half, below the net: the far half and the shuttle's path stay clear.
    GameObject& banner = scenes::element(scene, gamePlayUI, "pointBanner", {0.5f, 0.42f},
                                         {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 92.0f});
    auto& backImage = banner.addComponent<engine::Image>();
    backImage.color = kBannerBack;
    backImage.raycastTarget = false;
    scenes::label(scenes::stretched(scene, banner, "pointBannerText"), "POINT", 52,
                  TextAlignment::MiddleCenter, kBannerColor, true);
    cues.pointBanner = &banner;

    GameObject& mark =
        scenes::meshObject(scene, nullptr, "landingMark", engine::PrimitiveType::Cylinder, {},
                           {kMarkDiameter, kMarkThickness, kMarkDiameter},
                           scenes::material("landingMark", RallyCues::kInMark));
    if (auto* r = mark.getComponent<engine::MeshRenderer>()) r->castShadows = false;
    // The post is a child of the flat disc: undo the disc's scale so it keeps its own size.
    GameObject& post =
        scenes::meshObject(scene, &mark, "landingMarkPost", engine::PrimitiveType::Cylinder,
                           {0.0f, 0.5f * kPostHeight / kMarkThickness, 0.0f},
                           {kPostDiameter / kMarkDiameter, 0.5f * kPostHeight / kMarkThickness,
                            kPostDiameter / kMarkDiameter},
                           scenes::material("landingMarkPost", RallyCues::kInMark));
    if (auto* r = post.getComponent<engine::MeshRenderer>()) r->castShadows = false;
    cues.landingMark = &mark;

    cues.courtHalfWidth = c.court.width * 0.5f;
    cues.courtHalfLength = c.court.length * 0.5f;
    cues.markHeight = c.floorHeight + kMarkLift;
}

}  // namespace velmora
