/*
 * Breaks text into lines, measures them and places glyph pens inside a rect. BreakLines splits at
 * newlines and hands each paragraph to BreakParagraph when wrapping; MeasureText, LayOutText and
 * FitTextSize all build on its ranges, so they agree on the line count. Lines are index ranges
 * into the caller's string, valid only while that string is unchanged. BreakLines itself does not
 * check for a null font, so a wrapping caller has to supply one.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace engine::ui {
namespace {

constexpr float kFitSlack = 0.01f;  // rounding room when comparing with a rect

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float BlockHeight(size_t lines, const TextStyle& style) {
  const float line = style.font->LineHeight(style.size);
  // The first line takes its plain height and only the steps after it are scaled: 3 lines of
  // height 20 at spacing 1.5 take 20 + 2 * 30 = 80.
  return lines == 0 ? 0.0f : line + static_cast<float>(lines - 1) * line * style.lineSpacing;
}

// Largest end in (begin, limit] whose text fits maxWidth; at least one letter.
size_t FitLetters(const std::u32string& text, size_t begin, size_t limit, const TextStyle& style, float maxWidth) {
  // The first letter is taken without measuring, so a rect narrower than one letter still moves
  // forward and BreakParagraph ends.
  size_t end = begin + 1;
  while (end < limit && MeasureWidth(text, begin, end + 1, style) <= maxWidth) ++end;
  return end;
}

void BreakParagraph(const std::u32string& text, size_t begin, size_t end, const TextStyle& style, float maxWidth,
                    std::vector<std::pair<size_t, size_t>>& lines) {
  const size_t linesBefore = lines.size();
  // lineStart opens the current line, fitEnd is the end of the last word that fitted, and i is
  // where scanning resumes.
  size_t lineStart = begin, fitEnd = begin, i = begin;
  while (i < end) {
    size_t wordStart = i;
    while (wordStart < end && IsSpace(text[wordStart])) ++wordStart;
    // Only spaces are left; fitEnd has not moved over them, so they stay out of the line.
    if (wordStart == end) break;
    size_t wordEnd = wordStart;
    while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
    const bool lineEmpty = fitEnd == lineStart;
    // Measured from lineStart rather than summed word by word, so the spaces and kerning between
    // words count.
    if (MeasureWidth(text, lineStart, wordEnd, style) <= maxWidth) {
      fitEnd = i = wordEnd;
    } else if (lineEmpty) {
      const size_t cut = FitLetters(text, lineStart, wordEnd, style, maxWidth);
      lines.emplace_back(lineStart, cut);
      // The rest of the word is scanned again as the start of the next line and may be cut several
      // times.
      lineStart = fitEnd = i = cut;
    } else {
      lines.emplace_back(lineStart, fitEnd);
      // The spaces between fitEnd and wordStart fall in neither line.
      lineStart = fitEnd = i = wordStart;
    }
  }
  // An empty paragraph still yields one empty range, so blank lines keep their height.
  if (fitEnd > lineStart || lines.size() == linesBefore) lines.emplace_back(lineStart, fitEnd);
}

}  // namespace

float MeasureWidth(const std::u32string& text, size_t begin, size_t end, const TextStyle& style) {
  if (!style.font) return 0;
  float width = 0;
  int previous = -1;
  for (size_t i = begin; i < end; ++i) {
    const int glyph = style.font->GlyphIndex(text[i]);
    // LayOutText moves its pen by the same kerning and advance; change both together or aligned
    // lines will drift from their measured width.
    if (previous >= 0) width += style.font->Kerning(previous, glyph, style.size);
    width += style.font->Advance(glyph, style.size);
    previous = glyph;
  }
  return width;
}

std::vector<std::pair<size_t, size_t>> BreakLines(const std::u32string& text, const TextStyle& style, float maxWidth) {
  std::vector<std::pair<size_t, size_t>> lines;
  const bool wrap = style.wrap && maxWidth > 0;
  size_t start = 0;
  while (true) {
    size_t stop = text.find(U'\n', start);
    // A final newline gives an empty last line: "a\n" becomes [0, 1) and [2, 2).
    if (stop == std::u32string::npos) stop = text.size();
    if (wrap) {
      BreakParagraph(text, start, stop, style, maxWidth, lines);
    } else {
      lines.emplace_back(start, stop);
    }
    if (stop == text.size()) break;
    start = stop + 1;
  }
  return lines;
}

glm::vec2 MeasureText(const std::u32string& text, const TextStyle& style, float maxWidth) {
  if (!style.font || text.empty()) return {0, 0};
  TextStyle unwrapped = style;
  unwrapped.wrap = false;
  float width = 0;
  for (const auto& [b, e] : BreakLines(text, unwrapped, 0)) width = std::max(width, MeasureWidth(text, b, e, style));
  return {width, BlockHeight(BreakLines(text, style, maxWidth).size(), style)};
}

TextLayout LayOutText(const std::u32string& text, const TextStyle& style, const Rect& rect) {
  TextLayout out;
  if (!style.font || text.empty()) return out;
  const auto lines = BreakLines(text, style, rect.width);
  const float lineStep = style.font->LineHeight(style.size) * style.lineSpacing;
  out.size.y = BlockHeight(lines.size(), style);
  // y grows upwards. In a rect from 0 to 100 with a block 40 high, a factor of 0.5 puts the top at
  // 100 - 60 * 0.5 = 70, leaving 30 on both sides.
  const float top = rect.YMax() - (rect.height - out.size.y) * (1.0f - VerticalFactor(style.alignment));
  float baseline = top - style.font->Ascent(style.size);
  for (const auto& [begin, end] : lines) {
    const float width = MeasureWidth(text, begin, end, style);
    out.lineWidths.push_back(width);
    out.size.x = std::max(out.size.x, width);
    // A line wider than the rect makes the slack negative, so it overhangs according to its
    // alignment instead of being clipped.
    float x = rect.x + (rect.width - width) * HorizontalFactor(style.alignment);
    int previous = -1;
    for (size_t i = begin; i < end; ++i) {
      const int glyph = style.font->GlyphIndex(text[i]);
      if (previous >= 0) x += style.font->Kerning(previous, glyph, style.size);
      out.glyphs.push_back({glyph, {x, baseline}});
      x += style.font->Advance(glyph, style.size);
      previous = glyph;
    }
    baseline -= lineStep;
  }
  return out;
}

float FitTextSize(const std::u32string& text, TextStyle style, const Rect& rect, float minSize, float maxSize) {
  const auto fits = [&](float size) {
    style.size = size;
    const auto lines = BreakLines(text, style, rect.width);
    if (BlockHeight(lines.size(), style) > rect.height + kFitSlack) return false;
    // Widths need their own test: unwrapped lines and single letters can be wider than the rect.
    for (const auto& [b, e] : lines)
      if (MeasureWidth(text, b, e, style) > rect.width + kFitSlack) return false;
    return true;
  };
  int lo = static_cast<int>(std::ceil(std::max(1.0f, minSize)));
  int hi = std::max(1, static_cast<int>(std::floor(maxSize)));
  // With minSize at or above maxSize the upper size is returned untested: 10 and 8 give 8.
  if (hi <= lo || fits(static_cast<float>(hi))) return static_cast<float>(hi);
  // Fitting is monotonic enough in the size for a binary search.
  while (lo < hi) {
    // Rounds up so the loop ends: for lo 10 and hi 11, mid is 11, while rounding down would give
    // 10 and leave lo unchanged whenever it fits.
    const int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid)))
      lo = mid;
    else
      hi = mid - 1;
  }
  // If no tested size fits, this is the minimum, and the text may still overflow.
  return static_cast<float>(lo);
}

}  // namespace engine::ui
