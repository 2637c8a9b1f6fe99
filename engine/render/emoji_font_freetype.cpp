#include "engine/platform/log.h"
#include "engine/render/emoji_font.h"

// The web build has no FreeType; its pictures are baked ahead of time.
#if __has_include(<ft2build.h>)
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {
namespace {

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) return {};
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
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

bool RenderOne(FT_Face face, const std::string& utf8, EmojiPicture& out) {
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

}  // namespace

bool RenderEmojiPictures(const std::string& fontPath, const std::vector<std::string>& utf8List,
                         std::vector<EmojiPicture>& out, std::string& error) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
    error = "cannot open the font " + fontPath;
    if (library) FT_Done_FreeType(library);
    return false;
  }
  // A bitmap-only font: pick its one strike instead of asking for a pixel size.
  if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
  for (const std::string& e : utf8List) {
    EmojiPicture picture;
    if (RenderOne(face, e, picture)) out.push_back(std::move(picture));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

}  // namespace engine

#else

namespace engine {

bool RenderEmojiPictures(const std::string& fontPath, const std::vector<std::string>&, std::vector<EmojiPicture>&,
                         std::string& error) {
  error = "this build has no FreeType to read " + fontPath;
  return false;
}

}  // namespace engine

#endif
