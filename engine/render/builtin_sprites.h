#pragma once

namespace engine {

// Generated pictures for the interface and effects, added to the ImageLibrary
// (CPU only; the renderer uploads them when drawn). White shapes are meant to
// be tinted:
//   "ui:round"    soft-edged filled circle, 128×128
//   "ui:rounded"  rounded rectangle, 96×96, nine-slice border 32 on each side
//   "ui:ring"     circle outline, 128×128
//   "ui:soft-dot" round soft particle, 64×64
//   "ui:star"     five-pointed star, 128×128
//   "ui:coin"     a gold coin in its own colours, 128×128
// Baking again replaces the images (same ids). Returns how many were made.
int BakeBuiltinSprites();

}  // namespace engine
