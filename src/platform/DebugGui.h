#pragma once
// The immediate-mode debug overlay: behaviours' onGUI passes add labels each frame; the
// front ends draw them and the state dump lists them.
#include <string>
#include <vector>

namespace velmora::engine {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top left (GUI convention)
};

class DebugGui {
public:
    struct Label {
        GuiRect rect;
        std::string text;
    };
    void label(GuiRect rect, std::string text) { labels_.push_back({rect, std::move(text)}); }
    void clear() { labels_.clear(); }
    const std::vector<Label>& labels() const { return labels_; }

private:
    std::vector<Label> labels_;
};

}  // namespace velmora::engine
