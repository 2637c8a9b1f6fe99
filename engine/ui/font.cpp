/*
 * Turns a font file in memory into text metrics and drawable glyphs through stb_truetype. Load
 * fills the data and the scale that the other methods rest on; callers then map a code point to a
 * glyph index and use that index for advances, kerning and baking. Metrics are cached in font
 * units and scaled per call, while baked glyphs are cached per pixel size, next to one atlas for
 * each size.
 */
#include "engine/ui/font.h"

#include <fstream>
#include <iterator>

#include "engine/platform/check.h"
#include "engine/platform/log.h"

// The native build links stb's shared library, which carries the code; the
// web build has no such library and compiles it here.
#ifdef __EMSCRIPTEN__
#define STB_TRUETYPE_IMPLEMENTATION
#endif
#include <stb/stb_truetype.h>

namespace engine::ui {
namespace {

// Must stay ascending, since BakeSizeFor returns the first entry that is large enough.
constexpr int kBakeSizes[] = {16, 24, 32, 48, 64, 96, 128};

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// full type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, const std::string& name) {
  std::unique_ptr<Font> font(new Font());
  font->name_ = name;
  ENGINE_FAIL_RETURN_IF(!ReadFile(path, font->data_) || font->data_.empty(), "FONT", "",
                        "cannot read '" + path + "'; text in font '" + name + "' draws nothing", nullptr);
  font->info_ = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  // stb keeps a pointer into the buffer instead of a copy, so data_ must not change or be freed
  // while info_ is used.
  ENGINE_FAIL_RETURN_IF(offset < 0 || !stbtt_InitFont(font->info_.get(), font->data_.data(), offset), "FONT", "",
                        "'" + path + "' is not a TrueType font; text in font '" + name + "' draws nothing", nullptr);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &lineGap);
  font->ascent_ = static_cast<float>(ascent);
  font->descent_ = static_cast<float>(descent);
  font->lineGap_ = static_cast<float>(lineGap);
  // With 2048 units per em this is 1/2048, so an advance of 1024 units at size 16 gives 8 pixels.
  font->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.0f);
  return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
  auto it = glyphIndex_.find(codepoint);
  if (it != glyphIndex_.end()) return it->second;
  const int glyph = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
  glyphIndex_.emplace(codepoint, glyph);
  return glyph;
}

float Font::Advance(int glyph, float size) const {
  auto it = advance_.find(glyph);
  if (it == advance_.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    it = advance_.emplace(glyph, advance).first;
  }
  return static_cast<float>(it->second) * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  // The left glyph fills the high half, so (3, 5) and (5, 3) get separate entries.
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
  auto it = kerning_.find(key);
  if (it == kerning_.end()) it = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(info_.get(), left, right)).first;
  return static_cast<float>(it->second) * Scale(size);
}

int Font::BakeSizeFor(float pixelSize) {
  // 20 gives 24, to be scaled down when drawn; 200 is past the end and gives 128, to be scaled up.
  for (int size : kBakeSizes)
    if (static_cast<float>(size) >= pixelSize) return size;
  return kBakeSizes[std::size(kBakeSizes) - 1];
}

GlyphAtlas& Font::AtlasFor(int bakeSize) {
  auto& atlas = atlases_[bakeSize];
  if (!atlas) atlas = std::make_unique<GlyphAtlas>("font:" + name_ + ":" + std::to_string(bakeSize));
  return *atlas;
}

// Misses are cached too: an empty or unplaced glyph is stored with size 0 and not tried again. The
// returned reference survives later bakes, as unordered_map does not move its elements.
const BakedGlyph& Font::Bake(int glyph, int bakeSize) {
  auto& glyphs = baked_[bakeSize];
  auto it = glyphs.find(glyph);
  if (it != glyphs.end()) return it->second;
  GlyphAtlas& atlas = AtlasFor(bakeSize);
  BakedGlyph baked;
  baked.atlas = &atlas;
  const float scale = Scale(static_cast<float>(bakeSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(info_.get(), coverage.data(), w, h, w, scale, scale, glyph);
    glm::ivec2 at{0};
    if (atlas.Insert(coverage.data(), w, h, at)) {
      // stb's box is y-down; the interface is y-up.
      baked.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
      baked.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
      baked.atlasPosition = at;
      baked.atlasSize = {w, h};
    } else {
      Log::Warning("FONT: the " + std::to_string(bakeSize) + " px atlas of '" + name_ +
                   "' is full; a glyph is left out");
    }
  }
  return glyphs.emplace(glyph, baked).first->second;
}

}  // namespace engine::ui
