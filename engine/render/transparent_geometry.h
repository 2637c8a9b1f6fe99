#pragma once
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/mesh_batches.h"
#include "engine/render/quad_list.h"

namespace engine {

class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;
struct FrameView;

// The blended things of the world: sprites, particles, trails and meshes with
// the sprite shader, sorted by sorting order and then back to front, turned
// into quad-program geometry. No GL.
struct TransparentSources {
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleSystem*> particles;
  std::vector<TrailRenderer*> trails;
  const std::vector<TransparentMesh>* meshes = nullptr;
};
void BuildTransparentGeometry(const TransparentSources& sources, const FrameView& view, QuadList& out);

// The interface's triangles, one draw per batch (merged when the state matches).
void BuildInterfaceGeometry(const UiDrawList& list, QuadList& out);

// Sprite geometry alone, for tests.
void AppendSprite(const SpriteRenderer& sprite, const FrameView& view, QuadList& out);
void AppendParticles(const ParticleSystem& system, const FrameView& view, QuadList& out);
void AppendTrail(const TrailRenderer& trail, const FrameView& view, QuadList& out);

}  // namespace engine
