/*
 * Owns a GLFW window with an OpenGL ES 3.0 context and turns its events into calls on input_.
 * open() must succeed before the other window calls; from then on poll() drives the input, as GLFW
 * runs the callbacks from inside it, and swap() shows the frame. The callbacks are plain functions
 * without captures, so they find their object through the window's user pointer, which ties the
 * window to this object's address.
 */
#include "frontend/desktop/DesktopWindow.h"

#include <GLFW/glfw3.h>  // Required for: the window, its context and events

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <dlfcn.h>  // Required for: dlopen (RTLD_NODELETE)
#include <link.h>   // Required for: dl_iterate_phdr
#endif

#include <utility>  // Required for: std::pair

#include "frontend/gl/Gl.h"

namespace velmora::frontend {

namespace {

// Reading the error also clears it in GLFW, so a second call would report the fallback text.
std::string glfwError() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text ? text : "unknown GLFW error";
}

// Sanitizer builds only: the GL driver (Mesa's swrast_dri.so and libglapi) keeps its
// tables in globals and is unloaded by glfwTerminate, before the leak check runs at exit, so
// every table it still holds is reported as a leak from an "<unknown module>". Keeping the
// libraries loaded so far mapped until exit lets the check see them as reachable, and lets
// ThreadSanitizer's driver-only suppression (called_from_lib) hold: it stops at an unload.
void keepLoadedLibrariesMapped() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // The main program is listed with an empty name and is skipped. RTLD_NOLOAD loads
            // nothing new; it only lets RTLD_NODELETE be added to a library already present.
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // A nonzero result would end the walk at the first library.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

DesktopWindow* DesktopWindow::of(GLFWwindow* w) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
}

DesktopWindow::~DesktopWindow() {
    // The window has to go before glfwTerminate(). The two separate checks also cover an open()
    // that failed halfway.
    if (window_) glfwDestroyWindow(window_);
    if (glfwStarted_) glfwTerminate();
}

bool DesktopWindow::open(const Options& options, std::string& error) {
    if (!glfwInit()) {
        error = "no display for a window (" + glfwError() + ")";
        return false;
    }
    // Noted at once, so the destructor shuts GLFW down even if the window cannot be made.
    glfwStarted_ = true;
    // Hints apply only to windows created after them, so they all come before glfwCreateWindow().
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    // Multisampling happens in the renderer's own buffer, at the quality setting's samples.
    glfwWindowHint(GLFW_SAMPLES, 0);
    GLFWmonitor* monitor = options.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    int width = options.width, height = options.height;
    // Fullscreen takes the monitor's current mode and ignores the requested size. A null monitor,
    // also the result when there is no primary one, gives an ordinary window of the requested
    // size.
    if (monitor) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        width = mode->width;
        height = mode->height;
    }
    window_ = glfwCreateWindow(width, height, options.title.c_str(), monitor, nullptr);
    if (!window_) {
        error = "no OpenGL ES 3.0 window (" + glfwError() + ")";
        return false;
    }
    // The swap interval belongs to the current context, so this comes before it. The libraries are
    // pinned only now because the driver is loaded along with the context.
    glfwMakeContextCurrent(window_);
    keepLoadedLibrariesMapped();
    glfwSwapInterval(1);
    // Set before any callback is registered, as each of them goes through of().
    glfwSetWindowUserPointer(window_, this);

    glfwSetCursorPosCallback(
        window_, [](GLFWwindow* w, double x, double y) { of(w)->input_.pointerMoved(x, y); });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        // GLFW: 0 left, 1 right, 2 middle, as the engine counts them.
        of(w)->input_.pointerButton(button, action == GLFW_PRESS);
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
        // Keys missing from keyName() arrive here with an empty name and are still passed on.
        const std::string name = keyName(key);
        if (action == GLFW_REPEAT)
            of(w)->input_.key(name, true, true);
        else
            of(w)->input_.key(name, action == GLFW_PRESS);
    });
    glfwSetCharCallback(window_,
                        [](GLFWwindow* w, unsigned codepoint) { of(w)->input_.text(codepoint); });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        if (!focused) of(w)->input_.cancel();
    });
    // Gives input_ its sizes before the first poll().
    updateSizes();
    return true;
}

// The window size is in screen coordinates and the framebuffer in pixels. On a display scaled by
// two, a 1280 x 720 window can have a 2560 x 1440 framebuffer, so input_ gets both.
void DesktopWindow::updateSizes() {
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
    input_.setSizes(ww, wh, framebufferWidth_, framebufferHeight_);
}

void DesktopWindow::poll() {
    glfwPollEvents();
    // Read after the events, so a resize handled just now already counts for this frame.
    updateSizes();
    input_.pad(readPad());
}

PadState DesktopWindow::readPad() {
    // The first joystick GLFW knows a gamepad mapping for; none reads as disconnected.
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate g{};
        // A joystick without a mapping, or one that fails to give its state, is passed over and
        // the search goes on.
        if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &g)) continue;
        PadState p;
        p.connected = true;
        // Axes run from -1 to 1 and are handed on raw, with no dead zone applied here.
        p.leftX = g.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
        p.leftY = g.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];
        // Buttons are matched by place: GLFW's A is the lower one of the four, B the right, X the
        // left and Y the upper.
        for (const auto& [ours, theirs] :
             {std::pair{PadState::South, GLFW_GAMEPAD_BUTTON_A},
              std::pair{PadState::East, GLFW_GAMEPAD_BUTTON_B},
              std::pair{PadState::West, GLFW_GAMEPAD_BUTTON_X},
              std::pair{PadState::North, GLFW_GAMEPAD_BUTTON_Y},
              std::pair{PadState::Start, GLFW_GAMEPAD_BUTTON_START},
              std::pair{PadState::Up, GLFW_GAMEPAD_BUTTON_DPAD_UP},
              std::pair{PadState::Down, GLFW_GAMEPAD_BUTTON_DPAD_DOWN},
              std::pair{PadState::Left, GLFW_GAMEPAD_BUTTON_DPAD_LEFT},
              std::pair{PadState::Right, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT}})
            p.buttons[ours] = g.buttons[theirs] == GLFW_PRESS;
        return p;
    }
    return {};
}

// With the swap interval of 1 this can wait for the display's refresh, which paces the loop that
// calls it.
void DesktopWindow::swap() { glfwSwapBuffers(window_); }

bool DesktopWindow::shouldClose() const { return glfwWindowShouldClose(window_); }

std::string DesktopWindow::description() const {
    // glGetString() returns null without a current context or on an error; the "?" keeps a null
    // out of std::string.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

std::string DesktopWindow::keyName(int key) {
    // The ranges work because GLFW numbers these keys consecutively: GLFW_KEY_C is two past A and
    // gives "c". The 1 added for function keys makes GLFW_KEY_F5, at offset 4, come out as "f5".
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return std::string(1, static_cast<char>('a' + (key - GLFW_KEY_A)));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return std::string(1, static_cast<char>('0' + (key - GLFW_KEY_0)));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return "f" + std::to_string(key - GLFW_KEY_F1 + 1);
    // The brackets keep the keypad apart from the top row: "[7]" against "7".
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return "[" + std::to_string(key - GLFW_KEY_KP_0) + "]";
    switch (key) {
        case GLFW_KEY_SPACE:
            return "space";
        case GLFW_KEY_ESCAPE:
            return "escape";
        // The main Enter key is "return", while "enter" means the keypad's, so bindings for both
        // need both names.
        case GLFW_KEY_ENTER:
            return "return";
        case GLFW_KEY_KP_ENTER:
            return "enter";
        case GLFW_KEY_TAB:
            return "tab";
        case GLFW_KEY_BACKSPACE:
            return "backspace";
        case GLFW_KEY_DELETE:
            return "delete";
        case GLFW_KEY_LEFT:
            return "left";
        case GLFW_KEY_RIGHT:
            return "right";
        case GLFW_KEY_UP:
            return "up";
        case GLFW_KEY_DOWN:
            return "down";
        case GLFW_KEY_HOME:
            return "home";
        case GLFW_KEY_END:
            return "end";
        case GLFW_KEY_PAGE_UP:
            return "page up";
        case GLFW_KEY_PAGE_DOWN:
            return "page down";
        case GLFW_KEY_LEFT_SHIFT:
            return "left shift";
        case GLFW_KEY_RIGHT_SHIFT:
            return "right shift";
        case GLFW_KEY_LEFT_CONTROL:
            return "left ctrl";
        case GLFW_KEY_RIGHT_CONTROL:
            return "right ctrl";
        case GLFW_KEY_LEFT_ALT:
            return "left alt";
        case GLFW_KEY_RIGHT_ALT:
            return "right alt";
        case GLFW_KEY_MINUS:
            return "-";
        case GLFW_KEY_EQUAL:
            return "=";
        case GLFW_KEY_COMMA:
            return ",";
        case GLFW_KEY_PERIOD:
            return ".";
        case GLFW_KEY_SLASH:
            return "/";
        default:
            // An empty name stands for any key not listed above.
            return {};
    }
}

}  // namespace velmora::frontend
