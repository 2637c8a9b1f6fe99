/*
 * Checks text from bytes to pixels: UTF-8 decoding, font metrics, line breaking, alignment, and
 * the quads a label draws. The plain tests call the layout functions directly with a style built
 * by the helpers here, while the label tests put a Text component on a canvas and go through the
 * interface system. Expected widths are mostly measured with the same font instead of being
 * written as numbers, so the checks are about relations between sizes. The tests rely on DejaVu
 * Sans being installed.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/image_library.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// May give null when the font cannot be found. The first test asserts on it; the helpers and the
// other tests use the result without checking.
const Font* Sans() { return FontLibrary::Instance().EnsureLoaded("DejaVuSans"); }

TextStyle Style(float size, bool wrap = true) { return {Sans(), size, Alignment::UpperLeft, wrap, 1}; }

// Breaks are half-open ranges counted in code points, not bytes, so the text is decoded first and
// each piece encoded again for a readable comparison.
std::vector<std::string> Lines(const std::string& text, float maxWidth, float size = 32) {
  const std::u32string cps = DecodeUtf8(text);
  std::vector<std::string> out;
  for (const auto& [b, e] : BreakLines(cps, Style(size), maxWidth)) out.push_back(EncodeUtf8(cps.substr(b, e - b)));
  return out;
}

// Measures the text as one run, without wrapping, at the given size.
float Width(const std::string& text, float size = 32) {
  const std::u32string cps = DecodeUtf8(text);
  return MeasureWidth(cps, 0, cps.size(), Style(size));
}

TEST(TextMeasure, TheRealFontGivesMetricsThatScaleWithSize) {
  ASSERT_NE(Sans(), nullptr) << "DejaVu Sans comes with fonts-dejavu-core";
  const Font& f = *Sans();
  // DejaVu Sans: ascent 0.928 em, descent 0.236 em, no line gap.
  EXPECT_NEAR(f.LineHeight(100), 116.4f, 0.1f);
  EXPECT_NEAR(f.Ascent(100), 92.8f, 0.1f);
  EXPECT_GT(Width("Hello"), 60);
  EXPECT_LT(Width("Hello"), 100);
  // Twice the size must give twice the width, so advances may not be rounded to whole pixels at
  // either size.
  EXPECT_NEAR(Width("Hello", 64), 2 * Width("Hello", 32), 1e-3f);
  EXPECT_LT(Width("AV"), Width("A") + Width("V")) << "kerning pulls A and V together";
  EXPECT_NE(f.GlyphIndex(U'Ж'), 0) << "Cyrillic is in the font";
  EXPECT_NE(FontLibrary::Instance().EnsureLoaded("DejaVuSans-Bold"), nullptr);
  EXPECT_GT(MeasureWidth(U"Hello", 0, 5, {FontLibrary::Instance().EnsureLoaded("DejaVuSans-Bold"), 32}),
            Width("Hello"));
}

TEST(TextMeasure, LinesBreakAtNewlinesAndBeforeTheWordThatWouldNotFit) {
  // One unit of slack keeps rounding from pushing the second word down, yet leaves no room for a
  // third.
  const float width = Width("one two") + 1;
  EXPECT_EQ(Lines("one two three four", width), (std::vector<std::string>{"one two", "three", "four"}));
  // Two newlines in a row keep an empty line between them.
  EXPECT_EQ(Lines("one\n\ntwo", 1000), (std::vector<std::string>{"one", "", "two"}));
  // Ten letters at four to a line give 4 + 4 + 2.
  EXPECT_EQ(Lines("abcdefghij", Width("abcd") + 0.5f), (std::vector<std::string>{"abcd", "efgh", "ij"}))
      << "a word longer than the line breaks between letters";
  EXPECT_EQ(Lines("one two   ", width), (std::vector<std::string>{"one two"})) << "trailing spaces dropped";
  // Empty text still makes one line, an empty one, not zero lines.
  EXPECT_EQ(Lines("", 100), (std::vector<std::string>{""}));
  const std::u32string cps = U"one two three";
  // The width of 10 is far too small for this text, so a single line shows that the limit is
  // ignored when wrapping is off.
  EXPECT_EQ(BreakLines(cps, Style(32, false), 10).size(), 1u) << "no wrapping: one line";
}

TEST(TextMeasure, PreferredSizeIsTheWidestLineAndTheWrappedHeight) {
  const std::u32string text = U"Hello\nWorld!!";
  // A width of 0 sets no limit: the text breaks at its newline alone and makes two lines.
  const glm::vec2 size = MeasureText(text, Style(32), 0);
  EXPECT_FLOAT_EQ(size.x, std::max(Width("Hello"), Width("World!!")));
  const float line = Sans()->LineHeight(32);
  EXPECT_FLOAT_EQ(size.y, 2 * line);
  TextStyle spaced = Style(32);
  spaced.lineSpacing = 1.5f;
  // Spacing applies from the second line on; the first keeps its plain height, so two lines at 1.5
  // make 2.5 line heights and not 3.
  EXPECT_FLOAT_EQ(MeasureText(text, spaced, 0).y, line + 1.5f * line);
  EXPECT_FLOAT_EQ(MeasureText(U"one two three four", Style(32), Width("one two") + 1).y, 3 * line);
}

// The pen sits on the baseline and y grows upwards, so the first baseline is the top of the block
// minus the ascent. At size 32 the line is about 37.2 high and the ascent about 29.7: the baseline
// is near 170.3 at the top, 88.9 in the middle and 7.6 at the bottom.
TEST(TextMeasure, AlignmentPlacesTheBlockInTheRect) {
  const Rect rect{0, 0, 400, 200};
  const float w = Width("Hi"), line = Sans()->LineHeight(32), ascent = Sans()->Ascent(32);
  struct Case {
    Alignment alignment;
    glm::vec2 firstPen;
  } cases[] = {
      {Alignment::UpperLeft, {0, 200 - ascent}},
      {Alignment::MiddleCenter, {(400 - w) / 2, 100 + line / 2 - ascent}},
      {Alignment::LowerRight, {400 - w, line - ascent}},
  };
  for (const Case& c : cases) {
    TextStyle style = Style(32);
    style.alignment = c.alignment;
    const TextLayout layout = LayOutText(U"Hi", style, rect);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.firstPen.x, 1e-3f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(layout.glyphs[0].pen.y, c.firstPen.y, 1e-3f) << static_cast<int>(c.alignment);
  }
}

class TextLabel : public UiTest {};

TEST_F(TextLabel, BestFitShrinksUntilTheTextFits) {
  Text* label = AddRect(MakeCanvas(), "Label", {0, 0, 300, 80})->Object().AddComponent<Text>();
  label->fontSize = 60;
  label->minFontSize = 12;
  label->text = "Short";
  label->bestFit = true;
  // Best fit starts from fontSize and only shrinks, so short text is not enlarged to fill the
  // rect.
  EXPECT_EQ(label->DrawnFontSize(), 60) << "already fits";
  label->text = "A much longer line that cannot fit at sixty";
  const float size = label->DrawnFontSize();
  EXPECT_LT(size, 60);
  EXPECT_GE(size, 12);
  // The layout must use the shrunken size, so both its height and its line widths stay within 300
  // by 80, with a hundredth allowed for rounding.
  const TextLayout layout = label->Layout();
  EXPECT_LE(layout.size.y, 80.01f);
  for (float w : layout.lineWidths) EXPECT_LE(w, 300.01f);
  // Four hundred wide letters cannot fit even at 12, so the size stops at the minimum and the text
  // is allowed to overflow.
  label->text = std::string(400, 'W');
  EXPECT_EQ(label->DrawnFontSize(), 12) << "never below the minimum";
}

// The preferred width ignores the rect and measures the text on one line, while the preferred
// height wraps at the rect's width, here into three lines. The expected values use size 32, so
// they also depend on that being the label's default.
TEST_F(TextLabel, PreferredSizeComesFromTheLabelsRect) {
  Text* label = AddRect(MakeCanvas(), "Label", {0, 0, Width("one two") + 1, 10})->Object().AddComponent<Text>();
  label->text = "one two three four";
  EXPECT_FLOAT_EQ(label->PreferredWidth(), Width("one two three four"));
  EXPECT_FLOAT_EQ(label->PreferredHeight(), 3 * Sans()->LineHeight(32));
  label->wrap = false;
  EXPECT_FLOAT_EQ(label->PreferredHeight(), Sans()->LineHeight(32));
}

TEST_F(TextLabel, GlyphsAreQuadsFromAnAtlasBakedForTheScreenSize) {
  host.GetInput().SetScreenSize({540, 960});  // half scale: 64 units are 32 pixels
  Text* label = AddRect(MakeCanvas(), "Label", {0, 0, 400, 100})->Object().AddComponent<Text>();
  label->fontSize = 64;
  label->text = "H i";
  label->color = {0, 0, 1, 1};
  const engine::UiDrawList& list = ui().BuildDrawList();
  ASSERT_EQ(list.batches.size(), 1u);
  const engine::UiDrawBatch& batch = list.batches[0];
  // Two glyphs with four vertices each.
  EXPECT_EQ(batch.vertices.size(), 8u) << "two letters, and a space draws nothing";
  // The atlas is named by font and pixel size: 64 units at half scale need glyphs baked at 32.
  EXPECT_EQ(batch.image, engine::ImageLibrary::Instance().FindImage("font:DejaVuSans:32"));
  EXPECT_EQ(batch.vertices[0].color, glm::vec4(0, 0, 1, 1));
  const engine::Image* atlas = engine::ImageLibrary::Instance().Get(batch.image);
  ASSERT_NE(atlas, nullptr);
  // The H quad's middle samples covered pixels of the atlas.
  const glm::vec2 uv = (batch.vertices[0].uv + batch.vertices[2].uv) * 0.5f;
  // Turns the texture coordinate into a texel; the average of two opposite corners is the middle
  // of the letter, where the H has its crossbar.
  const int x = static_cast<int>(uv.x * atlas->width), y = static_cast<int>(uv.y * atlas->height);
  // Four bytes per texel, and the offset of 3 picks alpha, which holds the glyph's coverage.
  EXPECT_GT(atlas->rgba[(static_cast<size_t>(y) * atlas->width + x) * 4 + 3], 128);
  // On the screen the H stands about 0.73 em (23 px at 32 px) tall.
  const float height = batch.vertices[2].position.y - batch.vertices[0].position.y;
  EXPECT_NEAR(height, 23.3f, 1.5f);
}

TEST_F(TextLabel, AMissingFontIsReportedOnceAndDrawsNothing) {
  engine::LogCapture log;
  Text* label = AddRect(MakeCanvas(), "Label", {0, 0, 400, 100})->Object().AddComponent<Text>();
  label->font = "/nowhere/NoSuchFont.ttf";
  label->text = "Hello";
  Frames(2);
  EXPECT_TRUE(ui().BuildDrawList().batches.empty());
  // Building a second time is deliberate: together with the two frames and the width query it
  // gives the missing font several chances to be reported again, and the count below must still be
  // one.
  EXPECT_TRUE(ui().BuildDrawList().batches.empty());
  EXPECT_EQ(label->PreferredWidth(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchFont"));
}

TEST_F(TextLabel, MalformedUtf8IsReportedAndShownAsReplacementCharacters) {
  engine::LogCapture log;
  Text* label = AddRect(MakeCanvas(), "Label", {0, 0, 400, 100})->Object().AddComponent<Text>();
  // Neither byte can occur in valid UTF-8, and each becomes its own replacement character: two
  // letters and two replacements make four glyphs.
  label->text = "ok\xff\xfe";
  const TextLayout layout = label->Layout();
  EXPECT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[2].glyph, Sans()->GlyphIndex(0xFFFD));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UTF-8"));
}

TEST(Utf8, DecodesEncodesAndEditsByCodePoint) {
  // Starts as true so that the check for false proves the decoder clears the flag on good input.
  bool bad = true;
  EXPECT_EQ(DecodeUtf8("Жук €😋", &bad), U"Жук €😋");
  EXPECT_FALSE(bad);
  EXPECT_EQ(EncodeUtf8(U"Жук €😋"), "Жук €😋");
  EXPECT_EQ(DecodeUtf8("a\xc3", &bad), U"a\uFFFD") << "cut sequence";
  EXPECT_TRUE(bad);
  // These two bytes spell "/" in a longer form than needed, which UTF-8 forbids; each byte is
  // replaced separately.
  EXPECT_EQ(DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD") << "overlong form";
  EXPECT_EQ(CodepointCount("Жук😋"), 4u);
  // The characters take 1, 3 and 4 bytes, so removing a single byte would leave a broken sequence.
  // Three pops empty the string, and a fourth reports that nothing was left.
  std::string s = "a€😋";
  EXPECT_TRUE(PopLastCodepoint(s));
  EXPECT_EQ(s, "a€");
  EXPECT_TRUE(PopLastCodepoint(s));
  EXPECT_TRUE(PopLastCodepoint(s));
  EXPECT_FALSE(PopLastCodepoint(s));
}

}  // namespace
}  // namespace ui_test
