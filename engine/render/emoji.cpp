#include "engine/render/emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/render/image_library.h"

namespace engine {
namespace {

constexpr int kPadding = 4;  // keeps neighbours out of each other's filtered edges
constexpr const char* kAtlasName = "emoji-atlas";

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) return {};
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

// The character to draw: variation selectors only choose the colour form, so
// they are skipped. Sequences (joined emoji, flags, skin tones) need text
// shaping, which we do not have; their first character stands in.
char32_t BaseCharacter(const std::string& utf8, bool& simplified) {
  char32_t base = 0;
  int drawn = 0;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == 0xFE0F || c == 0xFE0E) continue;
    if (drawn++ == 0) base = c;
  }
  simplified = drawn > 1;
  return base;
}

struct Glyph {
  std::string utf8;
  Image pixels;  // straight RGBA, rows bottom to top
};

// Copies a premultiplied BGRA bitmap (rows top to bottom) as straight RGBA, bottom row first.
Image FromBgra(const FT_Bitmap& bitmap) {
  Image image;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* out = &image.rgba[static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) * 4];
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* px = row + x * 4;
      const int a = px[3];
      const auto straight = [a](int c) { return static_cast<uint8_t>(a ? std::min(255, (c * 255 + a / 2) / a) : 0); };
      out[x * 4 + 0] = straight(px[2]);
      out[x * 4 + 1] = straight(px[1]);
      out[x * 4 + 2] = straight(px[0]);
      out[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  return image;
}

bool RenderGlyph(FT_Face face, const std::string& utf8, Glyph& out) {
  bool simplified = false;
  const char32_t cp = BaseCharacter(utf8, simplified);
  const FT_UInt index = cp ? FT_Get_Char_Index(face, cp) : 0;
  if (index == 0) {
    Log::Warning("EMOJI: the font has no picture for '" + utf8 + "'");
    return false;
  }
  if (simplified) Log::Warning("EMOJI: '" + utf8 + "' is a sequence; drawing its first character only");
  if (FT_Load_Glyph(face, index, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0 ||
      face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
    Log::Warning("EMOJI: no colour picture for '" + utf8 + "'");
    return false;
  }
  out.utf8 = utf8;
  out.pixels = FromBgra(face->glyph->bitmap);
  return out.pixels.width > 0 && out.pixels.height > 0;
}

// Lays the glyphs out in a grid and stores the atlas and one sprite per glyph.
void StoreAtlas(const std::vector<Glyph>& glyphs) {
  int cellW = 1, cellH = 1;
  for (const Glyph& g : glyphs) {
    cellW = std::max(cellW, g.pixels.width + 2 * kPadding);
    cellH = std::max(cellH, g.pixels.height + 2 * kPadding);
  }
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(glyphs.size())))));
  const int rows = (static_cast<int>(glyphs.size()) + columns - 1) / columns;
  Image atlas;
  atlas.width = columns * cellW;
  atlas.height = std::max(1, rows) * cellH;
  atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
  std::vector<Sprite> sprites;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Image& g = glyphs[i].pixels;
    const int x0 = static_cast<int>(i) % columns * cellW + kPadding;
    const int y0 = static_cast<int>(i) / columns * cellH + kPadding;
    for (int y = 0; y < g.height; ++y)
      std::copy_n(&g.rgba[static_cast<size_t>(y * g.width) * 4], static_cast<size_t>(g.width) * 4,
                  &atlas.rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x0)) * 4]);
    Sprite s;
    s.name = EmojiSpriteName(glyphs[i].utf8);
    s.size = {static_cast<float>(g.width), static_cast<float>(g.height)};
    s.uv = {static_cast<float>(x0) / static_cast<float>(atlas.width), static_cast<float>(y0) / static_cast<float>(atlas.height),
            static_cast<float>(x0 + g.width) / static_cast<float>(atlas.width),
            static_cast<float>(y0 + g.height) / static_cast<float>(atlas.height)};
    sprites.push_back(s);
  }
  const int id = ImageLibrary::Instance().Add(kAtlasName, std::move(atlas));
  for (Sprite& s : sprites) {
    s.image = id;
    ImageLibrary::Instance().AddSprite(std::move(s));
  }
}

// Every emoji baked so far, so a later call rebuilds the atlas with all of them.
std::vector<std::string>& BakedList() {
  static std::vector<std::string> baked;
  return baked;
}

}  // namespace

std::string EmojiSpriteName(const std::string& utf8) { return "emoji:" + utf8; }

int BakeEmojiSprites(const std::vector<std::string>& utf8List, const std::string& fontPath) {
  if (!std::filesystem::exists(fontPath)) {
    Log::Error("EMOJI: font not found: " + fontPath + " (install fonts-noto-color-emoji); no emoji pictures");
    return 0;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
    Log::Error("EMOJI: cannot open the font " + fontPath + "; no emoji pictures");
    if (library) FT_Done_FreeType(library);
    return 0;
  }
  // A bitmap-only font: pick its one strike instead of asking for a pixel size.
  if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
  std::vector<std::string> wanted = BakedList();
  for (const std::string& e : utf8List)
    if (std::find(wanted.begin(), wanted.end(), e) == wanted.end()) wanted.push_back(e);
  std::vector<Glyph> glyphs;
  for (const std::string& e : wanted) {
    Glyph g;
    if (RenderGlyph(face, e, g)) glyphs.push_back(std::move(g));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  BakedList().clear();
  for (const Glyph& g : glyphs) BakedList().push_back(g.utf8);
  if (!glyphs.empty()) StoreAtlas(glyphs);
  int count = 0;
  for (const std::string& e : utf8List)
    if (ImageLibrary::Instance().FindSprite(EmojiSpriteName(e))) ++count;
  return count;
}

}  // namespace engine
