#pragma once
#include <string>

#include "engine/data/enum_json.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_source.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Font;
class GlyphAtlas;

enum class FontStyle : int { Normal, Bold };
ENGINE_ENUM_JSON(FontStyle, "font style", "normal", "bold")

// A label: UTF-8 text in a font of the font library, sized in canvas units,
// aligned in its rect, wrapped at the rect's width and, with bestFit, shrunk
// (down to minFontSize) until it fits. Takes no touches unless asked.
class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  FontStyle fontStyle = FontStyle::Normal;  // Bold reads "<font>-Bold"
  int fontSize = 32;
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;
  bool bestFit = false;
  int minFontSize = 10;
  float lineSpacing = 1;

  Text() { raycastTarget = false; }

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("font", font);
    v("fontStyle", fontStyle);
    v("fontSize", fontSize);
    Graphic::Reflect(v);
    v("alignment", alignment);
    v("wrap", wrap);
    v("bestFit", bestFit);
    v("minFontSize", minFontSize);
    v("lineSpacing", lineSpacing);
  }

  // Null when the font cannot be loaded (then the text draws nothing).
  Font* ResolveFont() const;
  // The size drawn with: fontSize, or the best fit in the current rect.
  float DrawnFontSize() const { return DrawnFontSizeIn(CurrentRect()); }
  float DrawnFontSizeIn(const Rect& rect) const;
  // Width of the longest line unwrapped; height wrapped at the current width.
  float PreferredWidth() const;
  float PreferredHeight() const;
  TextLayout Layout() const;

  void BuildMesh(const GraphicContext& context, UiMesh& out) override;
  float PreferredSize(Axis axis) const override;

 private:
  // Everything the glyph quads depend on; the quads are rebuilt only when it changes.
  struct MeshKey {
    std::string text, font;
    FontStyle fontStyle;
    int fontSize, minFontSize;
    Alignment alignment;
    bool wrap, bestFit;
    float lineSpacing, pixelsPerUnit;
    Rect rect;
    bool operator==(const MeshKey&) const = default;
  };

  const std::u32string& Codepoints() const;
  TextStyle Style(float size) const;
  Rect CurrentRect() const;
  MeshKey KeyFor(const GraphicContext& context) const;
  void RebuildMesh(const GraphicContext& context, Font& drawFont);

  mutable std::string decodedFrom_;
  mutable std::u32string decoded_;
  mutable bool decodedOnce_ = false;
  mutable std::string resolvedName_;
  mutable FontStyle resolvedStyle_ = FontStyle::Normal;
  mutable Font* resolvedFont_ = nullptr;
  mutable bool resolvedOnce_ = false;
  MeshKey meshKey_{};
  UiMesh mesh_;
  const GlyphAtlas* meshAtlas_ = nullptr;
  int meshAtlasHeight_ = 0;
  bool hasMesh_ = false;
};

}  // namespace engine::ui
