// The page's invisible text box as the keyboard of the game's text fields.
#include "app/web/WebTextField.h"

#include <emscripten/emscripten.h>  // Required for: EM_JS, EMSCRIPTEN_KEEPALIVE

#include <cstdint>  // Required for: std::int64_t

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

// The JavaScript below is no C++ for the formatter.
// clang-format off
EM_JS(void, velmora_typing_open, (const char* text), {
    if (window.velmoraTyping) window.velmoraTyping.open(UTF8ToString(text));
});
EM_JS(void, velmora_typing_set, (const char* text), {
    if (window.velmoraTyping) window.velmoraTyping.set(UTF8ToString(text));
});
EM_JS(void, velmora_typing_close, (), {
    if (window.velmoraTyping) window.velmoraTyping.close();
});
EM_JS(int, velmora_typing_active, (),
      { return window.velmoraTyping && window.velmoraTyping.active() ? 1 : 0; });
// clang-format on

// Called by the page's text box.
extern "C" {
EMSCRIPTEN_KEEPALIVE void velmora_text_typed(const char* text) {
    if (auto* field = velmora::web::WebTextField::current()) field->typed(text ? text : "");
}
EMSCRIPTEN_KEEPALIVE void velmora_text_finished() {
    if (auto* field = velmora::web::WebTextField::current()) field->finished();
}
}

namespace velmora::web {

namespace {
// Frames the box stays open after a tap before the game must have focused a field: the
// tap's press and release reach the engine in two frames.
constexpr std::int64_t kOpenGraceFrames = 4;
}  // namespace

WebTextField* WebTextField::current_ = nullptr;

WebTextField::WebTextField(engine::Engine& engine) : engine_(engine) { current_ = this; }

WebTextField::~WebTextField() {
    if (current_ == this) current_ = nullptr;
}

bool WebTextField::typing() { return velmora_typing_active() != 0; }

engine::InputField* WebTextField::focusedField() const {
    for (engine::InputField* field : engine_.scene().findComponents<engine::InputField>())
        if (field->isFocused()) return field;
    return nullptr;
}

void WebTextField::pointerReleased(engine::Vec2 screen) {
    engine::Graphic* hit = engine::UiSystem::raycast(engine_.scene(), screen);
    for (engine::GameObject* o = hit ? &hit->gameObject() : nullptr; o != nullptr;
         o = o->parent()) {
        if (auto* field = o->getComponent<engine::InputField>()) {
            if (!field->isInteractable()) return;
            velmora_typing_open(field->text().c_str());
            openedAtFrame_ = engine_.time().frameCount;
            return;
        }
    }
}

void WebTextField::beforeFrame() {
    engine::InputField* field = editing_.get();
    if (field != nullptr && field->isFocused()) {
        if (pendingText_ && *pendingText_ != field->text()) {
            field->setText(*pendingText_);
            // The field may have cut it (its limit): the box shows what the field holds.
            if (field->text() != *pendingText_) velmora_typing_set(field->text().c_str());
        }
        if (pendingFinish_) field->deactivate();
    }
    pendingText_.reset();
    pendingFinish_ = false;
}

void WebTextField::afterFrame() {
    engine::InputField* field = focusedField();
    if (field != nullptr && field != editing_.get()) {
        editing_ = field;
        velmora_typing_open(field->text().c_str());
        return;
    }
    if (field == nullptr) {
        editing_ = nullptr;
        if (typing() && engine_.time().frameCount > openedAtFrame_ + kOpenGraceFrames)
            velmora_typing_close();
    }
}

}  // namespace velmora::web
