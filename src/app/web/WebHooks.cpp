// The page's read-only state hook and element locator.
#include "app/web/WebHooks.h"

#include <emscripten/emscripten.h>  // Required for: EMSCRIPTEN_KEEPALIVE

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "runner/StateDump.h"

namespace {
// Holds the last answer until the page has copied it out.
std::string answer;
}  // namespace

extern "C" {
// Returns a pointer into `answer`, which velmora_locate_json and velmora_project_json overwrite
// too, so the text holds only until the next of these calls. With no hooks alive the answer is the
// JSON text null, so the page can parse the result either way.
EMSCRIPTEN_KEEPALIVE const char* velmora_state_json() {
    const auto* hooks = velmora::web::WebHooks::current();
    answer = hooks ? hooks->stateJson() : "null";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* velmora_locate_json(const char* name) {
    const auto* hooks = velmora::web::WebHooks::current();
    // The condition groups as (hooks && name), so a null name never reaches the std::string that
    // locateJson takes.
    answer = hooks && name ? hooks->locateJson(name) : "null";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE double velmora_smallest_text_css() {
    const auto* hooks = velmora::web::WebHooks::current();
    // A plain number, so this call leaves an earlier text in `answer` untouched.
    return hooks ? static_cast<double>(hooks->smallestTextCss()) : 0.0;
}
EMSCRIPTEN_KEEPALIVE const char* velmora_project_json(double x, double y, double z) {
    const auto* hooks = velmora::web::WebHooks::current();
    answer = hooks ? hooks->projectJson(static_cast<float>(x), static_cast<float>(y),
                                        static_cast<float>(z))
                   : "null";
    return answer.c_str();
}
}

namespace velmora::web {

WebHooks* WebHooks::current_ = nullptr;

WebHooks::WebHooks(engine::Engine& engine, const engine::LogSink& log)
    : engine_(engine), log_(log) {
    // The exported C functions get no object from the page; they find the latest one built here.
    current_ = this;
}

WebHooks::~WebHooks() {
    // Only the current object clears the pointer: with A built, then B, destroying A leaves B
    // answering.
    if (current_ == this) current_ = nullptr;
}

std::string WebHooks::stateJson() const {
    // Built afresh on each call from the engine as it stands, so the cost falls on the caller, not
    // on the frame.
    const nlohmann::json state = headless::StateDump(engine_, &log_).build();
    // Texts the game holds may carry broken UTF-8 (a typed name): shown as U+FFFD.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WebHooks::locateJson(const std::string& name) const {
    const engine::GameObject* object = engine_.scene().find(name);
    const engine::UiSystem* ui = engine_.module<engine::UiSystem>();
    if (object == nullptr || ui == nullptr) return "null";
    // An object that exists but has no centre on the screen is answered like an unknown one.
    const std::optional<engine::Vec2> centre = ui->screenCenter(*object);
    if (!centre) return "null";
    const nlohmann::json found = {
        {"x", centre->x}, {"y", centre->y}, {"showing", ui->isShowing(*object)}};
    return found.dump();
}

std::string WebHooks::projectJson(float x, float y, float z) const {
    const engine::Camera* camera = engine::Camera::main(engine_.scene());
    if (camera == nullptr) return "null";
    const engine::Vec3 at = camera->worldToScreenPoint({x, y, z});
    return nlohmann::json{{"x", at.x}, {"y", at.y}, {"z", at.z}}.dump();
}

}  // namespace velmora::web
