/*
 * Sets up an EGL context without a window and draws into a framebuffer object made of two
 * renderbuffers. Create opens the display, picks a configuration, makes the context and ends in
 * Resize, which allocates the buffers; later calls to either reuse the same context. Resize,
 * ReadPixels and the destructor first make the context current, since GL calls act on whichever
 * context the calling thread has current. The handles live in State, where the EGL "none" values
 * and zero mark what has not been made yet.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/offscreen_surface.h"

namespace engine {

struct OffscreenSurface::State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface pbuffer = EGL_NO_SURFACE;  // only where surfaceless contexts are missing
  GLuint framebuffer = 0, color = 0, depth = 0;
  // Stays 0x0 until Resize has completed a framebuffer, which is how ReadPixels knows there is
  // nothing to read.
  glm::ivec2 size{0};
};

namespace {

// Longest side in pixels that Resize accepts.
constexpr int kMaxSide = 8192;

std::string EglErrorText(const char* what) {
  char code[16];
  // eglGetError reports the thread's latest EGL call and resets the code, so this must run before
  // any other EGL call.
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

// Mesa's surfaceless platform needs no display server at all; elsewhere the
// default display is the best there is.
EGLDisplay OpenDisplay() {
#ifdef EGL_PLATFORM_SURFACELESS_MESA
  // An extension function has to be looked up at run time. If it is absent, or the platform yields
  // no display, the default display below is used.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay) {
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY) return d;
  }
#endif
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

bool ChooseConfig(EGLDisplay display, EGLConfig& config) {
  // The sizes are minimums, not exact matches. The pbuffer bit is needed because the same
  // configuration also serves the 1x1 pbuffer that Create may make.
  const EGLint attributes[] = {EGL_SURFACE_TYPE,
                               EGL_PBUFFER_BIT,
                               EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_ES3_BIT,
                               EGL_RED_SIZE,
                               8,
                               EGL_GREEN_SIZE,
                               8,
                               EGL_BLUE_SIZE,
                               8,
                               EGL_ALPHA_SIZE,
                               8,
                               EGL_DEPTH_SIZE,
                               24,
                               EGL_NONE};
  EGLint count = 0;
  // eglChooseConfig succeeds even when nothing matches, so the count has to be checked before
  // `config` is used.
  return eglChooseConfig(display, attributes, &config, 1, &count) && count > 0;
}

}  // namespace

OffscreenSurface::OffscreenSurface() : state_(std::make_unique<State>()) {}

OffscreenSurface::~OffscreenSurface() {
  State& s = *state_;
  // The GL objects belong to this context and can be deleted only while it is current. Names still
  // 0 are ignored by the delete calls.
  if (s.context != EGL_NO_CONTEXT && MakeCurrent()) {
    glDeleteFramebuffers(1, &s.framebuffer);
    glDeleteRenderbuffers(1, &s.color);
    glDeleteRenderbuffers(1, &s.depth);
  }
  if (s.display != EGL_NO_DISPLAY) {
    // Released first, because EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (s.pbuffer != EGL_NO_SURFACE) eglDestroySurface(s.display, s.pbuffer);
    if (s.context != EGL_NO_CONTEXT) eglDestroyContext(s.display, s.context);
    // The display is shared by every surface of the process; terminating it would pull it from under the others.
  }
}

bool OffscreenSurface::Create(int width, int height, std::string& error) {
  State& s = *state_;
  if (s.context != EGL_NO_CONTEXT) return Resize(width, height, error);
  s.display = OpenDisplay();
  EGLint major = 0, minor = 0;
  if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, &major, &minor)) {
    error = EglErrorText("EGL display set-up");
    // Reset so the destructor makes no EGL calls on a display that was not initialised.
    s.display = EGL_NO_DISPLAY;
    return false;
  }
  EGLConfig config = nullptr;
  // eglCreateContext makes a context for the API bound on this thread, so GL ES must be bound
  // before it.
  if (!eglBindAPI(EGL_OPENGL_ES_API) || !ChooseConfig(s.display, config)) {
    error = "no EGL configuration for GL ES 3 with a depth buffer";
    return false;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
  if (s.context == EGL_NO_CONTEXT) {
    error = EglErrorText("creating a GL ES 3 context");
    return false;
  }
  const char* extensions = eglQueryString(s.display, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
    // One pixel is enough: the pbuffer only gives eglMakeCurrent a surface to bind, while drawing
    // goes to the framebuffer object.
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    s.pbuffer = eglCreatePbufferSurface(s.display, config, pbufferAttributes);
  }
  if (!MakeCurrent()) {
    error = EglErrorText("making the off-screen context current");
    return false;
  }
  return Resize(width, height, error);
}

bool OffscreenSurface::Resize(int width, int height, std::string& error) {
  State& s = *state_;
  // Checked before any GL call, so a refused size leaves the existing buffers and their contents
  // as they were.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "off-screen size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range (1.." +
            std::to_string(kMaxSide) + ")";
    return false;
  }
  if (s.context == EGL_NO_CONTEXT || !MakeCurrent()) {
    error = "the off-screen surface has no context";
    return false;
  }
  // Names are generated once and only their storage is replaced below, so the value Framebuffer()
  // returns stays the same across resizes.
  if (!s.framebuffer) {
    glGenFramebuffers(1, &s.framebuffer);
    glGenRenderbuffers(1, &s.color);
    glGenRenderbuffers(1, &s.depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, s.color);
  // New storage discards the old pixels, so the picture must be drawn again after a resize.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the off-screen framebuffer is incomplete";
    return false;
  }
  s.size = {width, height};
  return true;
}

bool OffscreenSurface::MakeCurrent() {
  const State& s = *state_;
  // Without a pbuffer this passes EGL_NO_SURFACE for both draw and read, which the surfaceless
  // context extension allows.
  return s.context != EGL_NO_CONTEXT && eglMakeCurrent(s.display, s.pbuffer, s.pbuffer, s.context);
}

unsigned OffscreenSurface::Framebuffer() const { return state_->framebuffer; }
glm::ivec2 OffscreenSurface::FramebufferSize() const { return state_->size; }

bool OffscreenSurface::ReadPixels(std::vector<uint8_t>& rgba) const {
  const State& s = *state_;
  if (s.context == EGL_NO_CONTEXT || s.size.x <= 0) return false;
  // Repeats the call in MakeCurrent, which is not const and so cannot be used from here.
  if (!eglMakeCurrent(s.display, s.pbuffer, s.pbuffer, s.context)) return false;
  while (glGetError() != GL_NO_ERROR) {
  }  // errors of earlier calls are not this read's
  // Four bytes a pixel: 640x480 gives 1,228,800 bytes.
  rgba.resize(static_cast<size_t>(s.size.x) * static_cast<size_t>(s.size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  // Packs rows without padding to match the size above. With an alignment of 8, rows 3 pixels wide
  // would take 16 bytes instead of 12 and overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.size.x, s.size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
