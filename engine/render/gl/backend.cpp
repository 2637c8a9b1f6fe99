/*
 * Draws one gathered frame with GL ES 3, once Init has succeeded. With a camera, Draw uploads the
 * mesh instances, then renders shadows, opaque surfaces, outlines, sky and blended things, and
 * copies the scene to the surface if it was rendered offscreen. Without one, only the sky goes
 * under the interface. The passes share GL state, the instance and quad buffers and stats_, so
 * their order matters.
 */
#include "engine/render/gl/backend.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/frame_view.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/mesh_batches.h"
#include "engine/render/quad_list.h"

namespace engine::gl {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// Describes one float attribute of QuadVertex. It records the buffer bound to GL_ARRAY_BUFFER into
// the bound vertex array, so both must be bound before the call.
void QuadAttribute(unsigned location, int count, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offset));
}

}  // namespace

// Finds a listed name anywhere in the string, case-sensitively: "llvmpipe (LLVM, 256 bits)"
// matches. Null, which glGetString returns on an error, counts as hardware.
bool IsSoftwareRasteriser(const char* renderer) {
  if (!renderer) return false;
  const std::string name(renderer);
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

Backend::Backend()
    : scenePrograms_("scene", shaders::kSceneVariants,
                     [](int number, std::string& vertex, std::string& fragment) {
                       const shaders::SceneVariant v = shaders::SceneVariantOf(number);
                       vertex = shaders::SceneVertex(v);
                       fragment = shaders::SceneFragment(v);
                     }),
      quadPrograms_("quad", shaders::kQuadVariants, [](int number, std::string& vertex, std::string& fragment) {
        vertex = shaders::kQuadVertex;
        fragment = shaders::QuadFragment(shaders::QuadVariantOf(number));
      }) {}

// The GL context must still be current here. Init sets ready_ last, so after a failed Init there
// are no names to delete; the programs free themselves.
Backend::~Backend() {
  if (!ready_) return;
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &quadVertices_);
  glDeleteBuffers(1, &quadIndices_);
  glDeleteVertexArrays(1, &quadArray_);
  glDeleteVertexArrays(1, &emptyArray_);
}

bool Backend::Init(std::string& error) {
  using namespace shaders;
  // The common variants now: a source the driver cannot build shows at start.
  if (!scenePrograms_.Build(SceneVariantNumber(SceneVariant{}), error) ||
      !quadPrograms_.Build(QuadVariantNumber(QuadVariant{}), error) ||
      !depth_.Build("shadow depth", kDepthVertex, kDepthFragment, error) ||
      !outline_.Build("outline", kOutlineVertex, kOutlineFragment, error) ||
      !sky_.Build("sky", kSkyVertex, kSkyFragment, error) || !post_.Build("post", kPostVertex, kPostFragment, error))
    return false;
  softShadows_ = !IsSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyArray_);
  glGenVertexArrays(1, &quadArray_);
  glBindVertexArray(quadArray_);
  glGenBuffers(1, &quadVertices_);
  glGenBuffers(1, &quadIndices_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
  // The element buffer binding belongs to the vertex array, so binding quadArray_ later brings the
  // indices with it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  QuadAttribute(kPosition, 3, offsetof(QuadVertex, position));
  QuadAttribute(kQuadColor, 4, offsetof(QuadVertex, color));
  QuadAttribute(kQuadUv, 2, offsetof(QuadVertex, uv));
  QuadAttribute(kQuadExtra, 4, offsetof(QuadVertex, extra));
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

// The view must not be null. With a camera, meshes and world must not be null either; interface
// may be.
void Backend::Draw(const Frame& f) {
  // Cleared before the passes, because VariantFor reads stats_.shadows, which ShadowPass sets
  // afresh each frame.
  stats_ = RenderStats{};
  ++frameNumber_;
  textures_.BeginFrame();
  const FrameView& view = *f.view;
  if (view.hasCamera) {
    // A 960×540 scene on a 1920×1080 surface goes offscreen, and so does a full-size one with
    // post-processing.
    const bool offscreen = view.sceneSize != view.targetSize || view.postProcessing;
    UploadInstances(*f.meshes);
    if (view.shadowStrength > 0) ShadowPass(f);
    const bool drewOffscreen = BeginScene(f, offscreen);
    OpaquePass(f);
    OutlinePass(f);
    // After the solid surfaces, so the sky is shaded only where none is.
    SkyPass(view, true);
    TransparentPass(f);
    if (drewOffscreen) PostPass(f);
  } else {
    BeginScene(f, false);
    SkyPass(view, false);
  }
  InterfacePass(f);
  stats_.textureUploads = textures_.UploadsThisFrame();
  stats_.meshesVisible = f.meshes ? f.meshes->visible : 0;
  stats_.meshesCulled = f.meshes ? f.meshes->culled : 0;
  glBindVertexArray(0);
}

// Fills one buffer with the batched instances first and the transparent ones after them. With 10
// batched and 3 transparent, transparent mesh 2 is element 12. Must run before any pass that draws
// meshes.
void Backend::UploadInstances(const MeshBatches& meshes) {
  const size_t bytes = meshes.instances.size() * sizeof(MeshInstance);
  const size_t extra = meshes.transparent.size() * sizeof(MeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Null data asks for fresh storage, so the driver need not wait for draws still reading the
  // previous contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes + extra), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), meshes.instances.data());
  for (size_t i = 0; i < meshes.transparent.size(); ++i)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(bytes + i * sizeof(MeshInstance)), sizeof(MeshInstance),
                    &meshes.transparent[i].instance);
  transparentInstanceOffset_ = bytes;
}

// If the offscreen target cannot be made, the scene goes to the frame's own framebuffer at full
// size, and the false result makes Draw skip PostPass.
bool Backend::BeginScene(const Frame& f, bool offscreen) {
  const FrameView& view = *f.view;
  const bool toTarget = offscreen && sceneTarget_.Ensure(view.sceneSize);
  glBindFramebuffer(GL_FRAMEBUFFER, toTarget ? sceneTarget_.Framebuffer() : f.framebuffer);
  const glm::ivec2 size = toTarget ? view.sceneSize : view.targetSize;
  glViewport(0, 0, size.x, size.y);
  // OutlinePass needs the size really drawn to, which the fallback changes.
  sceneViewport_ = size;
  // glClear obeys the scissor and the write masks, so whatever earlier drawing left set must be
  // undone first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const glm::vec3 clear = view.ClearColor();
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return toTarget;
}

void Backend::SkyPass(const FrameView& view, bool behindScene) {
  if (view.skyMode == SkyMode::Solid) return;  // the clear colour is the sky
  glm::mat4 viewProjection = view.viewProjection;
  glm::vec3 eye = view.cameraPosition;
  if (!view.hasCamera) {
    // No camera: a level gaze so the gradient still reads top to bottom.
    const float aspect = static_cast<float>(view.targetSize.x) / static_cast<float>(view.targetSize.y);
    // glm's projection looks along -z; the scale mirrors z so that this view looks along +z.
    viewProjection =
        glm::perspective(glm::radians(60.0f), aspect, 0.3f, 100.0f) * glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    eye = glm::vec3(0);
  }
  // The sky lies on the far plane: behind the scene it passes the depth test
  // only where the cleared depth is still untouched.
  if (behindScene) {
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  glUniformMatrix4fv(sky_.Uniform("u_inverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(viewProjection)));
  glUniform3fv(sky_.Uniform("u_cameraPosition"), 1, glm::value_ptr(eye));
  glUniform3fv(sky_.Uniform("u_top"), 1, glm::value_ptr(view.skyTop));
  glUniform3fv(sky_.Uniform("u_horizon"), 1, glm::value_ptr(view.skyHorizon));
  glUniform3fv(sky_.Uniform("u_bottom"), 1, glm::value_ptr(view.skyBottom));
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

// Draws the offscreen scene over the whole surface, stretching it when the sizes differ. Grading
// is switched off when the scene went offscreen only for its render scale.
void Backend::PostPass(const Frame& f) {
  const FrameView& view = *f.view;
  glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
  glViewport(0, 0, view.targetSize.x, view.targetSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  post_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTarget_.Texture());
  glUniform1i(post_.Uniform("u_scene"), 0);
  glUniform1f(post_.Uniform("u_grade"), view.postProcessing ? 1.0f : 0.0f);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

}  // namespace engine::gl
