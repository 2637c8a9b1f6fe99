/*
 * Implements the desktop window on GLFW. Open starts the library, creates a GL ES 3.0 context and
 * attaches the State to the GLFW window as its user pointer; the callbacks reach it from there and
 * turn mouse, wheel, key and character events into calls on the Input. PollEvents delivers the
 * pending events, and the framebuffer size and cursor stored on the way feed the pixel conversion
 * of later ones. The State outlives the GLFW window, so the Input that was set stays in place
 * across Close and another Open.
 */
#include <GLFW/glfw3.h>

#include <string>

#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "engine/platform/window.h"

namespace engine {

struct Window::State {
  GLFWwindow* window = nullptr;
  Input* input = nullptr;
  glm::ivec2 framebuffer{0};
  // Last known position in window units, kept because button and scroll events carry none.
  glm::dvec2 cursor{0};
};

namespace {

// GLFW's error callback has no user pointer, so the text goes through this shared string, where
// each error replaces the one before.
std::string& LastGlfwError() {
  static std::string text;
  return text;
}

void OnGlfwError(int code, const char* description) {
  LastGlfwError() = std::string(description ? description : "unknown") + " (GLFW error " + std::to_string(code) + ")";
}

Key KeyFromGlfw(int key) {
  // The offset within the range is carried over (GLFW_KEY_C gives Key::A + 2), so Key must list
  // its letters, digits and function keys in order and without gaps.
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<Key>(static_cast<int>(Key::A) + key - GLFW_KEY_A);
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return static_cast<Key>(static_cast<int>(Key::Num0) + key - GLFW_KEY_0);
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return static_cast<Key>(static_cast<int>(Key::F1) + key - GLFW_KEY_F1);
  switch (key) {
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return Key::Enter;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_TAB: return Key::Tab;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_UP: return Key::Up;
    case GLFW_KEY_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

Window::State& StateOf(GLFWwindow* w) { return *static_cast<Window::State*>(glfwGetWindowUserPointer(w)); }

// Window coordinates (top-left origin, screen units) to framebuffer pixels with the origin at the bottom left.
glm::vec2 ToPixels(GLFWwindow* w, glm::dvec2 cursor) {
  int ww = 0, wh = 0;
  glfwGetWindowSize(w, &ww, &wh);
  const glm::ivec2 fb = StateOf(w).framebuffer;
  // With a 540×960 window and a 1080×1920 framebuffer both scales are 2, so cursor (100, 200)
  // becomes (200, 1920 - 400) = (200, 1520). A window size of zero uses 1 and so avoids dividing
  // by zero.
  const double sx = ww > 0 ? static_cast<double>(fb.x) / ww : 1.0;
  const double sy = wh > 0 ? static_cast<double>(fb.y) / wh : 1.0;
  return {static_cast<float>(cursor.x * sx), static_cast<float>(fb.y - cursor.y * sy)};
}

void Queue(GLFWwindow* w, const InputEvent& e) {
  // Events that arrive while no Input is set are dropped, not kept for a later one.
  if (Input* input = StateOf(w).input) input->Queue(e);
}

void QueuePointer(GLFWwindow* w, InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  e.position = ToPixels(w, StateOf(w).cursor);
  Queue(w, e);
}

void OnCursor(GLFWwindow* w, double x, double y) {
  // Stored first, because QueuePointer takes the position from the state.
  StateOf(w).cursor = {x, y};
  QueuePointer(w, InputEvent::Kind::PointerMove);
}

void OnMouseButton(GLFWwindow* w, int button, int action, int) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  if (action == GLFW_PRESS) QueuePointer(w, InputEvent::Kind::PointerDown);
  if (action == GLFW_RELEASE) QueuePointer(w, InputEvent::Kind::PointerUp);
}

void OnScroll(GLFWwindow* w, double, double y) {
  InputEvent e;
  e.kind = InputEvent::Kind::Wheel;
  e.position = ToPixels(w, StateOf(w).cursor);
  e.wheel = static_cast<float>(y);
  Queue(w, e);
}

void OnKey(GLFWwindow* w, int key, int, int action, int) {
  const Key k = KeyFromGlfw(key);
  // A held key gives a single KeyDown until its KeyUp.
  if (k == Key::Unknown || action == GLFW_REPEAT) return;
  InputEvent e;
  e.kind = action == GLFW_PRESS ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  e.key = k;
  Queue(w, e);
}

void OnCharacter(GLFWwindow* w, unsigned int cp) {
  Input* input = StateOf(w).input;
  // Surrogates and values above 0x10FFFF have no valid UTF-8 form.
  if (!input || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
  char utf8[4];
  size_t n = 0;
  if (cp < 0x80) {
    utf8[n++] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    utf8[n++] = static_cast<char>(0xC0 | (cp >> 6));
    utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4 + 6 + 6 bits: 0x20AC becomes E2 82 AC.
    utf8[n++] = static_cast<char>(0xE0 | (cp >> 12));
    utf8[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    utf8[n++] = static_cast<char>(0xF0 | (cp >> 18));
    utf8[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    utf8[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  input->QueueText(std::string_view(utf8, n));
}

void OnFramebufferSize(GLFWwindow* w, int width, int height) {
  Window::State& s = StateOf(w);
  s.framebuffer = {width, height};
  // A minimised window reports 0×0; the game keeps its last real size.
  if (width > 0 && height > 0 && s.input) s.input->SetScreenSize(glm::vec2(width, height));
}

GLFWwindow* CreateGlesWindow(const WindowOptions& options, bool throughEgl) {
  // GLFW keeps hints from one window creation to the next, so each attempt starts again from the
  // defaults.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  if (throughEgl) glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  return glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
}

}  // namespace

Window::Window() : state_(std::make_unique<State>()) {}
Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string& error) {
  // An open window stays as it is, and the new options are ignored.
  if (IsOpen()) return true;
  // GLFW allows this before glfwInit, and it has to come first for a failed start to leave its
  // reason.
  glfwSetErrorCallback(OnGlfwError);
  LastGlfwError().clear();
  if (!glfwInit()) {
    error = "cannot start GLFW: " + LastGlfwError();
    return false;
  }
  // The platform's own context API first; EGL where it has no GL ES.
  GLFWwindow* w = CreateGlesWindow(options, false);
  if (!w) w = CreateGlesWindow(options, true);
  if (!w) {
    error = "cannot create a GL ES 3.0 window: " + LastGlfwError();
    // Balances glfwInit, so Open can be tried again later.
    glfwTerminate();
    return false;
  }
  State& s = *state_;
  s.window = w;
  // Has to precede the callbacks below, since StateOf dereferences this pointer without a check.
  glfwSetWindowUserPointer(w, &s);
  glfwMakeContextCurrent(w);
  // The callbacks report only changes, so the starting size and cursor are fetched here; a click
  // before the first mouse move then already has a position.
  glfwGetFramebufferSize(w, &s.framebuffer.x, &s.framebuffer.y);
  glfwGetCursorPos(w, &s.cursor.x, &s.cursor.y);
  glfwSetCursorPosCallback(w, OnCursor);
  glfwSetMouseButtonCallback(w, OnMouseButton);
  glfwSetScrollCallback(w, OnScroll);
  glfwSetKeyCallback(w, OnKey);
  glfwSetCharCallback(w, OnCharacter);
  glfwSetFramebufferSizeCallback(w, OnFramebufferSize);
  return true;
}

void Window::Close() {
  // Makes a second Close do nothing, and keeps the destructor from terminating GLFW when this
  // window is not open.
  if (!state_->window) return;
  glfwDestroyWindow(state_->window);
  state_->window = nullptr;
  // Ends GLFW for the whole process along with its remaining windows, so the code relies on one
  // open Window at a time.
  glfwTerminate();
}

void Window::SetInput(Input* input) {
  State& s = *state_;
  s.input = input;
  // An Input attached to an open window learns the size at once instead of at the next resize.
  if (input && s.framebuffer.x > 0 && s.framebuffer.y > 0) input->SetScreenSize(glm::vec2(s.framebuffer));
}

bool Window::IsOpen() const { return state_->window != nullptr; }
// A window that is not open counts as due to close, so a loop that tests this ends.
bool Window::ShouldClose() const { return !state_->window || glfwWindowShouldClose(state_->window); }
void Window::RequestClose() {
  // Only raises the flag that ShouldClose reads; the window remains until Close.
  if (state_->window) glfwSetWindowShouldClose(state_->window, GLFW_TRUE);
}
void Window::PollEvents() {
  if (state_->window) glfwPollEvents();
}
void Window::SwapBuffers() {
  if (state_->window) glfwSwapBuffers(state_->window);
}
void Window::SetSwapInterval(int interval) {
  // glfwSwapInterval acts on the current context, so this window's context has to be current
  // first.
  if (state_->window && MakeCurrent()) glfwSwapInterval(interval);
}

bool Window::MakeCurrent() {
  if (!state_->window) return false;
  if (glfwGetCurrentContext() != state_->window) glfwMakeContextCurrent(state_->window);
  return true;
}

// Can be 0×0 while the window is minimised; after Close it still returns the last size.
glm::ivec2 Window::FramebufferSize() const { return state_->framebuffer; }

}  // namespace engine
