#pragma once
#include <memory>
#include <string>

#include "engine/platform/render_surface.h"

namespace engine {

class Input;

struct WindowOptions {
  int width = 540;  // portrait, in screen units
  int height = 960;
  std::string title = "Merge Row";
  bool resizable = true;
};

// A desktop window with a GL ES 3.0 context. Its callbacks only queue input
// events (mouse left button = the finger; positions in framebuffer pixels,
// origin bottom-left) and track the framebuffer size, which also becomes the
// input's screen size.
class Window : public RenderSurface {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with one line in `error` when there is no display or no GL ES 3
  // context; nothing is left open then.
  bool Open(const WindowOptions& options, std::string& error);
  // Where input events go (null: dropped); also gets the framebuffer size as
  // its screen size. Separate from Open so a window can exist before the game.
  void SetInput(Input* input);
  void Close();
  bool IsOpen() const;

  bool ShouldClose() const;
  void RequestClose();
  // Delivers pending window-system events to the callbacks.
  void PollEvents();
  void SwapBuffers();
  // 1: wait for the display's refresh; 0: do not.
  void SetSwapInterval(int interval);

  bool MakeCurrent() override;
  unsigned Framebuffer() const override { return 0; }
  glm::ivec2 FramebufferSize() const override;

  struct State;  // the back-end's data, reached by its callbacks

 private:
  std::unique_ptr<State> state_;
};

}  // namespace engine
