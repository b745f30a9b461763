#pragma once
// The developer overlay of the match scene: practice and debug tools that a player never
// sees unless asked for (the shuttle's readout, the frame rate, the aim line, the test
// launcher, the spawner, the camera tools, the swipe indicator). Off by default; the key
// F3 or the settings toggle switches it, and the choice is kept in the preference
// "developerOverlay" (1 shown).
//
// While it is off nothing of it shows or runs: its pieces are made the first time it is
// shown (`build`), and afterwards its items are hidden objects and its tools disabled
// behaviours, so none of their hooks run.
//
// To show a screen item only with the overlay (a readout of the match screen, say), hand
// it over once the item exists:
//     overlay.add(item);       // an object: shown and hidden with the overlay
//     overlay.add(behaviour);  // a behaviour: enabled and disabled with it
// The item takes the overlay's state at once. The overlay object is "DeveloperOverlay";
// buildDeveloperOverlay (scenes/MatchDevTools.h) returns it, so the match scene's builder
// hands over the pieces built before it right after that call.
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace velmora {

class DeveloperOverlay : public engine::Behaviour {
    VELMORA_COMPONENT(DeveloperOverlay)
public:
    // The key that switches the overlay.
    static constexpr const char* kSwitchKey = "f3";

    bool shown = false;                           // whether the overlay shows
    engine::Ref<engine::Text> overlaySwitchText;  // the settings toggle's caption (scene)
    // Makes the overlay's pieces, once, the first time it shows (scene); the builder hands
    // them over with add().
    std::function<void(DeveloperOverlay&)> build;

    void add(engine::GameObject& item);
    void add(engine::Behaviour& tool);

    // Shows or hides the overlay and keeps the choice.
    void setShown(bool show);
    void toggle() { setShown(!shown); }

    // Takes the stored choice.
    void start() override;
    // The switch key.
    void update() override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

private:
    // Brings every piece and the caption in line with `shown`, building them first if needed.
    void apply();

    std::vector<engine::Ref<engine::GameObject>> items_;
    std::vector<engine::Ref<engine::Behaviour>> tools_;
    bool built_ = false;
};

}  // namespace velmora
