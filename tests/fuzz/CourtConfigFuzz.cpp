// The court's tuning file: any text either gives a court or a CourtConfigError naming the
// file; a crash or another exception is a fault of the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenes/CourtConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = "fuzz/court.json";
    try {
        const velmora::CourtConfig config = velmora::parseCourtConfig(text, path);
        if (config.sourcePath != path) std::abort();
        // The derived geometry the scene builder reads straight after loading.
        for (int i = 0; i < static_cast<int>(config.playerTargets.size()); ++i) {
            (void)config.playerTargetPosition(i);
        }
        for (int j = 0; j < static_cast<int>(config.opponentTargets.size()); ++j) {
            (void)config.opponentTargetPosition(j);
        }
        (void)config.netColliders();
        (void)config.floorCollider();
        (void)config.netTopAt(0.0f);
    } catch (const velmora::CourtConfigError& e) {
        if (e.file() != path) std::abort();
    }
    return 0;
}
