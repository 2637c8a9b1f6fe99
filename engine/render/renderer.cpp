/*
 * Draws a host's frame onto the attached surface. RenderFrame makes the GL context current,
 * creates the backend on first use, gathers the scene into three reused lists (meshes, world
 * quads, interface quads) and hands them to the backend. The backend belongs to the surface it was
 * created on, so changing surfaces releases it first.
 */
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <cstdio>

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/platform/render_surface.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_view.h"
#include "engine/render/gl/backend.h"
#include "engine/render/image_library.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/transparent_geometry.h"
#include "engine/render/world_overlay.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() { ReleaseBackend(); }

void Renderer::ReleaseBackend() {
  // GL deletes objects in the current context, so the backend is destroyed only once its surface
  // has been made current. After a reset the release below finds a null pointer and does nothing.
  if (backend_ && surface_ && surface_->MakeCurrent()) backend_.reset();
  backend_.release();  // a lost context took its objects with it
}

void Renderer::Attach(RenderSurface* surface) {
  if (surface == surface_) return;
  // Must come before surface_ changes, since it makes the old surface current to free the old
  // backend.
  ReleaseBackend();
  surface_ = surface;
}

void Renderer::OnRender(Host& host) {
  if (surface_) RenderFrame(host);
}

bool Renderer::EnsureBackend() {
  if (backend_) return true;
  // A failed Init leaves its message in error_, which stops further tries, so the failure is not
  // logged again every frame.
  if (!error_.empty()) return false;
  // Particles fall back to the soft dot, so the built-in pictures must exist.
  if (!ImageLibrary::Instance().FindSprite("ui:soft-dot")) BakeBuiltinSprites();
  auto backend = std::make_unique<gl::Backend>();
  std::string error;
  if (!backend->Init(error)) {
    error_ = error;
    Log::Error(error + "; nothing will be drawn");
    return false;
  }
  // Stored only after Init succeeds, so a non-null backend_ means one that is ready to draw.
  backend_ = std::move(backend);
  return true;
}

void Renderer::Gather(Host& host, const FrameView& view) {
  // Cleared even without a camera, so nothing from the previous frame is drawn again.
  meshes_.Clear();
  world_.Clear();
  interface_.Clear();
  if (view.hasCamera) {
    // Only enabled ones draw; pools keep thousands of disabled copies.
    CollectMeshBatches(host.FindEnabledOfType<MeshRenderer>(), view, meshes_);
    TransparentSources sources;
    sources.sprites = host.FindEnabledOfType<SpriteRenderer>();
    sources.particles = host.FindEnabledOfType<ParticleSystem>();
    sources.trails = host.FindEnabledOfType<TrailRenderer>();
    // Filled by CollectMeshBatches above, which therefore has to run first: transparent meshes are
    // ordered together with sprites, particles and trails.
    sources.meshes = &meshes_.transparent;
    BuildTransparentGeometry(sources, view, world_);
    // Appended last, so overlay draws follow the sorted geometry in the list.
    if (WorldOverlaySource* overlay = host.GetSystem<WorldOverlaySource>()) overlay->AppendOverlay(view, world_);
  }
  // Outside the camera check, so the interface is still gathered when a scene has no camera.
  if (UiDrawSource* ui = host.GetSystem<UiDrawSource>()) BuildInterfaceGeometry(ui->BuildDrawList(), interface_);
}

bool Renderer::RenderFrame(Host& host) {
  if (!surface_) return false;
  if (!surface_->MakeCurrent()) {
    if (!warnedGlError_) Log::Error("RENDER: the surface's GL context cannot be made current; frames are skipped");
    warnedGlError_ = true;
    return false;
  }
  if (!EnsureBackend()) return false;
  const glm::ivec2 size = surface_->FramebufferSize();
  if (size.x <= 0 || size.y <= 0) return false;  // minimised
  const FrameView view = MakeFrameView(Camera::Main(), RenderSettings::Active(), Light::Main(), size);
  Gather(host, view);
  // The frame holds plain pointers to the local view and the member lists, so they must stay
  // unchanged until Draw returns.
  gl::Backend::Frame frame;
  frame.view = &view;
  frame.meshes = &meshes_;
  frame.world = &world_;
  frame.interface = &interface_;
  frame.framebuffer = surface_->Framebuffer();
  frame.interfaceSize = host.GetInput().ScreenSize();
  backend_->Draw(frame);
  stats_ = backend_->Stats();
  // The flag is shared with the failed MakeCurrent above: once either message has been logged,
  // neither is logged again.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR && !warnedGlError_) {
    warnedGlError_ = true;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(e));
    Log::Warning(std::string("RENDER: GL reported error ") + code + " during a frame");
  }
  return true;
}

Renderer& AttachRenderer(Host& host, RenderSurface& surface) {
  ParticleSimulation::Ensure(host);
  Renderer* renderer = host.GetSystem<Renderer>();
  if (!renderer) renderer = &host.AddSystem<Renderer>();
  // Attaching the same surface again changes nothing, so repeated calls keep the existing backend.
  renderer->Attach(&surface);
  return *renderer;
}

Renderer* GetRenderer() {
  Host* host = Host::CurrentOrNull();
  return host ? host->GetSystem<Renderer>() : nullptr;
}

}  // namespace engine
