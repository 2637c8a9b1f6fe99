/*
 * Draws the blended part of the scene and then the interface, both from quad lists. Each pass
 * uploads its whole list into the same vertex and index buffers, then walks the draws in list
 * order, switching program, blend or clip as a draw needs it. The world list also holds the places
 * of transparent meshes, so quads and meshes blend in one common order.
 */
#include <GLES3/gl3.h>

#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/gl/backend.h"
#include "engine/render/quad_list.h"

namespace engine::gl {
namespace {

// Turns an index position into the byte offset glDrawElements expects: 6 becomes 24.
const void* IndexOffset(uint32_t first) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t));
}

}  // namespace

// The vertex array is bound first because the element buffer binding is stored in it. Each call
// replaces the previous list, so a pass must finish drawing before the next one uploads.
void Backend::UploadQuads(const QuadList& quads) {
  glBindVertexArray(quadArray_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(QuadVertex)),
               quads.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.indices.size() * sizeof(uint32_t)),
               quads.indices.data(), GL_STREAM_DRAW);
}

// Straight (not premultiplied) alpha; the destination's alpha stays opaque.
void Backend::SetBlend(int blend) {
  glEnable(GL_BLEND);
  if (blend == static_cast<int>(QuadBlend::Additive)) {
    // Adds the source colour times its alpha; the zero and one factors leave the destination's
    // alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // White at alpha 0.25 over opaque black gives a colour of 0.25 and an alpha of 0.25 + 1 × 0.75
    // = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

bool Backend::UseQuadProgram(const glm::mat4& matrix, const FrameView* fogView, bool radialCut) {
  shaders::QuadVariant variant;
  variant.radialCut = radialCut;
  // Rounds the mode as VariantFor does; without a view, mode 0 means no fog.
  variant.fogMode = fogView ? static_cast<int>(fogView->fog.x + 0.5f) : 0;
  bool fresh = false;
  Program* program = quadPrograms_.Get(shaders::QuadVariantNumber(variant), frameNumber_, fresh);
  if (!program) return false;
  // Both passes share variants under different matrices: set on every switch.
  program->Use();
  glUniformMatrix4fv(program->Uniform("u_matrix"), 1, GL_FALSE, glm::value_ptr(matrix));
  glUniform1i(program->Uniform("u_texture"), 0);
  const glm::vec4 fog = fogView ? fogView->fog : glm::vec4(0);
  glUniform4fv(program->Uniform("u_fog"), 1, glm::value_ptr(fog));
  if (fogView) {
    glUniform3fv(program->Uniform("u_fogColor"), 1, glm::value_ptr(fogView->fogColor));
    glUniform3fv(program->Uniform("u_cameraPosition"), 1, glm::value_ptr(fogView->cameraPosition));
  }
  glActiveTexture(GL_TEXTURE0);
  return true;
}

// A transparent mesh is drawn only where a draw in the world list names it, so an empty list draws
// none.
void Backend::TransparentPass(const Frame& f) {
  const QuadList& quads = *f.world;
  if (quads.draws.empty()) return;
  const FrameView& view = *f.view;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // blended things do not hide each other
  glDisable(GL_CULL_FACE);
  UploadQuads(quads);
  int quadProgram = -1;  // 0 plain, 1 cutting arcs; -1 another program in use
  bool drawable = false;
  int blend = -1;
  for (const QuadDraw& d : quads.draws) {
    if (d.mesh >= 0) {
      SetBlend(static_cast<int>(QuadBlend::Alpha));
      // Forgets the cached blend, so the next quad sets its own.
      blend = -1;
      DrawTransparentMesh(f, d.mesh);
      // The mesh draw changed both the program and the vertex array; -1 makes the next quad
      // restore them.
      quadProgram = -1;
      continue;
    }
    if (d.indexCount == 0) continue;
    if (quadProgram != (d.radialCut ? 1 : 0)) {
      quadProgram = d.radialCut ? 1 : 0;
      drawable = UseQuadProgram(view.viewProjection, &view, d.radialCut);
      glBindVertexArray(quadArray_);
    }
    if (!drawable) continue;
    if (static_cast<int>(d.blend) != blend) SetBlend(blend = static_cast<int>(d.blend));
    glBindTexture(GL_TEXTURE_2D, textures_.Texture(d.image));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT, IndexOffset(d.firstIndex));
    ++stats_.drawCalls;
  }
  // Depth writes go back on because clearing the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Backend::InterfacePass(const Frame& f) {
  if (!f.interface || f.interface->draws.empty()) return;
  const FrameView& view = *f.view;
  glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
  glViewport(0, 0, view.targetSize.x, view.targetSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // At least one pixel a side, so neither the projection nor the division below meets a zero size.
  const glm::vec2 ui = glm::max(f.interfaceSize, glm::vec2(1));
  // The origin is at the bottom left with y upwards, as glScissor also counts.
  const glm::mat4 matrix = glm::ortho(0.0f, ui.x, 0.0f, ui.y, -1.0f, 1.0f);
  UploadQuads(*f.interface);
  int quadProgram = -1;
  bool drawable = false;
  SetBlend(static_cast<int>(QuadBlend::Alpha));
  // Clip rectangles are in interface pixels; the framebuffer may differ (a resize in flight).
  const glm::vec2 toPixels = glm::vec2(view.targetSize) / ui;
  for (const QuadDraw& d : f.interface->draws) {
    if (d.indexCount == 0) continue;
    if (quadProgram != (d.radialCut ? 1 : 0)) {
      quadProgram = d.radialCut ? 1 : 0;
      drawable = UseQuadProgram(matrix, nullptr, d.radialCut);
    }
    if (!drawable) continue;
    // A negative width means no clipping, while a width of zero hides the draw.
    if (d.clip.z >= 0) {
      glEnable(GL_SCISSOR_TEST);
      // At 1.5 framebuffer pixels per interface pixel, x 3 and width 5 become 4.5 and 7.5, rounded
      // to 4 and 8. The size is kept from going negative because glScissor rejects that.
      const glm::ivec4 box(glm::floor(glm::vec2(d.clip.x, d.clip.y) * toPixels),
                           glm::ceil(glm::vec2(std::max(0.0f, d.clip.z), std::max(0.0f, d.clip.w)) * toPixels));
      glScissor(box.x, box.y, box.z, box.w);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures_.Texture(d.image));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT, IndexOffset(d.firstIndex));
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
