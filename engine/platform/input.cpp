/*
 * Turns queued input events into the state a frame's queries read, and converts keys to and from
 * their names. BeginFrame applies the queue in arrival order, so the last event for a key decides
 * whether it is held, while presses, releases and wheel movement last for that frame alone.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
const char* const kNames[] = {"Unknown", "A",         "B",    "C",     "D",  "E",    "F",   "G",     "H",     "I",
                              "J",       "K",         "L",    "M",     "N",  "O",    "P",   "Q",     "R",     "S",
                              "T",       "U",         "V",    "W",     "X",  "Y",    "Z",   "0",     "1",     "2",
                              "3",       "4",         "5",    "6",     "7",  "8",    "9",   "Space", "Enter", "Escape",
                              "Tab",     "Backspace", "Left", "Right", "Up", "Down", "F1",  "F2",    "F3",    "F4",
                              "F5",      "F6",        "F7",   "F8",    "F9", "F10",  "F11", "F12"};
// Names are looked up by enum value, so they must keep the enum's order as well as its count.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

const char* KeyName(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kNames[i] : "Unknown";
}

Key KeyFromName(const std::string& name) {
  for (int i = 1; i < static_cast<int>(Key::Count); ++i)
    if (name == kNames[i]) return static_cast<Key>(i);
  return Key::Unknown;
}

void Input::BeginFrame() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  pointerDown_ = pointerUp_ = false;
  wheel_ = 0;
  // The queue is emptied before the loop, so an event queued by the observer waits for the next
  // frame.
  frame_ = std::move(queued_);
  queued_.clear();
  for (const InputEvent& e : frame_) {
    if (observer_) observer_(e);
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
        // A key down repeated while held is no new press. Down then up within one frame sets both
        // flags and leaves the key not held.
        if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
        held_[Index(e.key)] = true;
        break;
      case InputEvent::Kind::KeyUp:
        held_[Index(e.key)] = false;
        up_[Index(e.key)] = true;
        break;
      case InputEvent::Kind::PointerDown:
        pointer_ = e.position;
        pointerHeld_ = pointerDown_ = true;
        break;
      case InputEvent::Kind::PointerMove: pointer_ = e.position; break;
      case InputEvent::Kind::PointerUp:
        pointer_ = e.position;
        pointerHeld_ = false;
        pointerUp_ = true;
        break;
      case InputEvent::Kind::Wheel: wheel_ += e.wheel; break;
    }
  }
  // Index sends keys outside the enum to slot 0, so clearing it makes them read as not held.
  held_[0] = down_[0] = up_[0] = false;
}

}  // namespace engine
