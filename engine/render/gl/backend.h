#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_meshes.h"
#include "engine/render/gl/program_variants.h"
#include "engine/render/gl/render_targets.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/render_stats.h"

namespace engine {
struct FrameView;
struct MeshBatches;
struct MeshBatch;
enum class SurfaceMode : int;
class QuadList;
}  // namespace engine

namespace engine::gl {

// True for a GL_RENDERER string naming a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(const char* renderer);

// The GL ES 3 side of the renderer: programs, buffers and passes. Everything
// it draws was gathered on the CPU beforehand; it lives with one context.
class Backend {
 public:
  Backend();
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Compiles the programs; false with the reason in `error`.
  bool Init(std::string& error);

  struct Frame {
    const FrameView* view = nullptr;
    const MeshBatches* meshes = nullptr;
    const QuadList* world = nullptr;
    const QuadList* interface = nullptr;
    unsigned framebuffer = 0;
    glm::vec2 interfaceSize{0};  // the interface's screen size in its pixels
  };
  void Draw(const Frame& frame);
  const RenderStats& Stats() const { return stats_; }

 private:
  void UploadInstances(const MeshBatches& meshes);
  void ShadowPass(const Frame& f);
  // True when the scene goes to the smaller (or post-processed) target.
  bool BeginScene(const Frame& f, bool offscreen);
  // `behindScene`: drawn after the opaque surfaces, only where they left the far depth.
  void SkyPass(const FrameView& view, bool behindScene);
  // Sets the frame's uniforms of a scene program and leaves it in use.
  void SetSceneUniforms(Program& program, const FrameView& view);
  // The scene variant drawing `mode` surfaces with or without a texture
  // under this frame's fog and shadows.
  shaders::SceneVariant VariantFor(const FrameView& view, SurfaceMode mode, bool textured) const;
  // Puts the variant's program in use, with this frame's uniforms; null if
  // it cannot be built.
  Program* UseScene(const shaders::SceneVariant& variant, const FrameView& view);
  void OpaquePass(const Frame& f);
  void OutlinePass(const Frame& f);
  void DrawBatch(const MeshBatch& batch);
  void TransparentPass(const Frame& f);
  void DrawTransparentMesh(const Frame& f, int index);
  void UploadQuads(const QuadList& quads);
  // The quad variant for this fog (none without a view), cutting arcs or
  // not, in use with its uniforms; false if it cannot be built.
  bool UseQuadProgram(const glm::mat4& matrix, const FrameView* fogView, bool radialCut);
  void SetBlend(int blend);
  void PostPass(const Frame& f);
  void InterfacePass(const Frame& f);

  ProgramVariants scenePrograms_, quadPrograms_;
  Program depth_, outline_, sky_, post_;
  GpuMeshes meshes_;
  TextureCache textures_;
  ShadowMap shadowMap_;
  SceneTarget sceneTarget_;
  unsigned instanceBuffer_ = 0, quadArray_ = 0, quadVertices_ = 0, quadIndices_ = 0, emptyArray_ = 0;
  size_t transparentInstanceOffset_ = 0;  // bytes into the instance buffer
  glm::ivec2 sceneViewport_{1};
  RenderStats stats_;
  uint64_t frameNumber_ = 0;
  // The softer shadow filter, where the GPU makes its taps cheap; a software
  // rasteriser pays for every one on every pixel.
  bool softShadows_ = true;
  bool ready_ = false;
};

}  // namespace engine::gl
