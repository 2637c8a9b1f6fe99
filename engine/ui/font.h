#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/glyph_atlas.h"

struct stbtt_fontinfo;

namespace engine::ui {

// A glyph rendered into an atlas at one bake size. The box is in pixels of
// that size relative to the pen on the baseline, y up.
struct BakedGlyph {
  glm::vec2 boxMin{0};
  glm::vec2 boxMax{0};
  glm::ivec2 atlasPosition{0};
  glm::ivec2 atlasSize{0};  // 0: nothing to draw (a space, or the atlas was full)
  const GlyphAtlas* atlas = nullptr;
};

// A TrueType font read into memory. Metrics come straight from the font at
// any size (no GL, no baking), so text can be measured headless; glyphs for
// drawing are baked on first use into atlases at a few fixed pixel sizes and
// scaled to the size asked for. Sizes are em sizes in pixels.
class Font {
 public:
  // Null (and one error line) when the file cannot be read or is no font.
  static std::unique_ptr<Font> Load(const std::string& path, const std::string& name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  float Ascent(float size) const { return ascent_ * Scale(size); }
  float Descent(float size) const { return descent_ * Scale(size); }  // negative: below the baseline
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }

  // 0 is the font's "missing glyph" box.
  int GlyphIndex(char32_t codepoint) const;
  float Advance(int glyph, float size) const;
  float Kerning(int left, int right, float size) const;

  // The bake size used for text drawn at this many screen pixels.
  static int BakeSizeFor(float pixelSize);
  const BakedGlyph& Bake(int glyph, int bakeSize);

 private:
  Font() = default;
  float Scale(float size) const { return size * unitsToEm_; }
  GlyphAtlas& AtlasFor(int bakeSize);

  std::string name_;
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  float unitsToEm_ = 0;  // em size 1 in font units
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<char32_t, int> glyphIndex_;
  mutable std::unordered_map<int, int> advance_;       // font units
  mutable std::unordered_map<uint64_t, int> kerning_;  // font units
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
  std::map<int, std::unordered_map<int, BakedGlyph>> baked_;
};

}  // namespace engine::ui
