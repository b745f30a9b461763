#pragma once
// A placement object of the local test network. A load is answered after the configured
// latency, filled or failed by the configured share; a newer load or a destroy makes an
// older answer void. A banner's visibility is kept here and drawn by the placeholder
// screen; an interstitial or the rewarded video opens the one full-screen overlay.
#include <memory>
#include <string>

#include "platform/ads/AdObject.h"

namespace velmora::engine {

class LocalAdBackend;

class LocalAdObject : public AdObject, public std::enable_shared_from_this<LocalAdObject> {
public:
    LocalAdObject(LocalAdBackend& backend, AdKind kind, std::string unitId, AdSize size,
                  AdPosition position);

    AdKind kind() const override { return kind_; }
    const std::string& unitId() const override { return unitId_; }
    void setUnitId(std::string unitId) { unitId_ = std::move(unitId); }
    void load() override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    void hide() override;
    bool isVisible() const override { return visible_; }
    void setPosition(AdPosition position) override { position_ = position; }
    AdPosition position() const override { return position_; }
    AdSize size() const override { return size_; }
    void destroy() override;
    bool isDestroyed() const override { return destroyed_; }

    // Loads started on this object, for tests.
    int loadCount() const { return loadCount_; }

private:
    void answer(int generation, bool filled, const std::string& message);

    LocalAdBackend* backend_ = nullptr;
    AdKind kind_ = AdKind::Banner;
    std::string unitId_;
    AdSize size_{};
    AdPosition position_ = AdPosition::Top;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
    int generation_ = 0;
    int loadCount_ = 0;
};

}  // namespace velmora::engine
