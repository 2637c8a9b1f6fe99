/*
 * Draws the mesh batches into the shadow map and the scene. ShadowPass and OutlinePass use one
 * fixed program each, while opaque and transparent meshes pick a scene variant through VariantFor
 * and UseScene. All instances come from the buffer UploadInstances filled, addressed by byte
 * offset. OutlinePass relies on the depth and winding state OpaquePass leaves.
 */
#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/gl/backend.h"
#include "engine/render/mesh_batches.h"
#include "engine/render/quad_list.h"

namespace engine::gl {

// Leaves its own framebuffer and viewport bound, so it must run before BeginScene, and after
// UploadInstances, whose buffer it reads.
void Backend::ShadowPass(const Frame& f) {
  const MeshBatches& meshes = *f.meshes;
  const int size = f.view->shadowMapSize;
  // On failure stats_.shadows stays false, and VariantFor then picks variants without shadows for
  // the whole frame.
  if (!shadowMap_.Ensure(size)) return;
  stats_.shadows = true;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.Framebuffer());
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Only faces turned from the sun go into the map: lit surfaces then sit well
  // in front of it (no acne), and floors, which face the sun and shade nothing
  // below, cost no fill. The light's view is not mirrored like the camera's,
  // so outward faces wind counter-clockwise there.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, by 1.5 times the triangle's depth slope plus 3 of
  // the smallest depth steps.
  glPolygonOffset(1.5f, 3.0f);
  depth_.Use();
  glUniformMatrix4fv(depth_.Uniform("u_lightViewProjection"), 1, GL_FALSE, glm::value_ptr(f.view->lightViewProjection));
  for (const MeshBatch& b : meshes.casters) DrawBatch(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

void Backend::SetSceneUniforms(Program& program, const FrameView& view) {
  program.Use();
  glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniformMatrix4fv(program.Uniform("u_shadowMatrix"), 1, GL_FALSE, glm::value_ptr(view.shadowMatrix));
  // The offset is one and a half shadow texels in world units: texels of 0.02 give 0.03.
  glUniform1f(program.Uniform("u_shadowNormalOffset"), 1.5f * view.shadowTexelWorld);
  glUniform1f(program.Uniform("u_shadowStrength"), view.shadowStrength);
  const float texel = 1.0f / static_cast<float>(view.shadowMapSize);
  glUniform2f(program.Uniform("u_shadowTexel"), texel, texel);
  glUniform3fv(program.Uniform("u_toLight"), 1, glm::value_ptr(view.toLight));
  glUniform3fv(program.Uniform("u_lightColor"), 1, glm::value_ptr(view.lightColor));
  glUniform3fv(program.Uniform("u_ambient"), 1, glm::value_ptr(view.ambient));
  glUniform3fv(program.Uniform("u_cameraPosition"), 1, glm::value_ptr(view.cameraPosition));
  glUniform4fv(program.Uniform("u_fog"), 1, glm::value_ptr(view.fog));
  glUniform3fv(program.Uniform("u_fogColor"), 1, glm::value_ptr(view.fogColor));
  glUniform1i(program.Uniform("u_texture"), 0);
  glUniform1f(program.Uniform("u_opaque"), 1.0f);
  glUniform1i(program.Uniform("u_shadowMap"), 1);
  // The shadow map stays on unit 1. Unit 0 is made active again because the passes bind surface
  // textures without choosing a unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.Texture());  // 0 until a frame has shadows; then unsampled
  glActiveTexture(GL_TEXTURE0);
}

shaders::SceneVariant Backend::VariantFor(const FrameView& view, SurfaceMode mode, bool textured) const {
  shaders::SceneVariant v;
  v.lit = mode == SurfaceMode::Lit;
  v.ring = mode == SurfaceMode::Ring;
  v.textured = textured;
  // Both conditions count: the strength asks for shadows, and stats_.shadows says this frame's map
  // was really drawn.
  v.shadows = stats_.shadows && view.shadowStrength > 0;
  v.softShadows = softShadows_;
  // Adding a half rounds to the nearest mode, so 1.9999 gives 2 rather than 1.
  v.fogMode = static_cast<int>(view.fog.x + 0.5f);
  return v;
}

// Uniforms stay with their program, so they are set only when Get reports the variant as fresh; a
// later switch back to it within the frame just puts it in use. A uniform changed in between, such
// as u_opaque, keeps its changed value.
Program* Backend::UseScene(const shaders::SceneVariant& variant, const FrameView& view) {
  bool fresh = false;
  Program* program = scenePrograms_.Get(shaders::SceneVariantNumber(variant), frameNumber_, fresh);
  if (!program) return nullptr;
  if (fresh) {
    SetSceneUniforms(*program, view);
  } else {
    program->Use();
  }
  return program;
}

void Backend::DrawBatch(const MeshBatch& b) {
  // The draw call has no first-instance argument, so the batch's start is given as a byte offset
  // for the attributes: a batch starting at 5 skips five MeshInstance records.
  const int indexCount = meshes_.Bind(b.mesh, instanceBuffer_, static_cast<size_t>(b.first) * sizeof(MeshInstance));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, b.count);
  ++stats_.drawCalls;
  stats_.instances += b.count;
}

void Backend::OpaquePass(const Frame& f) {
  const FrameView& view = *f.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The camera's z mirror turns outward-facing triangles clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Image 0 is plain white: drawn by a variant that does not sample at all.
  int program = -1, image = -1;
  bool drawable = false;
  for (const MeshBatch& b : f.meshes->opaque) {
    const shaders::SceneVariant variant = VariantFor(view, b.mode, b.image != 0);
    const int index = shaders::SceneVariantNumber(variant);
    if (index != program) {
      program = index;
      // If the variant cannot be built, its batches are skipped until one needs another program.
      drawable = UseScene(variant, view) != nullptr;
      // Rings are flat and read from either side.
      if (variant.ring) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
    }
    if (!drawable) continue;
    // The texture binding outlives a program switch, so `image` is not reset with `program`, and
    // equal neighbours share one bind.
    if (variant.textured && b.image != image) {
      image = b.image;
      glBindTexture(GL_TEXTURE_2D, textures_.Texture(image));
    }
    DrawBatch(b);
  }
}

// Must follow OpaquePass: clockwise winding is still set from there, and culling front faces would
// otherwise keep the wrong side of the hull.
void Backend::OutlinePass(const Frame& f) {
  if (f.meshes->outlines.empty()) return;
  const FrameView& view = *f.view;
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);  // the hull's inside shows only round the silhouette
  outline_.Use();
  glUniformMatrix4fv(outline_.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  // The size BeginScene chose, which is not always the surface's.
  glUniform2f(outline_.Uniform("u_viewport"), static_cast<float>(sceneViewport_.x),
              static_cast<float>(sceneViewport_.y));
  for (const MeshBatch& b : f.meshes->outlines) DrawBatch(b);
  glCullFace(GL_BACK);
}

// Draws a single instance, found by the mesh's index in the transparent list. TransparentPass has
// already set blending, depth and culling.
void Backend::DrawTransparentMesh(const Frame& f, int index) {
  const TransparentMesh& m = f.meshes->transparent[static_cast<size_t>(index)];
  const shaders::SceneVariant variant = VariantFor(*f.view, SurfaceMode::Unlit, m.image != 0);
  Program* program = UseScene(variant, *f.view);
  if (!program) return;
  // SetSceneUniforms leaves this at 1 for opaque surfaces. An unlit variant may be shared with
  // them, so the opaque pass has to come first in the frame.
  glUniform1f(program->Uniform("u_opaque"), 0.0f);
  if (variant.textured) glBindTexture(GL_TEXTURE_2D, textures_.Texture(m.image));
  const int indexCount = meshes_.Bind(m.mesh, instanceBuffer_,
                                      transparentInstanceOffset_ + static_cast<size_t>(index) * sizeof(MeshInstance));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, 1);
  ++stats_.drawCalls;
  ++stats_.instances;
}

}  // namespace engine::gl
