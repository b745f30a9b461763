#pragma once
// The splash screen's loading bar: fills from empty to full over the 4 s the boot waits
// before it loads the match scene, on real time (the bar keeps moving while a full-screen
// advertisement covers the splash).
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace velmora {

namespace engine {
class Image;
class Text;
}  // namespace engine

class SplashLoadingBar : public engine::Behaviour {
    VELMORA_COMPONENT_NOCOPY(SplashLoadingBar)
public:
    // Seconds from start to a full bar.
    float duration = 4.0f;
    // The filled image of the bar and the percentage under it.
    engine::Ref<engine::Image> loadingFill;
    engine::Ref<engine::Text> loadingText;

    void start() override;
    void update() override;
    void exposeFields(engine::Fields& fields) override;

private:
    double startedAt_ = 0.0;
    float progress_ = 0.0f;
};

}  // namespace velmora
