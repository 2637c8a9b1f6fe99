/*
 * Turns a label's string into textured glyph quads, caching each costly stage. ResolveFont and
 * Codepoints remember the font and the decoded text with the inputs they came from, and redo the
 * work when those inputs differ. Style bundles the settings for the layout functions, which serve
 * both measuring and drawing. BuildMesh copies out the stored mesh, calling RebuildMesh first when
 * the key or the atlas has changed.
 */
#include "engine/ui/text.h"

#include "engine/platform/log.h"
#include "engine/scene/component_types.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Text);

Font* Text::ResolveFont() const {
  // A null result is cached as well, so a font that failed to load is not requested again until
  // its name or style changes.
  if (!resolvedOnce_ || resolvedName_ != font || resolvedStyle_ != fontStyle) {
    resolvedFont_ = FontLibrary::Instance().EnsureLoaded(fontStyle == FontStyle::Bold ? font + "-Bold" : font);
    resolvedName_ = font;
    resolvedStyle_ = fontStyle;
    resolvedOnce_ = true;
  }
  return resolvedFont_;
}

const std::u32string& Text::Codepoints() const {
  if (!decodedOnce_ || decodedFrom_ != text) {
    bool malformed = false;
    decoded_ = DecodeUtf8(text, &malformed);
    // Sits inside the cache miss, so a bad string is reported when it is decoded, not on each use.
    if (malformed) Log::Warning("UI: text is not valid UTF-8; bad bytes show as U+FFFD", Object().Name());
    decodedFrom_ = text;
    decodedOnce_ = true;
  }
  return decoded_;
}

TextStyle Text::Style(float size) const { return {ResolveFont(), size, alignment, wrap, lineSpacing}; }

Rect Text::CurrentRect() const {
  const RectTransform* rt = GetRectTransform();
  return rt ? rt->rect() : Rect{};
}

float Text::DrawnFontSizeIn(const Rect& rect) const {
  const float size = static_cast<float>(fontSize);
  if (!bestFit) return size;
  // fontSize is the upper bound of the search, so best fit can shrink the text but not enlarge it.
  return FitTextSize(Codepoints(), Style(size), rect, static_cast<float>(minFontSize), size);
}

float Text::PreferredWidth() const { return MeasureText(Codepoints(), Style(static_cast<float>(fontSize)), 0).x; }

float Text::PreferredHeight() const {
  // Uses the full fontSize even with bestFit, and depends on the rect's current width, so the
  // width has to be settled before the height is asked for.
  return MeasureText(Codepoints(), Style(static_cast<float>(fontSize)), CurrentRect().width).y;
}

float Text::PreferredSize(Axis axis) const { return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(); }

TextLayout Text::Layout() const { return LayOutText(Codepoints(), Style(DrawnFontSize()), CurrentRect()); }

Text::MeshKey Text::KeyFor(const GraphicContext& c) const {
  return {text, font, fontStyle, fontSize, minFontSize, alignment, wrap, bestFit, lineSpacing, c.pixelsPerUnit, c.rect};
}

void Text::BuildMesh(const GraphicContext& context, UiMesh& out) {
  Font* drawFont = ResolveFont();
  if (!drawFont || text.empty()) return;
  // The atlas growing moves every uv, so a taller atlas means new quads too.
  const bool current =
      hasMesh_ && meshAtlas_ && meshAtlas_->Height() == meshAtlasHeight_ && meshKey_ == KeyFor(context);
  if (!current) RebuildMesh(context, *drawFont);
  out.image = mesh_.image;
  out.vertices = mesh_.vertices;
  out.indices = mesh_.indices;
}

void Text::RebuildMesh(const GraphicContext& context, Font& drawFont) {
  meshKey_ = KeyFor(context);
  hasMesh_ = true;
  mesh_.Clear();
  const float size = DrawnFontSizeIn(context.rect);
  const TextLayout layout = LayOutText(Codepoints(), Style(size), context.rect);
  // Glyphs are baked for their size in pixels, and k scales the baked boxes back to canvas units.
  // If size 32 at 2 pixels per unit bakes at 64, k is 0.5 and a box 40 pixels wide covers 20
  // units.
  const int bakeSize = Font::BakeSizeFor(size * context.pixelsPerUnit);
  const float k = size / static_cast<float>(bakeSize);
  // Bake first: baking may grow the atlas, which changes every glyph's uv.
  for (const PlacedGlyph& g : layout.glyphs) meshAtlas_ = drawFont.Bake(g.glyph, bakeSize).atlas;
  // Read after the whole baking loop, so growth during this rebuild does not make the new mesh
  // look out of date.
  meshAtlasHeight_ = meshAtlas_ ? meshAtlas_->Height() : 0;
  for (const PlacedGlyph& g : layout.glyphs) {
    const BakedGlyph& baked = drawFont.Bake(g.glyph, bakeSize);
    // A glyph with no width in the atlas needs no quad; the layout has already moved the pen past
    // it.
    if (baked.atlasSize.x == 0) continue;
    mesh_.image = baked.atlas->ImageId();
    const Rect quad = Rect::FromMinMax(g.pen + baked.boxMin * k, g.pen + baked.boxMax * k);
    mesh_.AddQuad(quad, baked.atlas->UvOf(baked.atlasPosition, baked.atlasSize));
  }
}

}  // namespace engine::ui
