/*
 * Mirrors the state of the local ad networks onto a canvas of its own and turns presses on the
 * overlay's buttons into calls on the backend. Each sync makes two passes: banners are read from
 * the network's live objects, the full-screen advertisement and its countdown from the backend.
 * Objects are created on first need and kept by name for later frames, so the kept pointers are
 * checked for destruction before they are used. A press ends the advertisement through
 * endFullScreen, and the next sync hides the overlay once the backend reports none.
 */
#include "platform/ads/AdScreen.h"

#include <cmath>
#include <set>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ads/LocalAdBackend.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace velmora::engine {

namespace {

const Color kPlaceholder{0.93f, 0.86f, 0.35f, 1.0f};
const Color kOverlay{0.08f, 0.09f, 0.14f, 1.0f};
const Color kInk{0.1f, 0.1f, 0.1f, 1.0f};
const Color kButton{0.85f, 0.85f, 0.88f, 1.0f};

// Anchor and pivot of a banner position (x right, y up, 0..1 of the screen).
Vec2 anchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}

// One object always named the same under `parent`, made on first use.
GameObject& child(Scene& scene, GameObject& parent, const std::string& name) {
    for (GameObject* c : parent.children())
        if (c->name() == name && !c->isDestroyed()) return *c;
    GameObject& o = scene.createObject(name, &parent);
    o.addComponent<RectTransform>();
    return o;
}

Text& textOn(GameObject& o, int size, Color color) {
    Text* t = o.getComponent<Text>();
    if (!t) {
        t = &o.addComponent<Text>();
        t->alignment = TextAlignment::MiddleCenter;
        // The caption must not take the press meant for the button beneath it.
        t->raycastTarget = false;
        t->bold = true;
    }
    // Size and colour are set on each call, unlike the settings above, so a caller may change them
    // from frame to frame.
    t->fontSize = size;
    t->color = color;
    return *t;
}

// A button of the overlay; `click` is wired once, when it is made.
GameObject& overlayButton(Scene& scene, GameObject& overlay, const std::string& name,
                          const std::string& caption, Vec2 position, std::function<void()> click) {
    // Looked up before child runs, because child would create the button and hide whether it is
    // new. Without this test each frame would add another Image, Button and listener, and one
    // press would call click several times.
    const bool fresh = [&] {
        for (GameObject* c : overlay.children())
            if (c->name() == name) return false;
        return true;
    }();
    GameObject& b = child(scene, overlay, name);
    if (fresh) {
        b.getComponent<RectTransform>()->place({0.5f, 0.0f}, {0.5f, 0.0f}, position,
                                               {220.0f, 64.0f});
        b.addComponent<Image>().color = kButton;
        b.addComponent<Button>().onClick.addListener(std::move(click));
        GameObject& l = child(scene, b, "caption");
        l.getComponent<RectTransform>()->stretch();
        textOn(l, 28, kInk).text = caption;
    }
    return b;
}

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded video";
    }
    return "advertisement";
}

}  // namespace

GameObject& AdScreen::canvas(Engine& engine) {
    if (canvas_ && !canvas_->isDestroyed()) return *canvas_;
    Scene& scene = engine.scene();
    GameObject& c = scene.createObject(kCanvasName);
    c.addComponent<RectTransform>();
    Canvas& cv = c.addComponent<Canvas>();
    cv.sortOrder = kSortOrder;
    scene.markPersistent(c);
    canvas_ = &c;
    // The banners and the overlay were children of the old canvas, so pointers to them must not
    // outlive it.
    banners_.clear();
    overlay_ = nullptr;
    return c;
}

// Returns the placeholder kept under this name, or builds one with its label child and keeps it. A
// kept pointer to a destroyed object is overwritten by the new one.
GameObject& AdScreen::banner(Engine& engine, const std::string& name) {
    auto it = banners_.find(name);
    if (it != banners_.end() && !it->second->isDestroyed()) return *it->second;
    GameObject& root = canvas(engine);
    GameObject& b = child(engine.scene(), root, name);
    b.addComponent<Image>().color = kPlaceholder;
    GameObject& l = child(engine.scene(), b, "adLabel");
    l.getComponent<RectTransform>()->stretch();
    banners_[name] = &b;
    return b;
}

void AdScreen::sync(Engine& engine, LocalAdBackend& backend, const LocalAdNetwork& network) {
    // Most frames show no banner and nothing about the advertisements changed since.
    if (!noBanners_ || noBannersAt_ != backend.adRevision()) {
        noBanners_ = !syncBanners(engine, network);
        noBannersAt_ = backend.adRevision();
    }
    syncFullScreen(engine, backend);
}

bool AdScreen::syncBanners(Engine& engine, const LocalAdNetwork& network) {
    std::set<std::string> shown;
    network.forEachLive([&](const LocalAdObject& ad) {
        // A banner needs to be both shown and loaded; one shown before its load has finished gets
        // no placeholder yet.
        if (ad.kind() != AdKind::Banner || !ad.isVisible() || !ad.isLoaded()) return;
        const std::string name = ad.label.empty() ? "banner" : ad.label;
        // Names identify placeholders, so of two visible banners with the same name only the first
        // one visited is drawn.
        if (!shown.insert(name).second) return;
        GameObject& b = banner(engine, name);
        const Vec2 anchor = anchorOf(ad.position());
        const AdSize size = ad.size();
        // The anchor doubles as the pivot, which keeps the banner inside the screen: TopRight
        // gives {1, 1}, so the banner's own top right corner lies on the screen's.
        b.getComponent<RectTransform>()->place(
            anchor, anchor, {0.0f, 0.0f},
            {static_cast<float>(size.width), static_cast<float>(size.height)});
        // Anything taller than the standard 50 units is captioned as a rectangle: a height of 250
        // is, a height of 50 is not.
        const bool rect = size.height > kStandardBanner.height;
        // The label is the first child because banner() adds it right after creating the
        // placeholder.
        GameObject* label = b.children().empty() ? nullptr : b.children().front();
        if (label)
            textOn(*label, rect ? 26 : 22, kInk).text =
                rect ? "TEST AD \u2014 rectangle banner" : "TEST AD \u2014 banner";
        b.setActive(true);
    });
    // Placeholders not seen in this pass are hidden, not destroyed, so the same name can be shown
    // again without rebuilding.
    for (auto& [name, obj] : banners_)
        if (!obj->isDestroyed() && !shown.count(name)) obj->setActive(false);
    return !shown.empty();
}

void AdScreen::syncFullScreen(Engine& engine, LocalAdBackend& backend) {
    const FullScreenAd* ad = backend.fullScreen();
    if (!ad) {
        // The overlay is kept while hidden and serves the next advertisement of the same name.
        if (overlay_ && !overlay_->isDestroyed()) overlay_->setActive(false);
        return;
    }
    Scene& scene = engine.scene();
    const std::string name = ad->label.empty() ? "fullScreenAd" : ad->label;
    // Scripts find the overlay by the advertisement's name, so another name means a new object;
    // the old one goes with its buttons.
    if (!overlay_ || overlay_->isDestroyed() || overlayLabel_ != name) {
        if (overlay_ && !overlay_->isDestroyed()) scene.destroy(*overlay_);
        GameObject& o = scene.createObject(name, &canvas(engine));
        o.addComponent<RectTransform>().stretch();
        o.addComponent<Image>().color = kOverlay;  // opaque: takes every press below it
        overlay_ = &o;
        overlayLabel_ = name;
    }
    GameObject& o = *overlay_;
    o.setActive(true);
    const bool video = ad->kind == AdKind::RewardedVideo;

    GameObject& title = child(scene, o, "adTitle");
    title.getComponent<RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f},
                                               {900.0f, 90.0f});
    textOn(title, 52, kPlaceholder).text = std::string("TEST AD \u2014 ") + kindName(ad->kind);

    const double left = backend.countdownLeft();
    GameObject& count = child(scene, o, "adCountdown");
    count.getComponent<RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -30.0f},
                                               {900.0f, 60.0f});
    // Rounding up keeps the text in step with the buttons: 4.2 seconds left reads "5 s" and 0.1
    // reads "1 s", so the count never shows 0 while closing is still barred.
    textOn(count, 32, Color::white()).text =
        left > 0.0 ? (video ? "video ends in " : "close in ") +
                         std::to_string(static_cast<int>(std::ceil(left))) + " s"
                   : (video ? "video complete" : "you may close this advertisement");

    // The listeners are wired once and outlive this call, so they hold the backend, not the
    // current advertisement. The backend must therefore exist for as long as the buttons can be
    // pressed.
    LocalAdBackend* b = &backend;
    if (video) {
        overlayButton(scene, o, "adSkip", "SKIP", {-130.0f, 60.0f},
                      [b] { b->endFullScreen(false); });
        GameObject& finish = overlayButton(scene, o, "adFinish", "FINISH", {130.0f, 60.0f},
                                           [b] { b->endFullScreen(true); });
        // Set on each sync, since the button is made while the countdown is still running and has
        // to open up later. endFullScreen(true) checks the countdown again on its own.
        finish.getComponent<Button>()->interactable = left <= 0.0;
    } else {
        GameObject& close = overlayButton(scene, o, "adClose", "CLOSE", {0.0f, 60.0f},
                                          [b] { b->endFullScreen(false); });
        close.getComponent<Button>()->interactable = left <= 0.0;
    }
}

}  // namespace velmora::engine
