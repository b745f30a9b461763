#pragma once
// Read-only looks into the running game for the page (web/index.html), and so for the
// browser tests: the whole state as the headless runner's JSON dump (StateDump), and
// where a named interface element or a world point is drawn on the canvas. Nothing here
// changes the game. The page calls the exported C functions velmora_state_json,
// velmora_locate_json, velmora_project_json and velmora_smallest_text_css.
#include <string>

namespace velmora::engine {
class Engine;
class LogSink;
}  // namespace velmora::engine

namespace velmora::web {

class WebHooks {
public:
    // Answers for `engine` and its log from now on; both must outlive this object.
    WebHooks(engine::Engine& engine, const engine::LogSink& log);
    ~WebHooks();
    WebHooks(const WebHooks&) = delete;
    WebHooks& operator=(const WebHooks&) = delete;

    // The state dump as JSON text.
    std::string stateJson() const;
    // {"x","y","showing"} of the named object's rect centre in game pixels (origin bottom
    // left), or null when there is no such object under a canvas.
    std::string locateJson(const std::string& name) const;

    // {"x","y","z"} of world point (x, y, z) on the screen through the main camera: game
    // pixels, z the distance in front of the camera; null without a main camera.
    std::string projectJson(float x, float y, float z) const;

    // The CSS pixel size of the smallest text on the last drawn frame (0: none drawn); the
    // front end writes it after each frame.
    void setSmallestTextCss(float css) { smallestTextCss_ = css; }
    float smallestTextCss() const { return smallestTextCss_; }

    static WebHooks* current() { return current_; }

private:
    float smallestTextCss_ = 0.0f;
    engine::Engine& engine_;
    const engine::LogSink& log_;
    static WebHooks* current_;
};

}  // namespace velmora::web
