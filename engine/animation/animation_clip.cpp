/*
 * Works out a clip's playing time: zero counts as a given length, and no keys means 0.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace engine {

float AnimationClip::Duration() const {
  if (length >= 0) return length;
  float last = 0;
  for (const ClipCurve& c : curves)
    for (const Keyframe& k : c.keys) last = std::max(last, k.time);
  return last;
}

}  // namespace engine
