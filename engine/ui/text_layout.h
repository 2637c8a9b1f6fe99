#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Font;

struct TextStyle {
  const Font* font = nullptr;
  float size = 32;  // em size in canvas units
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  int glyph = 0;
  glm::vec2 pen{0};  // on the baseline, in the text's rect space
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;
  glm::vec2 size{0};  // of the block of lines
};

// Lines as [begin, end) ranges of the text: broken at '\n' and, when
// wrapping, before the word that would pass maxWidth (a word longer than a
// line is broken between letters). Trailing spaces of a wrapped line are dropped.
std::vector<std::pair<size_t, size_t>> BreakLines(const std::u32string& text, const TextStyle& style, float maxWidth);
float MeasureWidth(const std::u32string& text, size_t begin, size_t end, const TextStyle& style);
// The size the text needs: unwrapped width; height wrapped at maxWidth.
glm::vec2 MeasureText(const std::u32string& text, const TextStyle& style, float maxWidth);
// Glyph pens for the text laid out in the rect by its alignment.
TextLayout LayOutText(const std::u32string& text, const TextStyle& style, const Rect& rect);
// The largest whole size from maxSize down to minSize at which the text fits the rect.
float FitTextSize(const std::u32string& text, TextStyle style, const Rect& rect, float minSize, float maxSize);

}  // namespace engine::ui
