#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Keys the game and its developer tools ask about.
enum class Key : int {
  Unknown = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};
const char* KeyName(Key key);
Key KeyFromName(const std::string& name);

// One input event as the platform (or a replay) reports it.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel };
  Kind kind = Kind::PointerMove;
  glm::vec2 position{0};  // screen pixels, origin bottom-left
  Key key = Key::Unknown;
  float wheel = 0;
};

// The input state of the current frame. Platform callbacks only queue events;
// the host applies them at the input phase of the next frame, so every query
// answers the same within a frame ("went down this frame" included).
class Input {
 public:
  void Queue(const InputEvent& e) { queued_.push_back(e); }
  // Applies the queued events; called once per frame by the host.
  void BeginFrame();
  // Told every event as it is applied (for recording a session).
  void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }

  // The finger (mouse button or touch): held, pressed this frame, released this frame.
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerDown() const { return pointerDown_; }
  bool PointerUp() const { return pointerUp_; }
  glm::vec2 PointerPosition() const { return pointer_; }
  float Wheel() const { return wheel_; }
  // The events applied this frame, in order (for the screen interface's routing).
  const std::vector<InputEvent>& FrameEvents() const { return frame_; }

  // Typed text (UTF-8) from the platform's character callback. The screen
  // interface takes it once per frame, at the input phase, for the focused
  // text field; nothing else should take it.
  void QueueText(std::string_view utf8) { text_.append(utf8); }
  std::string TakeText() { return std::exchange(text_, {}); }

  glm::vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(glm::vec2 size) { screen_ = size; }

 private:
  static size_t Index(Key k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < static_cast<int>(Key::Count) ? static_cast<size_t>(i) : 0;
  }
  std::vector<InputEvent> queued_, frame_;
  bool held_[static_cast<int>(Key::Count)] = {};
  bool down_[static_cast<int>(Key::Count)] = {};
  bool up_[static_cast<int>(Key::Count)] = {};
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  glm::vec2 pointer_{0};
  glm::vec2 screen_{1080, 1920};
  float wheel_ = 0;
  std::string text_;
  std::function<void(const InputEvent&)> observer_;
};

}  // namespace engine
